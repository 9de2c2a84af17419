// Options files: where they are found, what their readers make of them, what their writers leave
// on disk, and restore defaults.
#include "core/session/options.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/session/color_selectors.h"
#include "core/session/frontend.h"
#include "core/session/msg.h"
#include "core/session/optkeys.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/os/files.h"
#include "tests/support/harness.h"

namespace {

// Runs the options readers, writers and restores on real files under a TestSession's root, and
// judges them by session variables, text on disk and messages. A typical test sets the edition if
// it matters, places a file with WriteFile, reads it into variables, and then checks or writes
// back. The edition has to be set before the call under test, because it selects the keyword
// tables, built-ins and message numbers. Variables live in the session and outlast a read, so
// several tests empty them or start a second session to prove that a value came from the file. The
// last two tests stand outside the fixture and keep the edition choice to themselves.
class Options : public ::testing::Test {
   protected:
    void SetUp() override {
        // An install folder of the test's own, so the shipped Options files do not take part.
        s->installFolder = t.root() + "/install";
        // A TestSession that is not told its edition gives Tolmar values: BuiltInKeyMapsByEdition
        // gets "Split H" for ZPF02.MAP from such a session. The fixture therefore starts from
        // Lumira, and tests of the other edition switch explicitly.
        s->edition = "Lumira";
    }

    // The helpers for the three places return paths relative to the session's root, which is the
    // form WriteFile takes. Calls that go straight to the system, such as chmod or stat, need
    // Path() around them.
    std::string User(const std::string& name) const { return "rw/System/tester/" + name; }
    std::string AllUsers(const std::string& name) const { return "rw/System/AllUsers/" + name; }
    std::string Install(const std::string& name) const { return "install/Profiles/" + name; }
    std::string Path(const std::string& rel) const { return t.root() + "/" + rel; }
    std::string Read(const std::string& rel) const { return t.ReadFile(Path(rel)); }
    bool Exists(const std::string& rel) const { return OsExists(Path(rel)); }

