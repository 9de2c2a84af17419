// The Tolmar file-profile editor: PROFILES lists the profiles of every folder of
// ZPATH.FILEPROFILES (an earlier folder hides a later one's profile of the same name), FPNEW makes
// a profile, and each row changed in the File Profile Options list is checked and written at once
// (a refused row leaves the .fp file as it was).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/session/frame.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "panel/fieldedit.h"
#include "platform/os/files.h"
#include "tests/panel/propsheet_fixture.h"

namespace {

// Runs the profile list, the new-profile, copy and rename panels and the property list through
// typed commands, working on real .fp files in three folders under the test's root. The folder
// order user, all, def decides which copy of a name is listed and where new files go. A test opens
// the list, gives a line command, answers the panel that comes up, and then compares the messages,
// the top frame, the session variables and the bytes on disk. Frames stay stacked between steps,
// so a test that edits twice cancels back first. Messages pile up too, and the helpers clear them
// before the step under test.
class FileProfiles : public ListDialogScreen {
   protected:
    // The base set-up runs first because ts and s are used right after it. The files are chosen
    // for the rules they meet: cobol stands in two folders under different case, OTH has a number
    // field of 20 - 10 + 1 = 11 columns, and F100 has records longer than the 80 that standard
    // numbering needs.
    void SetUp() override {
        ListDialogScreen::SetUp();
        user = ts.root() + "/user";
        all = ts.root() + "/all";
        def = ts.root() + "/def";
        ts.WriteFile("user/cobol.fp", "Recfm=FIXED\nMaxRecLen=80\n");
        ts.WriteFile("user/TXT.fp", "Recfm=VARIABLE\nMaxRecLen=255\n");
        ts.WriteFile("user/F100.fp", "Recfm=FIXED\nMaxRecLen=100\n");
        ts.WriteFile("user/OTH.fp",
                     "Recfm=VARIABLE\nMaxRecLen=100\nNumberType=OTHER\nNumberColStart=10\n"
                     "NumberColEnd=20\n");
        ts.WriteFile("user/RDP.fp", "Recfm=RDP\nMaxRecLen=4096\nRDPStaticBefore=0D0A\n");
        ts.WriteFile("all/misc.fp", "Recfm=VARIABLE\n");
        ts.WriteFile("def/COBOL.fp", "Recfm=FIXED\nMaxRecLen=72\n");
        ts.WriteFile("def/zed.fp", "Recfm=VARIABLE\n");
        ts.WriteFile("def/DEFAULT.fp", "Recfm=VARIABLE\nMaxRecLen=255\n");
        // The search order is the order in this string. Swapping the folders would change which
        // COBOL is listed and where new and copied profiles are written.
        VarSet(s, "ZPATH.FILEPROFILES", user + ";" + all + ";" + def);
    }
    // Messages from opening the list are dropped, so a later Messages() holds what the line
    // command itself said. The assertion leaves this helper but not the calling test.
    void List() {
        Command("PROFILES");
        ts.ClearMessages();
        ASSERT_EQ(TopName(), "FPTYPE") << Screen();
    }
    // Reads the list back from its variables: element 0 holds the count and the rows start at 1,
    // so Rows()[6] is FPType.List.7. The marker rows are counted as well.
    std::vector<std::string> Rows() {
        std::vector<std::string> out;
        const int n = std::stoi(VarGet(s, "FPType.List.0"));
        for (int i = 1; i <= n; ++i) out.push_back(VarGet(s, "FPType.List." + std::to_string(i)));
        return out;
    }
    // Edits the profile's row in its property list with the value.
    void Edit(const std::string& profile, const std::string& row, const std::string& value) {
        List();
        LineCommands({{profile, "e"}});
        ASSERT_EQ(TopName(), "PSLIST") << Screen();
        // The row is looked up on the screen, so the list is put at its top first; otherwise DOWN
        // 14 would start from an unknown place.
        Command("TOP");
        if (RowOf(row) == 0) Command("DOWN 14");  // a row below the first page
        ts.ClearMessages();
        LineCommands({{row, "e"}});
        // Any panel but the property list will do here, as rows may be answered in different kinds
        // of panel. If the list were still on top, the answer would be typed into the wrong one.
        ASSERT_NE(TopName(), "PSLIST") << Screen();
        Answer(value);
    }
    // Types text into the field after the label (its old value erased).
    void Field(const std::string& label, const std::string& text) {
        for (int r = 1; r <= 24; ++r) {
            const size_t at = Row(r).find(label);
            if (at == std::string::npos) continue;
            // The click lands two columns past the end offset of the label: for "File type:" found
            // at offset 4 that is 4 + 10 + 2 = 16. The first row from the top that holds the label
            // is used.
            Click(r, static_cast<int>(at + label.size() + 2));
            // Erasing comes before typing, so an empty text leaves an empty field. The cases with
            // an empty name rely on that.
            PanelEraseEof(P());
            Chars(text);
            return;
        }
        FAIL() << label << "\n" << Screen();
    }
    std::string user, all, def;
};

TEST_F(FileProfiles, EachFolderListsTheProfilesNotListedBefore) {
    List();
    // Names are shown in upper case and sorted within their folder, below the folder's marker row.
    // The COBOL of def is absent because cobol.fp in user took the name, which shows that names
    // are compared without regard to case.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"<In: " + user + "/>", "COBOL", "F100", "OTH",
                                                "RDP", "TXT", "<In: " + all + "/>", "MISC",
                                                "<In: " + def + "/>", "DEFAULT", "ZED"}));
    ExpectRefusals(
        {
            {"<In:", "c", "DLGFILEPROF5:  Not allowed to apply operation to path entry: <...>"},
            {"ZED", "x", "DLGFILEPROF30:  'X' line command not supported in this list"},
            {nullptr, nullptr, "DLGFILEPROF35:  Specify line command before commiting dialog."},
        },
        "FPTYPE");
}

