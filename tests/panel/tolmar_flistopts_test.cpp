// The file list's filter and history dialogs: FILTERS closes up its rows and keeps them in
// OptionsFilters.txt; the path and type histories open a new list on the entry chosen with S.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/files/flist.h"
#include "core/session/options.h"
#include "core/session/var.h"
#include "panel/flist.h"
#include "panel/options.h"
#include "panel/profile.h"
#include "platform/ui/headless/headless.h"
#include "tests/panel/propsheet_fixture.h"

namespace {

// Fixture with the file list options read and a one-line edit open, so dialogs and lists come up
// over a known frame. Setup messages are dropped at the end because the tests compare the complete
// message list.
class FlistDialogs : public ListDialogScreen {
   protected:
    void SetUp() override {
        ListDialogScreen::SetUp();
        PanelOptionsFileListRead(s);
        Open({"one"});
        ts.ClearMessages();
    }
    // Types text at the start of the field at the dialog's row and column.
    void TypeAt(int dialogRow, int column, const std::string& text) {
        Click(PanelRow(dialogRow), column);
        // The click has put the cursor at the column, so the erase takes the old text from there
        // to the field's end before the new text is typed. Without it a shorter text would keep
        // the tail of the old one, and an empty text would change nothing.
        PanelEraseEof(P());
        Chars(text);
    }
    int FlistFrames() const {
        int n = 0;
        // The comparison adds 1 or 0. The history tests expect 1 after a second list is opened
        // over a first, which shows that the new list takes the old one's place instead of
        // stacking on it.
        for (const DisplayFrame& f : s->frames) n += f.kind == "filelist";
        return n;
    }
};

TEST_F(FlistDialogs, FiltersCloseUpTheirRowsAndOutliveARestart) {
    for (int n = 1; n <= 12; ++n) {
        VarSet(s, "ZFILTERS.FILETYPE." + std::to_string(n), "");
        VarSet(s, "ZFILTERS.ANNOTATE." + std::to_string(n), "");
    }
    VarSet(s, "ZFILTERS.FILETYPE.1", "*.old");
    Command("DIALOG FILTERS");
    ASSERT_EQ(TopName(), "FILTERS");
    // Dialog row 3 holds filter 1, so row 4 is filter 2 and row 7 is filter 5; column 4 is the
    // mask and column 36 its description. With filter 1 emptied, filters 2 and 5 must move up to 1
    // and 2.
    TypeAt(3, 4, "");  // row 1 emptied
    TypeAt(4, 4, "*.x;*.z");
    TypeAt(4, 36, "Ex/Zed files");
    TypeAt(7, 4, "*.y");
    Command("");
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(FramesNamed("FILTERS"), 0);
    EXPECT_EQ(VarGet(s, "ZFILTERS.FILETYPE.1"), "*.x;*.z");
    // The slash typed in the description is stored as a blank.
    EXPECT_EQ(VarGet(s, "ZFILTERS.ANNOTATE.1"), "Ex Zed files");
    EXPECT_EQ(VarGet(s, "ZFILTERS.FILETYPE.2"), "*.y");
    for (int n = 3; n <= 12; ++n)
        EXPECT_EQ(VarGet(s, "ZFILTERS.FILETYPE." + std::to_string(n)), "") << n;
    // One line per filter in use: the mask, a blank, the description. The second has no
    // description and ends right after its mask.
    EXPECT_EQ(ts.ReadFile(OptionsUserFilePath(s, "OptionsFilters.txt")),
              "*.x;*.z Ex Zed files\n*.y\n");

    // A restart reads them back, the mask without a description too.
    VarSet(s, "ZFILTERS.FILETYPE.2", "");
    // Only the second mask was blanked, so its return must come from the file.
    OptionsFiltersRead(s);
    EXPECT_EQ(VarGet(s, "ZFILTERS.FILETYPE.2"), "*.y");
    EXPECT_EQ(VarGet(s, "ZFILTERS.ANNOTATE.1"), "Ex Zed files");
}

TEST_F(FlistDialogs, HistoriesOpenTheEntryChosenWithS) {
    Command("DIALOG FLISTHISTORYPATH");
    EXPECT_EQ(Messages(), std::vector<std::string>{"No history yet for Path."});
    EXPECT_EQ(FramesNamed("FLISTHISTORYPATH"), 0);

    const std::string a = ts.root() + "/a", b = ts.root() + "/b";
    ts.WriteFile("a/one.txt", "");
    ts.WriteFile("b/two.txt", "");
    ASSERT_EQ(PanelFlistCreate(s, a, "*.*"), 0);
    PathHistoryAdd(s, b);
    // Folder a is added last and must come first in the dialog: the newest entry is List.1.
    PathHistoryAdd(s, a);
    ts.ClearMessages();
    Command("DIALOG FLISTHISTORYPATH");
    ASSERT_EQ(TopName(), "FLISTHISTORYPATH");
    EXPECT_EQ(VarGet(s, "FlistHistoryPath.List.1"), a);

    // The first line command decides, even with S on a later row.
    LineCommands({{a, "q"}, {b, "s"}});
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Unknown line command.",
                                                    "Double click on desired entry."}));
    EXPECT_EQ(TopName(), "FLISTHISTORYPATH");

    ts.ClearMessages();
    LineCommands({{b, "s"}});
    EXPECT_EQ(FramesNamed("FLISTHISTORYPATH"), 0);
    ASSERT_NE(FlistCurrent(s), nullptr);
    // The history holds the folder without a final slash; the list's path has one.
    EXPECT_EQ(FlistCurrent(s)->paths.at(0), b + "/");
    EXPECT_EQ(FlistFrames(), 1);
}