    // Must stay above s: members are initialized in declaration order, and s takes its pointer
    // from t.
    TestSession t;
    Session* s = t.session();
};

// --- Lookup ------------------------------------------------------------------------------------

TEST_F(Options, TheUsersCopyHidesAllUsersWhichHidesTheInstallCopy) {
    // Going down the rows, the copy that won the row before is taken away, so the next place in
    // the search order has to show through. With no file left, the value is the built-in default
    // TRUE.
    struct Case {
        bool user, allUsers, install;
        const char* undo;  // what ZEDIT.UNDO reads as
    } cases[] = {
        {true, true, true, "user"},
        {false, true, true, "all"},
        {false, false, true, "install"},
        {false, false, false, "TRUE"},
    };
    for (const Case& c : cases) {
        // A session per row keeps rows apart. A default fills only an empty variable, so with a
        // shared session the last row would still read "install" from the row before it instead of
        // "TRUE".
        TestSession fresh;
        Session* fs = fresh.session();
        fs->installFolder = fresh.root() + "/install";
        if (c.user) fresh.WriteFile(User("OptionsEditor.txt"), "UndoEnable user\n");
        if (c.allUsers) fresh.WriteFile(AllUsers("OptionsEditor.txt"), "UndoEnable all\n");
        if (c.install) fresh.WriteFile(Install("OptionsEditor.txt"), "UndoEnable install\n");
        OptionsEditorRead(fs);
        EXPECT_EQ(VarGet(fs, "ZEDIT.UNDO"), c.undo);
    }
}

// The value is loaded from the shared copy, changed and written. The write has to land in the
// user's folder, where it hides the shared file from then on.
TEST_F(Options, AWriteCreatesTheUsersCopyAndNeverTouchesTheSharedOne) {
    t.WriteFile(AllUsers("OptionsEditor.txt"), "UndoEnable FALSE\n");
    OptionsEditorRead(s);
    EXPECT_EQ(VarGet(s, "ZEDIT.UNDO"), "FALSE");
    VarSet(s, "ZEDIT.UNDO", "TRUE");
    OptionsEditorWrite(s);
    EXPECT_EQ(Read(AllUsers("OptionsEditor.txt")), "UndoEnable FALSE\n");
    EXPECT_NE(Read(User("OptionsEditor.txt")).find("UndoEnable TRUE\n"), std::string::npos);
    // Emptied so that the following read has to supply the value. Were the shared copy still the
    // one found, the result would be FALSE.
    VarSet(s, "ZEDIT.UNDO", "");
    OptionsEditorRead(s);
    EXPECT_EQ(VarGet(s, "ZEDIT.UNDO"), "TRUE");
}

// Checks that a failed write does not fall back to another place: the shared copy keeps its text
// and no install copy appears.
TEST_F(Options, AFailedWriteIsReportedAndChangesNothing) {
    t.WriteFile(AllUsers("OptionsPFKeys.txt"), "ZPF05.MAP Rfind\n");
    // The user's System folder cannot hold files: a file stands where it should be.
    std::filesystem::remove_all(Path("rw/System/tester"));
    // A plain file at the folder's path makes creating a file below it fail whatever rights the
    // test runs with, whereas a mode without write permission would not stop root.
    t.WriteFile("rw/System/tester", "not a folder");
    VarSet(s, "ZPF05.MAP", "Find x");
    OptionsPFKeysWrite(s);
    EXPECT_EQ(t.LastMessage(), "OPTIONS55:  Unable to write option file 'OptionsPFKeys.txt'");
    EXPECT_EQ(Read(AllUsers("OptionsPFKeys.txt")), "ZPF05.MAP Rfind\n");
    EXPECT_FALSE(Exists(Install("OptionsPFKeys.txt")));
}

// Covers what replacing a file can lose: its permission bits, and the tidiness of the folder if a
// helper file stays behind.
TEST_F(Options, ARewriteLeavesNoTemporaryFileAndKeepsTheFilesMode) {
    t.WriteFile(User("OptionsFileList.txt"), "MaxEntries 5\n");
    // 0640 is set with chmod because the umask does not alter it, and it differs from the 0644 a
    // new file gets under the common umask 022. A rewrite that simply made a new file would show.
    chmod(Path(User("OptionsFileList.txt")).c_str(), 0640);
    OptionsFileListRead(s);
    OptionsFileListWrite(s);
    struct stat st;
    ASSERT_EQ(stat(Path(User("OptionsFileList.txt")).c_str(), &st), 0);
    // st_mode also carries the file type, so the mask keeps just the nine permission bits for the
    // comparison.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    int entries = 0;
    // The iterator skips "." and ".." but does return names with a leading dot, so a hidden
    // leftover would raise the count above 1.
    for (const auto& e : std::filesystem::directory_iterator(Path("rw/System/tester"))) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

// Reading finds the shared copy, while appending goes to the user's folder. The new file starts
// empty and not as a copy of the shared one, so it ends up with the one appended line.
TEST_F(Options, OpenForAppendingReachesOnlyTheUsersCopy) {
    t.WriteFile(AllUsers("PathsDeletedFiles.txt"), "/shared/recycle\n");
    {
        OptionsFilePtr r = OptionsFileOpen(s, "PathsDeletedFiles.txt", "r");
        ASSERT_TRUE(r);
    }
    {
        // The inner block ends the handle's life before the file is read back; text given to fputs
        // may sit in the stream's buffer until the stream is closed.
        OptionsFilePtr a = OptionsFileOpen(s, "PathsDeletedFiles.txt", "a");
        ASSERT_TRUE(a);
        std::fputs("/mine/recycle\n", a.get());
    }
    EXPECT_EQ(Read(User("PathsDeletedFiles.txt")), "/mine/recycle\n");
    EXPECT_EQ(Read(AllUsers("PathsDeletedFiles.txt")), "/shared/recycle\n");
    // Mode "w" gives an empty handle even though the user's copy exists by now and could be
    // appended to.
    EXPECT_FALSE(OptionsFileOpen(s, "PathsDeletedFiles.txt", "w"));
}

TEST_F(Options, OverlongLinesAndBinaryFilesAreRefusedWithAMessage) {
    t.WriteFile(User("OptionsFileList.txt"),
                "MaxEntries " + std::string(600, '9') + "\r\nDismiss FALSE\r\n");
    OptionsFileListRead(s);
    EXPECT_EQ(VarGet(s, "ZFLIST.MAXENTRIES"), "30000");
    EXPECT_EQ(VarGet(s, "ZFLIST.DISMISS"), "FALSE");
    ASSERT_FALSE(t.Messages().empty());
    EXPECT_NE(t.Messages()[0].find("OPTIONS96:  Line 1 of option file"), std::string::npos);

    t.ClearMessages();
    // The length 16 is 13 characters of text including the newline, plus three control bytes. It
    // has to be given, since a string built from the bare literal would stop at the zero byte. The
    // good first line does not count either: the file is refused as a whole and ZRECYCLE falls to
    // its default.
    t.WriteFile(User("OptionsGeneral.txt"), std::string("Recycle TRUE\n\0\x01\x02", 16));
    OptionsGeneralRead(s);
    EXPECT_EQ(VarGet(s, "ZRECYCLE"), "FALSE");
    EXPECT_NE(t.LastMessage().find("is not a text file"), std::string::npos);
}

// --- Restore defaults --------------------------------------------------------------------------

TEST_F(Options, RestoreDeletesOnlyTheUsersCopy) {
    // With no user's copy there is nothing to delete, and the restore says so. A shared copy
    // alone, as in the next step, gives the same answer even though its values differ from the
    // built-in ones.
    OptionsEditorRestore(s);
    EXPECT_EQ(t.LastMessage(), "OPTIONS95:  'Editor' options are already at default settings.");

    t.WriteFile(AllUsers("OptionsEditor.txt"), "UndoEnable FALSE\n");
    OptionsEditorRestore(s);
    EXPECT_EQ(t.LastMessage(), "OPTIONS95:  'Editor' options are already at default settings.");
    EXPECT_TRUE(Exists(AllUsers("OptionsEditor.txt")));

    t.WriteFile(User("OptionsEditor.txt"), "UndoEnable FALSE\n");
    // After this the shared copy is the one a reader finds, so the defaults the message speaks of
    // are those of the next file in the search order, here UndoEnable FALSE.
    OptionsEditorRestore(s);
    EXPECT_EQ(t.LastMessage(),
              "OPTIONS85:  'Editor' options restored to defaults.\n\n"
              "Defaults will take effect on the next invocation of VEK.");
    EXPECT_FALSE(Exists(User("OptionsEditor.txt")));
    EXPECT_TRUE(Exists(AllUsers("OptionsEditor.txt")));
}

// Takes the same two outcomes as the Lumira test, nothing to restore and restored, but the edition
// changes both the numbers and the wording.
TEST_F(Options, RestoreSpeaksTheTolmarEditionsWords) {
    s->edition = "Tolmar";
    OptionsPFKeysRestore(s);
    EXPECT_EQ(t.LastMessage(), "OPTIONS70:  Options 'PF Keys' are already at default settings.");
    t.WriteFile(User("OptionsPFKeys.txt"), "ZPF01.MAP Help\n");
    OptionsPFKeysRestore(s);
    EXPECT_EQ(
        t.LastMessage(),
        "OPTIONS60:  Options 'PF Keys' restored. Will take effect on next invocation of VEK.");
}

// A palette restore is more than deleting a file: it has to empty the palette variables first,
// then let the front end fill in its defaults, and open the dialog through a command.
TEST_F(Options, PaletteRestoreEmptiesThePaletteAndShowsItsDialog) {
    VarSet(s, "ZCOLOR.PALETTE.07", "255");
    // The hook lambdas capture nothing, so statics are their way to hand results back. Statics
    // survive a repeated run in the same process, which is why they are reset before use.
    static std::vector<std::string> ran;
    static bool defaults;
    ran.clear();
    defaults = false;
    s->hooks.commandRun = [](Session*, std::string_view c) { ran.emplace_back(c); };
    FrontendHooks hooks;
    // Records whether the variable is already empty at the moment of the call, which pins down the
    // order. A hook called before the emptying would see 255 and leave the flag false.
    hooks.paletteDefaults = [](Session* hs) { defaults = VarGet(hs, "ZCOLOR.PALETTE.07").empty(); };
    FrontendSet(s, &hooks);
    OptionsPaletteRestore(s);
    EXPECT_TRUE(defaults);
    // Comparing the whole vector also proves that the command ran once and that no other command
    // ran.
    EXPECT_EQ(ran, std::vector<std::string>{"DIALOG CLRPALETTE"});
}

// --- Keyword files -----------------------------------------------------------------------------

class KeywordFiles : public Options, public ::testing::WithParamInterface<const char*> {};

// Runs once for each edition. The lower-case keyword shows that case does not matter, and the loop
// shows that a file with one line still leaves the other rows of the table filled with their
// defaults.
TEST_P(KeywordFiles, OneEditorLineLeavesEveryOtherOptionAtItsDefault) {
    s->edition = GetParam();
    t.WriteFile(User("OptionsEditor.txt"), "undoenable FALSE\n");
    // Set to the opposite of what the file says, so that the later check proves the reader passes
    // the option on to the session flag and not just to the variable.
    s->undoOn = true;
    OptionsEditorRead(s);
    EXPECT_EQ(VarGet(s, "ZEDIT.UNDO"), "FALSE");
    EXPECT_FALSE(s->undoOn);
    EXPECT_TRUE(SessionGetShowLineNum(s));
    for (const OptionsKeyMap& row : OptionsEditorGroup(s).rows) {
        if (std::string(row.variable) == "ZEDIT.UNDO") continue;
        EXPECT_EQ(VarGet(s, row.variable), row.defaultValue) << row.keyword;
    }
}

// A round trip for three table-driven groups. The values are free text, not sensible settings,
// because what counts here is that the text survives unchanged.
TEST_P(KeywordFiles, WriteThenReadGivesTheSameVariables) {
    s->edition = GetParam();
    for (const OptionsKeyGroup* g :
         {&OptionsEditorGroup(s), &OptionsFileListGroup(s), &OptionsGeneralGroup(s)}) {
        std::vector<std::string> values;
        int i = 0;
        for (const OptionsKeyMap& row : g->rows) {
            // The running number makes values differ between rows, so a value landing under the
            // wrong keyword is noticed. The double blanks inside and at the end would reveal a
            // writer or reader that squeezes or trims.
            values.push_back("v" + std::to_string(i++) + " with  inner and trailing  ");
            VarSet(s, row.variable, values.back());
        }
        // The group is recognized by the address of its table, which relies on the group functions
        // returning a reference to the same object on repeated calls.
        if (g == &OptionsEditorGroup(s)) OptionsEditorWrite(s);
        if (g == &OptionsFileListGroup(s)) OptionsFileListWrite(s);
        if (g == &OptionsGeneralGroup(s)) OptionsGeneralWrite(s);
        // Without this step the check below would pass on the values still held in the session,
        // even if the file were empty.
        for (const OptionsKeyMap& row : g->rows) VarSet(s, row.variable, "");
        // Goes through the table-driven reader directly, so one call serves the three groups.
        OptionsKeyFileRead(s, *g);
        i = 0;
        for (const OptionsKeyMap& row : g->rows)
            EXPECT_EQ(VarGet(s, row.variable), values[static_cast<size_t>(i++)]) << row.keyword;
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, KeywordFiles, ::testing::Values("Lumira", "Tolmar"),
                         [](const ::testing::TestParamInfo<const char*>& p) {
                             // Puts the edition into the test's name in place of a bare index,
                             // which tells at once which edition failed. The framework accepts
                             // letters, digits and underscores here, so a new edition name must
                             // keep to those.
                             return std::string(p.param);
                         });

// The read fills the variables with their defaults, and one is then emptied. The twelve lines come
// out in table order, and the empty option is still written, as its keyword and one blank with
// nothing after it.
TEST_F(Options, TheWriterWritesEveryKeywordInTableOrder) {
    OptionsGeneralRead(s);
    VarSet(s, "ZRECYCLE", "");
    OptionsGeneralWrite(s);
    EXPECT_EQ(Read(User("OptionsGeneral.txt")),
              "MsgSound Sound1\nMouseWheel.Vscroll 1\nRecycle \nRetrievePcmdHistory FALSE\n"
              "DateFormat USA\nTextMonday Monday\nTextTuesday Tuesday\n"
              "TextWednesday Wednesday\nTextThursday Thursday\nTextFriday Friday\n"
              "TextSaturday Saturday\nTextSunday Sunday\n");
}

TEST_F(Options, TheTolmarEditorFileHasItsOwnRows) {
    s->edition = "Tolmar";
    OptionsEditorRead(s);
    OptionsEditorWrite(s);
    std::string text = Read(User("OptionsEditor.txt"));
    // One newline per row makes this a count of the rows the Tolmar table writes. Adding or
    // removing a row in that table changes the number.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 31);
    EXPECT_EQ(text.find("ShowToolbar"), std::string::npos);
    // find returns npos, the largest value of its type, when the text is missing. A result below
    // size() therefore means that the three keywords stand next to each other in this order.
    EXPECT_LT(text.find("ScrollVWhenEnterAtBottom TRUE\nShowLineNumbers TRUE\nLegacyDataShift"),
              text.size());
    EXPECT_NE(text.find("PopupCommands Cut,Copy,Paste,Delete,:I,:TS,:TJ\n"), std::string::npos);
}

// Pins down how a line is split: the keyword runs to the first blank, further blanks before the
// value are skipped, and the rest is the value including trailing blanks. A keyword the table does
// not know is passed over without a message, unlike in the key map files.
TEST_F(Options, KeywordLinesThatAreNotOptions) {
    t.WriteFile(User("OptionsEditor.txt"),
                "UndoEnable\tFALSE\nFindGlobal=FALSE\nShowToolbar\n  FindVerbose FALSE\n"
                "CheckFullStop TRUE\nCheckFullStop maybe\nLocateLiteral    spaced out  \n");
    OptionsEditorRead(s);
    EXPECT_EQ(VarGet(s, "ZEDIT.UNDO"), "TRUE");          // a tab is part of the keyword
    EXPECT_EQ(VarGet(s, "ZEDIT.FIND.GLOBAL"), "TRUE");   // so is "="
    EXPECT_EQ(VarGet(s, "ZEDIT.TOOLBAR"), "TRUE");       // empty value, then the default
    EXPECT_EQ(VarGet(s, "ZEDIT.FIND.VERBOSE"), "TRUE");  // a leading blank: empty keyword
    // The keyword occurs twice and the later line wins. The value is stored as it stands, without
    // a check that it is TRUE or FALSE.
    EXPECT_EQ(VarGet(s, "ZEDIT.CHECKFULLSTOP"), "maybe");
    EXPECT_EQ(VarGet(s, "ZEDIT.LOCATELITERAL"), "spaced out  ");
    EXPECT_TRUE(t.Messages().empty());
}

// Order of precedence for one variable: a line in the file, then a value already in the session,
// then the default. "ALWAYS" is set before the read and no line mentions it, so it stays.
TEST_F(Options, AProfileValueStandsWhenTheFileLacksTheKeyword) {
    VarSet(s, "ZFLIST.OVERWRITE", "ALWAYS");
    t.WriteFile(User("OptionsFileList.txt"), "MaxEntries 0\n");
    OptionsFileListRead(s);
    EXPECT_EQ(VarGet(s, "ZFLIST.OVERWRITE"), "ALWAYS");
    // "0" is a value like any other; only an empty variable would receive the default 30000.
    EXPECT_EQ(VarGet(s, "ZFLIST.MAXENTRIES"), "0");
}

// A comma and a blank both separate commands, and double quotes protect either one. The sample
// yields Cut, then Find x,y without its quotes, then :I, while the RAW variable keeps the line as
// typed.
TEST_F(Options, TolmarSplitsThePopupCommands) {
    s->edition = "Tolmar";
    t.WriteFile(User("OptionsEditor.txt"), "PopupCommands Cut,\"Find x,y\" :I\n");
    OptionsEditorRead(s);
    EXPECT_EQ(VarGet(s, "ZEDIT.POPUP.RAW"), "Cut,\"Find x,y\" :I");
    EXPECT_EQ(VarGet(s, "ZEDIT.POPUP.1"), "Cut");
    EXPECT_EQ(VarGet(s, "ZEDIT.POPUP.2"), "Find x,y");
    EXPECT_EQ(VarGet(s, "ZEDIT.POPUP.3"), ":I");
    EXPECT_EQ(VarGet(s, "ZEDIT.POPUP.4"), "");

    // A second session starts with empty variables, so the default list is split instead of the
    // one above. It holds seven commands, which makes :TJ number 7.
    TestSession other;
    other.session()->edition = "Tolmar";
    other.session()->installFolder = other.root();
    OptionsEditorRead(other.session());
    EXPECT_EQ(VarGet(other.session(), "ZEDIT.POPUP.7"), ":TJ");
    EXPECT_EQ(VarGet(other.session(), "ZEDIT.POPUP.RAW"), "Cut,Copy,Paste,Delete,:I,:TS,:TJ");
}

// The colour text goes into a variable and, as two numbers, into a numbered selector. The two can
// differ: "5,5" stays in the variable, but equal foreground and background are refused for
// selector 3, which ends up at 0 and 3.
TEST_F(Options, DisplayColoursGoToTheirSelectors) {
    t.WriteFile(User("OptionsDisplayColors.txt"), "FIND_TEXT 5,5\nEDIT_TEXT 1, 2\n");
    OptionsDisplayColorsRead(s);
    // Starting at -1 makes a getter that leaves its outputs alone fail the comparison, since -1 *
    // 16 - 1 is -17.
    int fg = -1, bg = -1;
    EXPECT_EQ(VarGet(s, "ZCOLOR.EDIT.FIND"), "5,5");
    ColorSelectorGet(s, 3, &fg, &bg);
    // Packs both colours into one number so that one check covers them. With colours from 0 to 15
    // no two pairs collide: 1 and 2 give 18, and 3 and 10 give 58.
    EXPECT_EQ(fg * 16 + bg, 0 * 16 + 3);
    EXPECT_EQ(t.Messages().size(), 1u);
    EXPECT_NE(t.Messages()[0].find("For color selector 3, FG = 5, BG = 5"), std::string::npos);
    ColorSelectorGet(s, 0, &fg, &bg);
    EXPECT_EQ(fg * 16 + bg, 1 * 16 + 2);
    ColorSelectorGet(s, 19, &fg, &bg);  // FLIST_DIR's default
    EXPECT_EQ(fg * 16 + bg, 3 * 16 + 10);
}

// The palette runs from 0 to 15, so 16 and -1 are the nearest values outside it at either end. The
// message names the selector in words and says which of the two colours was wrong.
TEST_F(Options, AColourOutsideThePaletteIsRefused) {
    EXPECT_EQ(ColorSelectorSet(s, 4, 16, 1), -1);
    EXPECT_EQ(t.LastMessage(), "'LINE NUMBER' foreground color must be between 0 and 15.");
    EXPECT_EQ(ColorSelectorSet(s, 4, 1, -1), -1);
    EXPECT_EQ(t.LastMessage(), "'LINE NUMBER' background color must be between 0 and 15.");
    // Both colours are in range here, so it is the selector number 22 that is refused.
    EXPECT_EQ(ColorSelectorSet(s, 22, 1, 2), -1);
}

// Copies the session's live entries into plain pairs, which EXPECT_EQ can compare and which stay
// valid after the list itself is cleared.
std::vector<std::pair<std::string, std::string>> MsgActionItems(Session* s) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const MsgActionEntry& e : MsgActions(s)) out.emplace_back(e.id, e.action);
    return out;
}

// --- Aliases -----------------------------------------------------------------------------------

TEST_F(Options, WithNoAliasFileAnywhereTheBuiltInsApply) {
    AliasList list;
    OptionsAliasCmdsRead(s, &list);
    EXPECT_EQ(AliasListItems(&list).size(), 43u);
    // What the runner looks up for "F abc": F stands for FIND, so FIND runs with "abc".
    const AliasEntry* f = AliasFind(s, &list, "F");
    // Stops the test here if F is missing, because the next line dereferences the entry.
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->actual, "FIND");
    EXPECT_EQ(AliasFind(s, &list, "LABELRESTORE")->actual, "LABELSRESTORE");
    // The built-ins live in the list alone; reading them does not create a file for the user.
    EXPECT_FALSE(Exists(User("OptionsAliasCmds.txt")));