TEST_F(FileProfiles, OneFolderGivesNoMarkerRows) {
    // The variable is replaced before the list opens, so the other two folders are not searched.
    // With a single folder there is nothing to tell apart, and the list is the bare name.
    VarSet(s, "ZPATH.FILEPROFILES", all);
    List();
    EXPECT_EQ(Rows(), std::vector<std::string>{"MISC"});
}

TEST_F(FileProfiles, DeletingRemovesTheFirstCopyOnly) {
    List();
    LineCommands({{"COBOL", "d"}});
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_FALSE(OsIsFile(user + "/cobol.fp"));
    EXPECT_TRUE(OsIsFile(def + "/COBOL.fp"));
    ASSERT_EQ(TopName(), "FPTYPE");
    // The list is refreshed in place; a second frame of the same name would mean it had been
    // opened again over the old one.
    EXPECT_EQ(FramesNamed("FPTYPE"), 1);
    // With the copy in user gone, the one in def is no longer hidden. The rows are now the user
    // marker and four names (0 to 4), the all marker and MISC (5, 6), the def marker (7) and COBOL
    // (8).
    EXPECT_EQ(Rows()[8], "COBOL");
    EXPECT_EQ(Rows()[7], "<In: " + def + "/>");
}

TEST_F(FileProfiles, NewProfileNamesAreCheckedBeforeAnyIsWritten) {
    struct Case {
        const char* type;
        const char* message;
    };
    // The name is typed as prn and reported as PRN, so it is raised to upper case before the
    // check. A hyphen is refused here although the copy panel accepts one, and an empty name has a
    // message of its own.
    const Case cases[] = {
        {"prn",
         "DLGFILEPROF30:  Not allowed to create profile PRN.\n\nClick on menu OPTIONS, item ALIAS "
         "PROFILES, alias to any other name."},
        {"my-x",
         "DLGFILEPROF28:  'Type' field has illegal character(s).\nCharacters in 'Type' field must "
         "be alphanumeric only:\n\n    A to Z\n    0 to 9"},
        {"", "DLGFILEPROF40:  Specify file type for new file profile."},
    };
    List();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Command("DIALOG FPNEW");
        ASSERT_EQ(TopName(), "FPNEW") << Screen();
        ts.ClearMessages();
        Field("File type:", c.type);
        Command("");
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(TopName(), "FPNEW");
        // A refused Enter must leave the same panel open for another try, not stack a second one.
        EXPECT_EQ(FramesNamed("FPNEW"), 1);
        // Closes the refused panel so that the next case starts from the profile list.
        Command("Cancel");
    }
    EXPECT_FALSE(OsIsFile(user + "/PRN.fp"));
}