TEST_F(FlistDialogs, TheTypeHistoryReopensTheListWithTheChosenMask) {
    Command("DIALOG FLISTHISTORYEXT");
    EXPECT_EQ(Messages(), std::vector<std::string>{"No history yet for Ext."});
    const std::string a = ts.root() + "/a";
    ts.WriteFile("a/one.txt", "");
    ts.WriteFile("a/two.cbl", "");
    VarSet(s, "ZFLISTPXBPATH", a);
    ASSERT_EQ(PanelFlistCreate(s, a, "*.*"), 0);
    TypeHistoryAdd(s, "*.cbl");
    ts.ClearMessages();
    Command("DIALOG FLISTHISTORYEXT");
    LineCommands({{"*.cbl", "s"}});
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(VarGet(s, "ZFLISTPXBEXT"), "*.cbl");
    EXPECT_EQ(FlistFrames(), 1);
    EXPECT_NE(Screen().find("two.cbl"), std::string::npos) << Screen();
    EXPECT_EQ(Screen().find("one.txt"), std::string::npos) << Screen();
}

TEST_F(FlistDialogs, FlistOptionsRefuseBadFieldsAndKeepTheOldValues) {
    VarSet(s, "ZPROFILE", "OLD");
    struct Case {
        const char* field;
        const char* value;
        const char* message;
    };
    const Case cases[] = {
        {"DirMask:", "", "DLGFLISTOPTIONS25:  DIRMASK field must be specified."},
        {"DirMask:", "abc", "DLGFLISTOPTIONS20:  Field 'DirMask' must have wildcard."},
        {"File profile:", "NOPE",
         "DLGFLISTOPTIONS30:  File profile override 'NOPE' does not exist."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ts.ClearMessages();
        Command("DIALOG FLISTOPTIONS");
        ASSERT_EQ(TopName(), "FLISTOPTIONS");
        TypeAfter(c.field, c.value);
        Command("");
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
        // A refused field closes this dialog, unlike the multipath one, so the loop opens it
        // afresh for the next case. The mask and profile are read after the refusal to show that
        // neither was changed.
        EXPECT_EQ(FramesNamed("FLISTOPTIONS"), 0);
        EXPECT_EQ(VarGet(s, "ZFLOPTION.DIRMASK"), "*.*");
        EXPECT_EQ(VarGet(s, "ZPROFILE"), "OLD");
    }
    EXPECT_NE(ts.ReadFile(OptionsUserFilePath(s, "OptionsFileList.txt")).find("*.*"),
              std::string::npos);
}

TEST_F(FlistDialogs, FlistOptionsAppliedOverAListBuildItAgain) {
    const std::string a = ts.root() + "/a";
    ts.WriteFile("a/one.txt", "");
    VarSet(s, "ZFLISTPXBPATH", a);
    VarSet(s, "ZFLISTPXBEXT", "*.*");
    ASSERT_EQ(PanelFlistCreate(s, a, "*.*"), 0);
    // Written after the list was built, so it can show up only if the folder is read again. Enter
    // is then pressed without changing a field: applying the options is enough to rebuild.
    ts.WriteFile("a/later.txt", "");
    Command("DIALOG FLISTOPTIONS");
    Command("");
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(FlistFrames(), 1);
    EXPECT_NE(Screen().find("later.txt"), std::string::npos) << Screen();
}

class MultiPathOpen : public FlistDialogs {
   protected:
    void SetUp() override {
        FlistDialogs::SetUp();
        a = ts.root() + "/a";
        b = ts.root() + "/b";
        ts.WriteFile("a/one.txt", "");
        ts.WriteFile("b/two.txt", "");
        VarSet(s, "ZFLISTPXBEXT", "*.*");
        for (int n = 1; n <= 8; ++n) {
            VarSet(s, "ZMULTOPEN.PATH." + std::to_string(n), "");
            VarSet(s, "MULTOPEN.INCLUDE." + std::to_string(n), "");
        }
    }
    // Sets a row's variables before the dialog is opened, which fills its rows from them. Path and
    // tick are set together so that no row keeps a tick from an earlier case.
    void Folder(int n, const std::string& path, bool ticked) {
        VarSet(s, "ZMULTOPEN.PATH." + std::to_string(n), path);
        VarSet(s, "MULTOPEN.INCLUDE." + std::to_string(n), ticked ? "TRUE" : "FALSE");
    }
    std::string a, b;
};

TEST_F(MultiPathOpen, TickedFoldersCloseUpAndOpenOneList) {
    Folder(2, a, true);
    Folder(5, b, true);
    Command("MULTILIST");
    ASSERT_EQ(TopName(), "MULTOPEN");
    Command("");
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    // Rows 2 and 5 become 1 and 2, row 5 is left empty, and ZMULT.PATH.0 holds the number of
    // folders, here 2.
    EXPECT_EQ(VarGet(s, "ZMULTOPEN.PATH.1"), a);
    EXPECT_EQ(VarGet(s, "ZMULTOPEN.PATH.2"), b);
    EXPECT_EQ(VarGet(s, "ZMULTOPEN.PATH.5"), "");
    EXPECT_EQ(VarGet(s, "MULTOPEN.INCLUDE.2"), "TRUE");
    EXPECT_EQ(VarGet(s, "ZMULT.PATH.0"), "2");
    EXPECT_EQ(FlistFrames(), 1);
    EXPECT_NE(Screen().find("Multipath list for file type:  *.*"), std::string::npos) << Screen();
    EXPECT_NE(Screen().find("two.txt"), std::string::npos) << Screen();
}

TEST_F(MultiPathOpen, TheBrowseCommandFillsOneFolder) {
    Folder(1, a, true);
    Command("DIALOG MULTOPEN");
    // Answers for the chooser, taken in order and parted by a bar: the first browse gets folder b,
    // the second is cancelled.
    HeadlessSetChoices((b + "|CANCEL").c_str());
    Command("CODMLISTPATH 4");
    EXPECT_EQ(VarGet(s, "ZMULTOPEN.PATH.4"), b);
    EXPECT_EQ(FramesNamed("MULTOPEN"), 1);
    EXPECT_NE(Screen().find(b), std::string::npos) << Screen();
    // Ended, the chooser changes nothing.
    Command("CODMLISTPATH 1");
    EXPECT_EQ(VarGet(s, "ZMULTOPEN.PATH.1"), a);
    EXPECT_EQ(TopName(), "MULTOPEN");
    HeadlessSetChoices("");
}

TEST_F(MultiPathOpen, BadFoldersAndNoTicksShowThePanelAgain) {
    struct Case {
        std::string folder;
        bool ticked;
        std::string message;
    };
    const std::string missing = ts.root() + "/missing";
    const Case cases[] = {
        {missing, true, "Invalid path:\n\n" + missing},
        {a, false, "No paths were checked, no action was taken."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ts.ClearMessages();
        // The case before moved its folder to row 1, so all eight rows are cleared first; row 3 is
        // then the only one filled.
        for (int n = 1; n <= 8; ++n) Folder(n, "", false);
        Folder(3, c.folder, c.ticked);
        Command("DIALOG MULTOPEN");
        Command("");
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(FramesNamed("MULTOPEN"), 1);
        EXPECT_EQ(FlistFrames(), 0);
        // Closing up happens even when the panel is refused: the folder from row 3 now stands in
        // row 1.
        EXPECT_EQ(VarGet(s, "ZMULTOPEN.PATH.1"), c.folder);
        // The refused panel is still shown. Dropping it keeps the next case's count of MULTOPEN
        // frames at 1.
        DisplayFrameDrop(s);
    }
}

}  // namespace