    s->edition = "Tolmar";
    // A separate list, so that the count of 44 holds the Tolmar aliases and nothing left over from
    // the 43 before.
    AliasList tolmar;
    OptionsAliasCmdsRead(s, &tolmar);
    EXPECT_EQ(AliasListItems(&tolmar).size(), 44u);
    EXPECT_EQ(AliasFind(s, &tolmar, "COLOUR")->actual, "COLORS");
    EXPECT_EQ(AliasFind(s, &tolmar, "REDIT"), nullptr);
}

// FIND is a command already, so its line is dropped with a message. The cleaned list is then saved
// at once: one blank between the words, the empty line gone. The source was the shared file, but
// the result goes to the user's folder and the shared file keeps its text.
TEST_F(Options, AnAliasNamingAPrimaryCommandIsRefusedAndTheFileRewritten) {
    t.WriteFile(AllUsers("OptionsAliasCmds.txt"), "FF  FIND\nFIND X\n\nQQ QUIT\n");
    AliasList list;
    OptionsAliasCmdsRead(s, &list);
    EXPECT_EQ(t.LastMessage(),
              "'FIND' is an existing VEK primary command, it can not be used as an alias.");
    EXPECT_EQ(AliasListItems(&list).size(), 2u);
    EXPECT_EQ(Read(User("OptionsAliasCmds.txt")), "FF FIND\nQQ QUIT\n");
    EXPECT_EQ(Read(AllUsers("OptionsAliasCmds.txt")), "FF  FIND\nFIND X\n\nQQ QUIT\n");
}