TEST_F(FileProfiles, ANewFixedProfileIsWrittenToTheFirstFolderAndEdited) {
    List();
    Command("DIALOG FPNEW");
    ASSERT_EQ(TopName(), "FPNEW") << Screen();
    // The panel starts with VARIABLE, so the FIXED in the file below can only come from the typed
    // field.
    EXPECT_EQ(VarGet(s, "FPNew.Recfm"), "VARIABLE");
    Field("File type:", "ABC");
    Field("Record format:", "FIXED");
    Command("");
    const std::string text = ts.ReadFile(user + "/ABC.fp");
    // Comparing rfind at position 0 with 0 asks whether the text starts with these lines; what
    // follows them is left open. The length 80 was not typed, so it comes with the FIXED format.
    EXPECT_EQ(text.rfind("Recfm=FIXED\nMaxRecLen=80\n", 0), 0u) << text;
    ASSERT_EQ(TopName(), "PSLIST") << Screen();
    // The new-profile panel is gone by the time the property list shows, so cancelling the list
    // does not lead back to it.
    EXPECT_EQ(FramesNamed("FPNEW"), 0);
    EXPECT_EQ(VarGet(s, "PsList.List.0"), "22");
    EXPECT_EQ(VarGet(s, "ZPROPSHEETTITLE").rfind("File Profile Options", 0), 0u);
}