// An empty file is not the same as a missing one. The missing file brings in the built-in aliases,
// while the empty one means the user wants none.
TEST_F(Options, AnEmptyAliasFileGivesNoAliases) {
    t.WriteFile(User("OptionsAliasCmds.txt"), "");
    AliasList list;
    OptionsAliasCmdsRead(s, &list);
    EXPECT_TRUE(AliasListItems(&list).empty());
}

// Differs from the command aliases in two ways: no file means an empty list, and a refused line,
// here "SAVE X", stays in the file until somebody writes the list explicitly.
TEST_F(Options, ProfileAliasesHaveNoBuiltInsAndAreNotRewritten) {
    AliasList none;
    OptionsAliasProfsRead(s, &none);
    EXPECT_TRUE(AliasListItems(&none).empty());
    t.WriteFile(User("OptionsAliasProfs.txt"), "CBL COBOL\nSAVE X\n");
    AliasList list;
    OptionsAliasProfsRead(s, &list);
    EXPECT_EQ(AliasListItems(&list).size(), 1u);
    EXPECT_EQ(Read(User("OptionsAliasProfs.txt")), "CBL COBOL\nSAVE X\n");
    OptionsAliasProfsWrite(s, &list);
    EXPECT_EQ(Read(User("OptionsAliasProfs.txt")), "CBL COBOL\n");
}

// --- Backup paths ------------------------------------------------------------------------------

TEST_F(Options, BackupPathsAreReadOnceAndWrittenBack) {
    // Finding no file does not settle the list: the next call, made once a file exists, still
    // loads it.
    EXPECT_TRUE(OptionsBackupPathsRead(s)->empty());
    // The third entry's backup folder has 256 characters, one above the limit of 255, so it is
    // skipped with a message and the other two are kept.
    t.WriteFile(User("OptionsBackupPaths.txt"),
                "\"/src/cobol\"   \"/bak/cobol\"\n\"*\" \"/bak/all\"\n\"/x\" \"" +
                    std::string(256, 'b') + "\"\n");
    // The pointer leads to the session's own list, not to a copy. That is why the pop_back below
    // changes what the next call returns.
    std::vector<BackupPathEntry>* list = OptionsBackupPathsRead(s);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0].source, "/src/cobol");
    EXPECT_EQ((*list)[0].backup, "/bak/cobol");
    EXPECT_EQ((*list)[1].source, "*");
    EXPECT_NE(t.LastMessage().find("the backup folder is longer than 255 characters"),
              std::string::npos);
    // Once read, the list is what the dialogs made of it, not the file.
    list->pop_back();
    // With the file emptied, a fresh read would give 0 entries. The expected 1 proves that the
    // list in memory is used, and the write then puts that list back on disk.
    t.WriteFile(User("OptionsBackupPaths.txt"), "");
    EXPECT_EQ(OptionsBackupPathsRead(s)->size(), 1u);
    OptionsBackupPathsWrite(s);
    EXPECT_EQ(Read(User("OptionsBackupPaths.txt")), "\"/src/cobol\" \"/bak/cobol\"\n");
}

// --- Display codes -----------------------------------------------------------------------------

TEST_F(Options, DisplayCodes) {
    // Has to be a reference, so that writes reach the session's table and later reads show up
    // here.
    auto& table = SessionGetDisplayCodes(s);
    table[7] = '*';
    OptionsDisplayCodesRead(s);  // no file: the table stays
    EXPECT_EQ(table[7], '*');

    t.WriteFile(User("OptionsDisplayCodes.txt"),
                "DisplayCode 001 046\ndisplaycode  009   062\nDisplayCode 300 046\n"
                "DisplayCode x7 046\nOther 002 046\n");
    OptionsDisplayCodesRead(s);
    // Once a file is found the table is cleared before its lines are applied, so the '*' set
    // earlier is gone although no line mentions code 7.
    EXPECT_EQ(table[7], 0);
    EXPECT_EQ(table[1], '.');
    EXPECT_EQ(table[9], '>');
    EXPECT_EQ(table[0], '.');  // a number that is no number counts as 0
    EXPECT_EQ(table[2], 0);
    EXPECT_NE(t.LastMessage().find("Line 3 of option file"), std::string::npos);

    // Writes the entries that are not zero, in ascending order and with three digits, so entry 0
    // now appears as a proper line of its own.
    OptionsDisplayCodesWrite(s);
    EXPECT_EQ(Read(User("OptionsDisplayCodes.txt")),
              "DisplayCode 000 046\nDisplayCode 001 046\nDisplayCode 009 062\n");
    // An empty file still counts as found and therefore clears the table, where a missing file
    // would have left it alone.
    t.WriteFile(User("OptionsDisplayCodes.txt"), "");
    OptionsDisplayCodesRead(s);
    EXPECT_EQ(table[9], 0);
}