TEST_F(FileProfiles, StandardNumberingSetsColumnsLengthAndBounds) {
    Edit("F100", "NumberType", "STANDARD");
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    const std::string text = ts.ReadFile(user + "/F100.fp");
    // One answer changes five values: the number takes columns 73 to 80, the record length falls
    // from 100 to 80 and the bounds end at 72, just before the number. The lines are searched for
    // one by one, so their order in the file does not matter.
    for (const char* line : {"MaxRecLen=80\n", "Bounds=1,72\n", "NumberType=STANDARD\n",
                             "NumberColStart=73\n", "NumberColEnd=80\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << text;
    ASSERT_EQ(TopName(), "PSLIST");
    Command("TOP");
    // The Bounds row was not edited itself, so this shows that the open list is refreshed with the
    // derived values and not just the file.
    EXPECT_NE(Screen().find("   Bounds                    1,72\n"), std::string::npos) << Screen();
}

TEST_F(FileProfiles, ARefusedRowLeavesTheFileAsItWas) {
    struct Case {
        const char* profile;
        const char* row;
        const char* value;
        const char* message;
    };
    // The values sit just past their rules. Giving OTH its present value again still runs the
    // check, and its 11 columns exceed 8. Tab stop 300 is beyond the record length of 255, the
    // macro name has 16 letters, ABC has an odd number of digits and G is no hex digit.
    const Case cases[] = {
        {"OTH", "NumberType", "OTHER",
         "DLGFILEPROF110:  Line number field width must be between 4 and 8."},
        {"TXT", "TabKeyStopsAt", "30,20",
         "DLGFILEPROF65:  'TabKeyStopsAt' not in ascending order."},
        {"TXT", "TabKeyStopsAt", "300", "DLGFILEPROF60:  'TabKeyStopsAt' exceeds max reclen."},
        {"TXT", "Imacro", "ABCDEFGHIJKLMNOP",
         "DLGFILEPROF120:  'Imacro' value is longer than 15 characters."},
        {"RDP", "RDPStaticBefore", "ABC",
         "DLGFILEPROF77:  Hex string 'ABC' has a syntax error.\n\nError:  hex digits must be "
         "specified in pairs."},
        {"RDP", "RDPStaticAfter", "0G",
         "DLGFILEPROF78:  Hex string '0G' has a syntax error.\n\nError:  hex digits must be in "
         "set 0..9, A..F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const std::string path = user + "/" + c.profile + ".fp";
        // Read again on each pass, since an earlier case on the same profile may have rewritten
        // the file.
        const std::string before = ts.ReadFile(path);
        Edit(c.profile, c.row, c.value);
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
        // The hex rule keeps the field and writes the rest, which is unchanged.
        const std::string after = ts.ReadFile(path);
        // The RDP rows are told by their prefix. Their file may be written again, so the stored
        // 0D0A is looked for instead of comparing the whole text.
        if (std::string(c.row).rfind("RDP", 0) == 0)
            EXPECT_NE(after.find("RDPStaticBefore=0D0A\n"), std::string::npos) << after;
        else
            EXPECT_EQ(after, before);
        // Edit stacked two frames, the profile list and the property list on it, so two cancels
        // are needed before the next Edit.
        Command("Cancel");
        Command("Cancel");
    }
}

TEST_F(FileProfiles, TabStopsAndCharsetRulesAreWritten) {
    // The blank before 30 is dropped on writing, and the row named TabKeyStopsAt is stored under
    // the key Tabs.
    Edit("TXT", "TabKeyStopsAt", "10,20, 30");
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_NE(ts.ReadFile(user + "/TXT.fp").find("Tabs=10,20,30\n"), std::string::npos);
    Command("Cancel");
    Command("Cancel");
    Edit("TXT", "CharsetFile", "EBCDIC");
    const std::string text = ts.ReadFile(user + "/TXT.fp");
    // Choosing EBCDIC also sets the strict-read flag and the record terminator. The tab stops of
    // the first edit must still be there, as the file is written from the whole profile and not
    // from the changed row alone.
    for (const char* line : {"CharsetFile=EBCDIC\n", "BOOLreadeorstrict=TRUE\n",
                             "NewFileRecordTerminator=LF\n", "Tabs=10,20,30\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << text;
}

TEST_F(FileProfiles, AProfileInUseIsNeitherDeletedNorChanged) {
    // Opening a .txt file puts the TXT profile in use for as long as the task stays open, which
    // the rest of the test depends on.
    Open({"one"}, "src/a.txt");
    const std::string before = ts.ReadFile(user + "/TXT.fp");
    List();
    LineCommands({{"TXT", "d"}});
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              "DLGFILEPROF10:  File Profile 'TXT' is in use, can not be deleted."});
    EXPECT_TRUE(OsIsFile(user + "/TXT.fp"));
    List();
    LineCommands({{"TXT", "e"}});
    // Unlike the delete, this is not a full refusal: the property list still opens for viewing,
    // and the change is stopped later, when a row is answered.
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"DLGFILEPROF20:  File Profile 'TXT' is in use, you can "
                                       "view it but you can not modify it."});
    ASSERT_EQ(TopName(), "PSLIST");
    ts.ClearMessages();
    LineCommands({{"Caps", "e"}});
    Answer("ON");
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              "DLGFILEPROF45:  Can not modify File Profile while it is in use."});
    EXPECT_EQ(ts.ReadFile(user + "/TXT.fp"), before);
}