// --- Filters -----------------------------------------------------------------------------------

TEST_F(Options, Filters) {
    // With no file the built-in filters are used, one text per variable with the pattern padded
    // into a column.
    OptionsFiltersRead(s);
    EXPECT_EQ(VarGet(s, "ZFILTERS.3"), "COBOL All                 *.cbl;*.cpy");
    EXPECT_EQ(VarGet(s, "ZFILTERS.10"), "All Files                 *.*");

    // The blank third line leaves ZFILTERS.3 empty, replacing the built-in text. The writer ends
    // at that gap, so "Last" does not come back and a read followed by a write shortens this file.
    t.WriteFile(User("OptionsFilters.txt"), "Mine *.x\nTheirs *.y\n\nLast *.z\n");
    OptionsFiltersRead(s);
    EXPECT_EQ(VarGet(s, "ZFILTERS.1"), "Mine *.x");
    EXPECT_EQ(VarGet(s, "ZFILTERS.3"), "");
    OptionsFiltersWrite(s);
    EXPECT_EQ(Read(User("OptionsFilters.txt")), "Mine *.x\nTheirs *.y\n");
}

// In this edition a filter is two variables with the same number, a file type and its annotation,
// and they share one line in the file.
TEST_F(Options, TolmarFiltersArePairs) {
    s->edition = "Tolmar";
    OptionsFiltersRead(s);
    EXPECT_EQ(VarGet(s, "ZFILTERS.FILETYPE.10"), "*.EXE");
    EXPECT_EQ(VarGet(s, "ZFILTERS.ANNOTATE.11"), "All Files");
    // A pair without an annotation is still written, and the pairs after it stay.
    VarSet(s, "ZFILTERS.ANNOTATE.3", "");
    OptionsFiltersWrite(s);
    // 69 characters cover three full lines of 27, 21 and 12, newlines included, and the first 9 of
    // the fourth. That is enough to show that pair 3 is written as its bare type and that pair 4
    // follows.
    EXPECT_EQ(Read(User("OptionsFilters.txt")).substr(0, 69),
              "*.cbl COBOL Program Source\n*.cpy COBOL Copybook\n*.cbl;*.cpy\n*.cpp;*.c");
    // Reading back proves that the line without an annotation keeps its number; if it were
    // skipped, "All Files" would move from 11 to 10.
    OptionsFiltersRead(s);
    EXPECT_EQ(VarGet(s, "ZFILTERS.ANNOTATE.2"), "COBOL Copybook");
    EXPECT_EQ(VarGet(s, "ZFILTERS.FILETYPE.3"), "*.cbl;*.cpy");
    EXPECT_EQ(VarGet(s, "ZFILTERS.ANNOTATE.3"), "");
    EXPECT_EQ(VarGet(s, "ZFILTERS.ANNOTATE.11"), "All Files");
}

// --- Message actions ---------------------------------------------------------------------------

TEST_F(Options, MessageActions) {
    // Two of the five lines make entries. The second has an empty ID, the third has none, and the
    // ID in the last is 19 characters long where 15 is the limit.
    t.WriteFile(User("OptionsMessages.txt"),
                "MsgID=FILE90  Action=ShowShortMsg\nMsgID=\nAction=ShowPopupMsg\n"
                "MsgID=X5 Action=None\nMsgID=WAYTOOLONGMESSAGEID Action=None\n");
    OptionsMessagesRead(s);
    auto items = MsgActionItems(s);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0], (std::pair<std::string, std::string>{"FILE90", "ShowShortMsg"}));
    EXPECT_NE(t.LastMessage().find("the message ID is longer than 15 characters"),
              std::string::npos);
    // The ID is padded to eight characters before Action, so "X5" is followed by six blanks, and
    // the reader has to cope with that padding.
    OptionsMessagesWrite(s);
    EXPECT_EQ(Read(User("OptionsMessages.txt")),
              "MsgID=FILE90  Action=ShowShortMsg\nMsgID=X5      Action=None\n");
    // Empties the session's own list, so that the comparison with the earlier copy depends on what
    // the file gives back.
    MsgActions(s).clear();
    OptionsMessagesRead(s);
    EXPECT_EQ(MsgActionItems(s), items);
}

// --- Path associations -------------------------------------------------------------------------

TEST_F(Options, PathAssociations) {
    // A PATH line counts once a PROF line completes it. "/x" is followed by another PATH instead,
    // so it gets no number and "/src/c" becomes the second pair.
    t.WriteFile(User("OptionsPathAssociate.txt"),
                "PATH /src/cobol\nPROF COBOL\npath /x\nPATH /src/c\nPROF CPP\n");
    OptionsPathAssociateRead(s);
    EXPECT_TRUE(SessionGetPathAssociations(s));
    EXPECT_EQ(VarGet(s, "ZPATH.ASSOCIATE.PATH2"), "/src/c");
    EXPECT_EQ(VarGet(s, "ZPATH.ASSOCIATE.PROF2"), "CPP");
    // Half a pair is not written: without its profile the second path disappears from the file.
    VarSet(s, "ZPATH.ASSOCIATE.PROF2", "");
    OptionsPathAssociateWrite(s);
    EXPECT_EQ(Read(User("OptionsPathAssociate.txt")), "PATH /src/cobol\nPROF COBOL\n");
}

// --- Key maps ----------------------------------------------------------------------------------

TEST_F(Options, KeyMapFilesSetOnlyTheirOwnVariables) {
    // A marker value: the file below tries to set this variable to FALSE, and the reader must
    // leave it alone.
    VarSet(s, "ZEDIT.UNDO", "TRUE");
    // Names are taken in either case and the value is the whole rest of the line, as in "Rfind
    // abc". The last two lines name variables of other groups, so they are refused with one
    // message apiece, even though ZCTRL.A would be fine in the control key file.
    t.WriteFile(User("OptionsPFKeys.txt"),
                "ZPF05.MAP Rfind abc\nzpf05.label Again\nZEDIT.UNDO FALSE\nZCTRL.A Top\n");
    OptionsPFKeysRead(s);
    EXPECT_EQ(VarGet(s, "ZPF05.MAP"), "Rfind abc");
    EXPECT_EQ(VarGet(s, "ZPF05.LABEL"), "Again");
    EXPECT_EQ(VarGet(s, "ZEDIT.UNDO"), "TRUE");
    EXPECT_EQ(VarGet(s, "ZCTRL.A"), "");
    ASSERT_EQ(t.Messages().size(), 2u);
    EXPECT_NE(t.Messages()[0].find("Line 3 of option file"), std::string::npos);
    EXPECT_NE(t.Messages()[0].find("'ZEDIT.UNDO' is not a PF key variable"), std::string::npos);
    EXPECT_EQ(VarGet(s, "ZPF02.MAP"), "");  // a file was found: no built-ins
}

TEST_F(Options, BuiltInKeyMapsByEdition) {
    // The built-ins fill empty variables and do not overwrite, so this key keeps "Cancel" while
    // ZPF02.MAP, which is empty, becomes "Split".
    VarSet(s, "ZPF03.MAP", "Cancel");  // from the profile
    OptionsPFKeysRead(s);
    OptionsCtrlKeysRead(s);
    OptionsAltKeysRead(s);
    EXPECT_EQ(VarGet(s, "ZPF02.MAP"), "Split");
    EXPECT_EQ(VarGet(s, "ZPF03.MAP"), "Cancel");
    EXPECT_EQ(VarGet(s, "ZPF17.MAP"), "Export");
    EXPECT_EQ(VarGet(s, "ZPF40.MAP"), "Exit");
    EXPECT_EQ(VarGet(s, "ZPF25.MAP"), "");
    EXPECT_EQ(VarGet(s, "ZCTRL.O"), "FILEOPENCOD");
    EXPECT_EQ(VarGet(s, "ZCTRL.Z"), "UNDO");
    EXPECT_EQ(VarGet(s, "ZALT.F"), "");

    // The keys in the first session are filled by now and a second read would not replace them, so
    // the other edition's built-ins need a session with empty variables.
    TestSession tolmar;
    Session* ts = tolmar.session();
    ts->installFolder = tolmar.root();
    OptionsPFKeysRead(ts);
    OptionsCtrlKeysRead(ts);
    EXPECT_EQ(VarGet(ts, "ZPF02.MAP"), "Split H");
    EXPECT_EQ(VarGet(ts, "ZCTRL.O"), "");
    EXPECT_EQ(VarGet(ts, "ZCTRL.S"), "SAVE");
}

// Writes the three key maps and loads them into a new session. The order in the file is that of
// the key names, not of the assignments: F comes before 1 although 1 was set first.
TEST_F(Options, KeyMapsSurviveARestartAltDigitsIncluded) {
    VarSet(s, "ZALT.1", "Top");
    VarSet(s, "ZALT.F", "Find abc");
    VarSet(s, "ZALT.SLASHBACK", "Bottom");
    VarSet(s, "ZCTRL.Q", "Exit");
    VarSet(s, "ZPF48.LABEL", "Last");
    OptionsAltKeysWrite(s);
    OptionsCtrlKeysWrite(s);
    OptionsPFKeysWrite(s);
    EXPECT_EQ(Read(User("OptionsAltKeys.txt")),
              "ZALT.F Find abc\nZALT.1 Top\nZALT.SLASHBACK Bottom\n");
    EXPECT_EQ(Read(User("OptionsCtrlKeys.txt")), "ZCTRL.Q Exit\n");
    EXPECT_EQ(Read(User("OptionsPFKeys.txt")), "ZPF48.LABEL Last\n");

    TestSession next;  // the next start, on the same files
    Session* ns = next.session();
    // Points the new session at the first one's files. The fixture's session must stay alive
    // meanwhile, as its root holds them.
    ns->rwRoot = s->rwRoot;
    ns->installFolder = s->installFolder;
    OptionsAltKeysRead(ns);
    OptionsCtrlKeysRead(ns);
    OptionsPFKeysRead(ns);
    EXPECT_EQ(VarGet(ns, "ZALT.1"), "Top");
    EXPECT_EQ(VarGet(ns, "ZALT.SLASHBACK"), "Bottom");
    EXPECT_EQ(VarGet(ns, "ZCTRL.Q"), "Exit");
    // A key map file replaces the built-ins as a whole. Since the file lists just ZCTRL.Q, the
    // SAVE that Ctrl+S has without a file does not appear.
    EXPECT_EQ(VarGet(ns, "ZCTRL.S"), "");
    EXPECT_EQ(VarGet(ns, "ZPF48.LABEL"), "Last");
    EXPECT_TRUE(next.Messages().empty());
}

TEST_F(Options, KeyMapWriteIdsByEdition) {
    std::filesystem::remove_all(Path("rw/System/tester"));
    // Blocks the user's folder with a plain file, as in the failed write test, so that writes end
    // in the error message.
    t.WriteFile("rw/System/tester", "");
    // The same failure has different numbers: the Alt keys report OPTIONS55 in Tolmar and
    // OPTIONS62 in Lumira, and the editor file has a number of its own.
    s->edition = "Tolmar";
    OptionsAltKeysWrite(s);
    EXPECT_EQ(t.LastMessage(), "OPTIONS55:  Unable to write option file 'OptionsAltKeys.txt'");
    OptionsEditorWrite(s);
    EXPECT_EQ(t.LastMessage(), "OPTIONS20:  Unable to write option file 'OptionsEditor.txt'");
    s->edition = "Lumira";
    OptionsAltKeysWrite(s);
    EXPECT_EQ(t.LastMessage(), "OPTIONS62:  Unable to write option file 'OptionsAltKeys.txt'");
}

// --- Registered applications and extensions ----------------------------------------------------