TEST_F(FileProfiles, CopiesLandInTheFirstFolderUnderALowerCaseName) {
    List();
    // ZED lives in def, the last folder, so a copy found in user proves that the target is the
    // first folder and not the source's own.
    LineCommands({{"ZED", "c"}});
    ASSERT_EQ(TopName(), "COPYOBJ") << Screen();
    EXPECT_EQ(VarGet(s, "ZCOPYOBJ.TITLE"), "Copy File Profile");
    // An underscore and an empty name get the same message, and the panel stays open once for the
    // next try.
    for (const char* bad : {"A_B", ""}) {
        ts.ClearMessages();
        Field("To name:", bad);
        Command("");
        EXPECT_EQ(Messages(), std::vector<std::string>{"DLGCOPYOBJ5:  Copy name characters must "
                                                       "be from set A..Z, 0..9, and - (hyphen)"});
        ASSERT_EQ(TopName(), "COPYOBJ");
        EXPECT_EQ(FramesNamed("COPYOBJ"), 1);
    }
    ts.ClearMessages();
    Field("To name:", "ZED2");
    Command("");
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(ts.ReadFile(user + "/zed2.fp"), "Recfm=VARIABLE\n");
    EXPECT_FALSE(OsIsFile(def + "/zed2.fp"));
    ASSERT_EQ(TopName(), "FPTYPE");
    // ZED2 sorts behind TXT among the user profiles: the marker is row 0, COBOL to TXT are 1 to 5,
    // and the new copy is 6.
    EXPECT_EQ(Rows()[6], "ZED2");
    // Never over an existing profile.
    LineCommands({{"ZED", "c"}});
    // Typed in lower case, the name still collides with TXT.fp, so the search for an existing
    // profile ignores case.
    Field("To name:", "txt");
    Command("");
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"DLGCOPYOBJ10:  'txt' already exists, request ignored."});
    EXPECT_EQ(ts.ReadFile(user + "/TXT.fp"), "Recfm=VARIABLE\nMaxRecLen=255\n");
}

TEST_F(FileProfiles, RenamingKeepsTheFolderAndNeverOverwrites) {
    List();
    LineCommands({{"F100", "r"}});
    ASSERT_EQ(TopName(), "RENAMEOBJ") << Screen();
    Field("To name:", "OTH");
    Command("");
    // The message shows the lowered name although the file is OTH.fp; the clash is found
    // regardless of case.
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"DLGRENOBJ10:  'oth' already exists, request ignored."});
    EXPECT_TRUE(OsIsFile(user + "/F100.fp"));
    ts.ClearMessages();
    // The refused rename left its panel up, so the list is brought to the top again before the
    // second try.
    List();
    LineCommands({{"F100", "r"}});
    Field("To name:", "Wide");
    Command("");
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_FALSE(OsIsFile(user + "/F100.fp"));
    // The content moves unchanged and the new name is lowered, from Wide to wide.fp.
    EXPECT_EQ(ts.ReadFile(user + "/wide.fp"), "Recfm=FIXED\nMaxRecLen=100\n");
}

TEST_F(FileProfiles, RulesAcrossFieldsMendOrRefuseTheRow) {
    ts.WriteFile("user/LONG.fp", "Recfm=VARIABLE\nMaxRecLen=2000\n");
    const std::string before = ts.ReadFile(user + "/LONG.fp");
    // The record length of 2000 is over the limit of 1000 for padding, so the row is refused and
    // the file must stay byte for byte the same.
    Edit("LONG", "TrailingBlanksOption", "PadBlanksOnWrite");
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              "DLGFILEPROF55:  Field 'TrailingBlanksOption' value "
                              "'PadBlanksOnWrite' not valid when record length exceeds 1000."});
    EXPECT_EQ(ts.ReadFile(user + "/LONG.fp"), before);
    Command("Cancel");
    Command("Cancel");
    Edit("LONG", "EndOfFileCharWrite", "TRUE");
    // This message tells of a mended value, not of a refusal: writing the end-of-file character
    // requires reading it, so both flags reach the file from one answer.
    EXPECT_EQ(Messages(),
              std::vector<std::string>{
                  "DLGFILEPROF70:  EOFCharWrite is TRUE, EOFCharRead automatically set to TRUE."});
    const std::string text = ts.ReadFile(user + "/LONG.fp");
    for (const char* line : {"BOOLeofread=TRUE\n", "BOOLeofwrite=TRUE\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << text;
}

}  // namespace