TEST_F(Options, RegisteredApplications) {
    // The old entry shows that the list is emptied even when the read fails and returns -1, so a
    // caller does not keep earlier entries after an error.
    std::vector<RegAppEntry> apps{{"stale", "", "", ""}};
    // This reader searches the folders in the variable, separated by semicolons. The user's folder
    // comes first, so a copy written there later is found before the shared one.
    VarSet(s, "ZPATH.FILEPROFILES", Path("rw/System/tester") + ";" + Path("rw/System/AllUsers"));
    EXPECT_EQ(OptionsRegAppRead(s, &apps), -1);
    EXPECT_TRUE(apps.empty());
    EXPECT_EQ(t.LastMessage(), "OPTIONS65:  Unable to read option file 'OptionsRegApp.txt'");

    // A Name line opens an entry and the lines after it fill it. The first Description has no
    // entry to go to and is ignored. The name of 16 characters is refused, and its Description
    // goes with it instead of landing in Viewer or Pager.
    t.WriteFile(AllUsers("OptionsRegApp.txt"),
                "Description=orphan\nName=Viewer\n  Description=Shows files\nOpenWith=/usr/bin/"
                "less %s\nInterpret=FALSE\n\nName=" +
                    std::string(16, 'n') + "\nDescription=lost\nName=Pager\nOpenWith=more\n");
    ASSERT_EQ(OptionsRegAppRead(s, &apps), 0);
    ASSERT_EQ(apps.size(), 2u);
    EXPECT_EQ(apps[0].name, "Viewer");
    EXPECT_EQ(apps[0].description, "Shows files");
    EXPECT_EQ(apps[0].openWith, "/usr/bin/less %s");
    EXPECT_EQ(apps[1].name, "Pager");
    EXPECT_EQ(apps[1].description, "");

    // The four keys are written for both entries even when empty, with a blank line after each
    // entry, so Pager gets empty Description and Interpret lines.
    OptionsRegAppWrite(s, apps);
    EXPECT_EQ(Read(User("OptionsRegApp.txt")),
              "Name=Viewer\nDescription=Shows files\nOpenWith=/usr/bin/less %s\nInterpret=FALSE\n\n"
              "Name=Pager\nDescription=\nOpenWith=more\nInterpret=\n\n");
    std::vector<RegAppEntry> again;
    ASSERT_EQ(OptionsRegAppRead(s, &again), 0);
    EXPECT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0].interpret, "FALSE");
}

TEST_F(Options, RegisteredExtensions) {
    VarSet(s, "ZPATH.FILEPROFILES", Path("rw/System/tester"));
    // An Application line without an Extension before it makes no entry. The file itself could be
    // read, so the result is 0 with an empty list and not -1.
    t.WriteFile(User("OptionsRegExt.txt"), "Application=none\n");
    std::vector<RegExtEntry> exts;
    EXPECT_EQ(OptionsRegExtRead(s, &exts), 0);
    EXPECT_TRUE(exts.empty());
    exts.push_back({"cbl", "Viewer"});
    OptionsRegExtWrite(s, exts);
    EXPECT_EQ(Read(User("OptionsRegExt.txt")), "Extension=cbl\nApplication=Viewer\n\n");
    std::vector<RegExtEntry> back;
    EXPECT_EQ(OptionsRegExtRead(s, &back), 0);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].application, "Viewer");
}

}  // namespace

namespace {

// The install folder's Options files give what the built-in defaults give, in both editions.
TEST(ShippedOptions, TheInstallFoldersFilesHoldTheDefaults) {
    for (const char* edition : {"Lumira", "Tolmar"}) {
        TestSession t;
        Session* s = t.session();
        s->edition = edition;
        // Uses the files installed next to the built program, from the folder of the edition being
        // checked.
        s->installFolder = std::string(VEK_BIN_DIR) + "/../share/vek/" + edition;
        const OptionsKeyGroup* groups[] = {&OptionsEditorGroup(s), &OptionsDisplayColorsGroup(s),
                                           &OptionsFileListGroup(s), &OptionsGeneralGroup(s)};
        for (const OptionsKeyGroup* g : groups) {
            std::string path = OptionsFilePath(s, g->fileName);
            // Searching backwards from position 0 can match only at the start, so this asks
            // whether the path begins with the install folder. Without it, files that are absent
            // could go unnoticed, because the built-in defaults would give the same values.
            ASSERT_EQ(path.rfind(s->installFolder + "/Profiles/", 0), 0u) << path;
            // Returns one flag per table row telling whether the file had that keyword. The values
            // alone cannot show this, since a missing line gives the same default.
            std::vector<bool> seen = OptionsKeyFileRead(s, *g);
            for (size_t i = 0; i < g->rows.size(); ++i) {
                EXPECT_TRUE(seen[i]) << edition << " " << g->rows[i].keyword;
                EXPECT_EQ(VarGet(s, g->rows[i].variable), g->rows[i].defaultValue)
                    << edition << " " << g->rows[i].keyword;
            }
        }
        EXPECT_TRUE(t.Messages().empty());
    }
}

}  // namespace

namespace {

// Runs the combined start-up read in a session with no user's files and samples the groups:
// aliases, editor, filters, general settings and key maps. The session's edition is left alone,
// hence the Tolmar forms such as "Split H".
TEST(ShippedOptions, AFirstStartGivesEveryGroupItsDefaults) {
    TestSession t;
    Session* s = t.session();
    AliasList commands, profiles;
    OptionsReadAtStart(s, &commands, &profiles);
    EXPECT_EQ(AliasFind(s, &commands, "F")->actual, "FIND");
    EXPECT_TRUE(AliasListItems(&profiles).empty());
    EXPECT_EQ(VarGet(s, "ZEDIT.UNDO"), "TRUE");
    EXPECT_TRUE(s->undoOn);
    EXPECT_EQ(VarGet(s, "ZFILTERS.FILETYPE.1"), "*.cbl");
    EXPECT_EQ(VarGet(s, "ZMAXFILEHISTORY"), "16");
    EXPECT_EQ(VarGet(s, "ZPF02.MAP"), "Split H");
    EXPECT_EQ(VarGet(s, "ZCTRL.S"), "SAVE");
    EXPECT_TRUE(t.Messages().empty());
    // Nothing is written at start-up.
    EXPECT_TRUE(std::filesystem::is_empty(s->rwRoot + "/System/tester"));
}

}  // namespace
