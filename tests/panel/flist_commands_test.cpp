// The primary commands typed on a panel file list: DOWN and UP by their amounts, RESET and RESET X,
// TOGGLESHOW and TOGGLEOPENWITH, SETEOR over the listed files, REFRESH, the path shift of LEFT and
// RIGHT and the title CHANGE appends, as the user sees them on the screen.
#include "panel/flist_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit/task.h"
#include "core/files/dirlist.h"
#include "core/files/flist.h"
#include "core/session/command.h"
#include "core/session/tasklist.h"
#include "core/session/var.h"
#include "panel/fieldedit.h"
#include "panel/flist.h"
#include "platform/os/files.h"
#include "tests/panel/flist_fixture.h"
#include "tests/support/tolmar_fixture.h"

namespace {

// Runs primary commands against a list of real files in the test's own folder and checks the
// outcome in four places: the list state, the painted rows, the messages and the disk. SetUp opens
// a list over two folders and three files; a test that needs other content opens a further list on
// top, and the helpers then follow the new one. Line commands are typed into a row first and take
// effect at the next Enter, which is Command(""), while Run hands a primary command straight to
// its handler. Scroll tests set topRow directly and repaint, so that the rows match before the
// command runs.
class PanelFlistCommandTest : public TolmarScreen {
   protected:
    void SetUp() override {
        TolmarScreen::SetUp();
        PanelOptionsFileListRead(s);
        VarSet(s, "ZSCROLLBAR.V", "FALSE");
        // The two nested names exist only to create the folders d1 and d2. Counts such as Files(3)
        // and Dirs(2) in the tests rest on this set.
        for (const char* name : {"d1/x.txt", "d2/y.txt", "a.txt", "b.txt", "c.txt"})
            ts.WriteFile(std::string("fl/") + name, "line\n");
        folder = ts.root() + "/fl";
        List(folder);
    }
    // A test may have opened several lists, so the loop pops until none is left. It runs before
    // the base TearDown because both calls still need the session.
    void TearDown() override {
        while (FlistWindow* list = FlistPop(s)) FlistRelease(s, list);
        TolmarScreen::TearDown();
    }
    // The messages of opening the list are dropped, so a test can compare Messages() with exactly
    // what its own command said. A failed ASSERT leaves only this helper; the test itself goes on.
    void List(const std::string& path) {
        ASSERT_EQ(PanelFlistCreate(s, path, "*.*"), 0);
        ts.ClearMessages();
    }
    // A list of n files f100, f101, ... in a folder of their own.
    void ManyFiles(int n) {
        // Counting from 100 keeps all names at four characters, so text order is also number
        // order: 60 files are f100 to f159.
        for (int i = 0; i < n; ++i) ts.WriteFile("many/f" + std::to_string(100 + i), "");
        List(ts.root() + "/many");
    }
    // Pf and L ask the session at each call instead of keeping a pointer, so they stay right after
    // List has put another list on top.
    PanelFlist* Pf() { return PanelFlistCurrent(s); }
    FlistWindow* L() { return FlistCurrent(s); }
    void Run(const std::string& command) { PrimaryCommandRun(s, command); }
    // The name shown on list row n (0-based), "" for a marker or no row.
    std::string NameOnRow(int n) {
        DirEntry* e = PanelFlistRowEntry(s, n);
        return e && !e->isMarker ? e->name : "";
    }
    // The screen row that shows name, or 0.
    int RowOf(const std::string& name) {
        // Searches just the rows now in view and turns the 0-based list row into a screen row by
        // adding firstListRow.
        for (int n = 0; n < static_cast<int>(Pf()->rows.size()); ++n)
            if (NameOnRow(n) == name) return Pf()->firstListRow + n;
        return 0;
    }
    // False means not on the screen: an entry that is excluded, filtered out or merely scrolled
    // away gives the same answer as one that does not exist.
    bool Listed(const std::string& name) { return RowOf(name) != 0; }
    std::string Status() { return Row(24); }
    std::string OptionsFile() {
        return ts.ReadFile(ts.root() + "/rw/System/tester/OptionsFileList.txt");
    }
    std::string folder;
};

}  // namespace

TEST_F(PanelFlistCommandTest, DownAndUpScrollByTheirAmountWithinTheList) {
    ManyFiles(60);
    const int rows = Pf()->listRows;
    // With at least 7 rows a scroll by 5 is shorter than a page, so DOWN 5 cannot pass by
    // scrolling a page instead.
    ASSERT_GT(rows, 6);
    struct Case {
        const char* command;
        const char* vscroll;
        int topBefore;
        int topAfter;
    };
    const int count = L()->rowCount;
    // An amount typed with the command wins over ZFLOPTION.VSCROLL, which counts only when none is
    // typed: DOWN 3 under PAGE goes from 4 to 7. Half a page rounds down, so with 21 rows UP by
    // HALF from 21 moves 10 and ends at 11. Scrolling stops at 0 and at rowCount, so the last
    // position lies past the last row index.
    const std::vector<Case> cases = {
        {"DOWN", "HALF", 0, rows / 2},
        {"DOWN", "PAGE", 0, rows},
        {"DOWN", "5", 0, 5},
        {"DOWN 3", "PAGE", 4, 7},
        {"down h", "PAGE", 0, rows / 2},
        {"DOWN CURSOR", "PAGE", 0, rows},  // the cursor is on the command line: a page
        {"UP 2", "PAGE", 5, 3},
        {"UP 100", "PAGE", 5, 0},
        {"UP", "HALF", rows, rows - rows / 2},
        {"DOWN 100000", "PAGE", 0, count},
        {"UP 0", "PAGE", 3, 2},  // at least one row
    };
    for (const Case& c : cases) {
        VarSet(s, "ZFLOPTION.VSCROLL", c.vscroll);
        L()->topRow = c.topBefore;
        PanelFlistPaint(s);
        // DOWN CURSOR depends on where the cursor stands, so each case starts with it on the
        // command line.
        PanelCursorToCommandField(P());
        Run(c.command);
        EXPECT_EQ(L()->topRow, c.topAfter) << c.command << " " << c.vscroll;
        EXPECT_TRUE(Messages().empty()) << c.command << ": " << ts.LastMessage();
    }
    // MAX and its short form M go to the ends whatever VSCROLL says; the marker rows on the screen
    // prove that the end was reached.
    VarSet(s, "ZFLOPTION.VSCROLL", "PAGE");
    L()->topRow = 4;
    Run("DOWN MAX");
    EXPECT_NE(Screen().find(" Bottom of List "), std::string::npos);
    Run("UP M");
    EXPECT_EQ(L()->topRow, 0);
    EXPECT_NE(Screen().find(" Top of List "), std::string::npos);
}

TEST_F(PanelFlistCommandTest, DownAndUpRefuseAnyOtherAmountAndChangeNothing) {
    ManyFiles(40);
    L()->topRow = 2;
    PanelFlistPaint(s);
    Run("DOWN X");
    EXPECT_EQ(Messages(), std::vector<std::string>{"PCMDFLST30:  DOWN, invalid parameter 'X'."});
    // UP reports under its own message number and repeats the operand as typed, in lower case.
    Run("UP zap");
    EXPECT_EQ(ts.LastMessage(), "PCMDFLST260:  UP, invalid parameter 'zap'.");
    EXPECT_EQ(L()->topRow, 2);
    ts.ClearMessages();
    // Without an operand the amount comes from the variable, so a bad value there is refused with
    // the same message as a typed one.
    VarSet(s, "ZFLOPTION.VSCROLL", "Quarter");
    Run("DOWN");
    EXPECT_EQ(ts.LastMessage(), "PCMDFLST30:  DOWN, invalid parameter 'Quarter'.");
    EXPECT_EQ(L()->topRow, 2);
}

TEST_F(PanelFlistCommandTest, CursorScrollingBringsTheCursorRowToTheTopOrTheBottom) {
    ManyFiles(60);
    const int rows = Pf()->listRows;
    L()->topRow = 10;
    PanelFlistPaint(s);
    // The name is taken before the scroll, because afterwards the same row number shows another
    // entry.
    const std::string fourth = NameOnRow(4);
    PanelSetCursor(P(), Pf()->firstListRow + 4, 2);
    Run("DOWN C");
    EXPECT_EQ(NameOnRow(0), fourth);
    EXPECT_LT(P()->cursorRow, Pf()->firstListRow);  // back on the command line

    // Row 3 has to travel down to row rows - 1, which scrolls up by rows - 4. Starting at 40
    // leaves room for that, so the stop at 0 does not interfere.
    L()->topRow = 40;
    PanelFlistPaint(s);
    const std::string third = NameOnRow(3);
    PanelSetCursor(P(), Pf()->firstListRow + 3, 2);
    Run("UP CSR");
    EXPECT_EQ(NameOnRow(rows - 1), third);
}

TEST_F(PanelFlistCommandTest, LineCommandsTypedBeforeAScrollAreKeptByTheirEntries) {
    ManyFiles(60);
    // The command is typed in lower case and shown as T. It must belong to the entry, not to the
    // screen row, or scrolling would lose it or hand it to another file.
    ASSERT_TRUE(FlistRowLcmdType(s, "f101", "t"));
    Run("DOWN");
    EXPECT_FALSE(Listed("f101"));
    Run("UP");
    ASSERT_TRUE(Listed("f101"));
    EXPECT_EQ(Cells(RowOf("f101"), 2, 2), "T ") << Screen();
    // Enter runs what was typed before the scroll.
    Command("");
    EXPECT_EQ(PanelFlistEntryFind(s, ts.root() + "/many/f101")->action, DIRACT_TOUCH);
}

TEST_F(PanelFlistCommandTest, ResetXShowsExcludedEntriesAndEveryResetClearsLineCommands) {
    ASSERT_TRUE(FlistRowLcmdType(s, "b.txt", "X"));
    Command("");
    ASSERT_FALSE(Listed("b.txt"));
    // Counted while b.txt is excluded, so RESET X has to bring it to exactly one more.
    const int files = L()->filesShown;
    ASSERT_TRUE(FlistRowLcmdType(s, "c.txt", "E"));
    Run("RESET Y");
    EXPECT_EQ(Messages(), std::vector<std::string>{"PCMDFLST205:  RESET, unknown parameter 'Y'"});
    // The first operand is valid, yet the bad second one refuses the whole command: b.txt stays
    // excluded and the E on c.txt stays typed.
    Run("RESET x z");
    EXPECT_EQ(ts.LastMessage(), "PCMDFLST205:  RESET, unknown parameter 'z'");
    EXPECT_FALSE(Listed("b.txt"));
    EXPECT_EQ(Cells(RowOf("c.txt"), 2, 1), "E");

    // Plain RESET clears the typed line commands but leaves excluded entries hidden.
    Run("RESET");
    EXPECT_FALSE(Listed("b.txt"));
    EXPECT_EQ(Cells(RowOf("c.txt"), 2, 2), "  ");

    ASSERT_TRUE(FlistRowLcmdType(s, "c.txt", "E"));
    Run("RESET X");
    EXPECT_TRUE(Listed("b.txt"));
    EXPECT_EQ(L()->filesShown, files + 1);
    EXPECT_EQ(Cells(RowOf("c.txt"), 2, 2), "  ");
    EXPECT_NE(Status().find("Files(3)"), std::string::npos) << Status();
}

TEST_F(PanelFlistCommandTest, ToggleShowGoesRoundThreeStatesAndKeepsTheLastInTheOptionsFile) {
    struct Step {
        const char* status;
        bool dirs;
        bool files;
        const char* file;
    };
    // The list starts with both kinds shown, so the first toggle gives FileOnly and the third
    // comes back to the start.
    const std::vector<Step> steps = {
        {"Show(FileOnly)", false, true, "ShowFiles TRUE\nShowDirs FALSE\n"},
        {"Show(DirOnly)", true, false, "ShowFiles FALSE\nShowDirs TRUE\n"},
        {"Show(Dir+File)", true, true, "ShowFiles TRUE\nShowDirs TRUE\n"},
    };
    for (const Step& step : steps) {
        // Moved off the top before each toggle; otherwise the check for topRow 0 would pass even
        // if the command left the position alone.
        L()->topRow = 1;
        Run("TOGGLESHOW");
        EXPECT_NE(Status().find(step.status), std::string::npos) << Status();
        EXPECT_EQ(Listed("d1"), step.dirs) << step.status << "\n" << Screen();
        EXPECT_EQ(Listed("a.txt"), step.files) << step.status;
        EXPECT_EQ(L()->topRow, 0);
        EXPECT_NE(OptionsFile().find(step.file), std::string::npos) << OptionsFile();
    }
}

TEST_F(PanelFlistCommandTest, ToggleShowReadsAKindTheListWasOpenedWithout) {
    // Set before the list is opened, so the listing holds no folders at all. The toggle to DirOnly
    // cannot just unhide them; it has to read the folder again.
    VarSet(s, "ZFLOPTION.SHOW.DIRS", "FALSE");
    List(folder);
    ASSERT_FALSE(Listed("d1"));
    Run("TOGGLESHOW");  // FileOnly -> DirOnly
    EXPECT_TRUE(Listed("d1")) << Screen();
    EXPECT_TRUE(Listed("d2"));
    EXPECT_FALSE(Listed("a.txt"));
    EXPECT_NE(Status().find("Dirs(2)"), std::string::npos) << Status();
}

TEST_F(PanelFlistCommandTest, ToggleOpenWithTurnsTheModeAndSOpensByIt) {
    VarSet(s, "ZFLOPTION.OPENWITH", "Edit");
    List(folder);
    const std::vector<std::pair<const char*, const char*>> turns = {
        {"View", "Mode(View)"}, {"Browse", "Mode(Browse)"}, {"Edit", "Mode(Edit)"}};
    for (const auto& [value, status] : turns) {
        Run("TOGGLEOPENWITH");
        EXPECT_EQ(VarGet(s, "ZFLOPTION.OPENWITH"), value);
        EXPECT_NE(Status().find(status), std::string::npos) << Status();
    }
    // The loop ended on Edit, so this fourth turn gives View, and the line command s must then
    // open the task in mode 'V'.
    Run("TOGGLEOPENWITH");
    ASSERT_TRUE(FlistRowLcmdType(s, "a.txt", "s"));
    Command("");
    ASSERT_EQ(TaskCount(s), 1);
    EXPECT_EQ(s->currentTask->mode, 'V');
}

TEST_F(PanelFlistCommandTest, SeteorAsksThenMarksEachFileItChanged) {
    const std::string question = "OK to change 'EndOfRecord' type for ALL files in this File List?";
    ts.WriteFile("fl/a.txt", "one\r\ntwo\r\n");
    // The question itself is recorded as a message, so after NO it is the only one and the file
    // keeps its CR LF line ends.
    ts.SetAnswers("NO");
    Run("SETEOR LF");
    EXPECT_EQ(ts.ReadFile(folder + "/a.txt"), "one\r\ntwo\r\n");
    EXPECT_EQ(Messages(), std::vector<std::string>{question});

    ts.SetAnswers("YES");
    Run("SETEOR LF");
    EXPECT_EQ(ts.LastMessage(),
              "PCMDFLST110:  Files changed by SETEOR are indicated by 'SetEOR' in 'Action' field.");
    EXPECT_EQ(ts.ReadFile(folder + "/a.txt"), "one\ntwo\n");
    EXPECT_NE(Row(RowOf("a.txt")).find("SetEOR"), std::string::npos) << Screen();
    EXPECT_EQ(VarGet(s, "ZSUPPRESSIANDX"), "FALSE");
}

TEST_F(PanelFlistCommandTest, SeteorOnAListWithoutFilesSaysNoneQualified) {
    Run("TOGGLESHOW");
    Run("TOGGLESHOW");  // DirOnly: the files are not shown, so none is changed
    ts.ClearMessages();
    ts.SetAnswers("YES");
    Run("SETEOR LF");
    EXPECT_EQ(ts.LastMessage(),
              "PCMDFLST105:  No files in this list qualified for change by SETEOR.");
    EXPECT_EQ(ts.ReadFile(folder + "/a.txt"), "line\n");

    // The folder holds only sub, and z.txt lies one level too deep to be listed.
    ts.WriteFile("empty/sub/z.txt", "");
    // The third toggle leads back to Dir+File, so this time no file qualifies because there is
    // none, not because files are hidden.
    Run("TOGGLESHOW");
    List(ts.root() + "/empty");
    ts.SetAnswers("YES");
    Run("SETEOR LF");
    EXPECT_EQ(ts.LastMessage(),
              "PCMDFLST105:  No files in this list qualified for change by SETEOR.");
}

TEST_F(PanelFlistCommandTest, RefreshReadsTheDiskAgainFromTheTop) {
    ASSERT_TRUE(FlistRowLcmdType(s, "b.txt", "X"));
    Command("");
    ts.WriteFile("fl/new.txt", "");
    // One file added, one removed and one excluded: the count of 3 is a.txt, b.txt and new.txt,
    // which needs all three handled.
    OsRemoveFile(folder + "/c.txt");
    L()->topRow = 1;
    Run("REFRESH");
    EXPECT_EQ(L()->topRow, 0);
    EXPECT_TRUE(Listed("new.txt")) << Screen();
    EXPECT_FALSE(Listed("c.txt"));
    EXPECT_TRUE(Listed("b.txt"));  // read again, no longer excluded
    EXPECT_NE(Status().find("Files(3)"), std::string::npos) << Status();
}

TEST_F(PanelFlistCommandTest, LeftAndRightShiftOnlyTheFolderColumnOfAMultiPathList) {
    ts.WriteFile("other/o.txt", "");
    // Element 0 holds the number of paths, and the paths follow from element 1.
    VarSet(s, "ZMULT.PATH.0", "2");
    VarSet(s, "ZMULT.PATH.1", folder);
    VarSet(s, "ZMULT.PATH.2", ts.root() + "/other");
    PanelResize(s, 200, 24);  // room for the whole folder
    List("ZMULTILIST");
    const std::string full = ts.root() + "/other";
    ASSERT_NE(Row(RowOf("o.txt")).find(full), std::string::npos) << Screen();
    // The shift cuts characters from the front of the folder and puts three dots in their place.
    // RIGHT 4 shows the path from its fifth character, and RIGHT without an amount adds 8, giving
    // 12 in all. The path must be at least 12 characters long, or substr throws.
    Run("RIGHT 4");
    EXPECT_NE(Row(RowOf("o.txt")).find("..." + full.substr(4)), std::string::npos) << Screen();
    Run("RIGHT");
    EXPECT_NE(Row(RowOf("o.txt")).find("..." + full.substr(12)), std::string::npos) << Screen();
    Run("LEFT 100");
    EXPECT_EQ(L()->leftCol, 0);
    EXPECT_NE(Row(RowOf("o.txt")).find("  " + full), std::string::npos) << Screen();
}

TEST_F(PanelFlistCommandTest, ChangeOverAllFilesNamesItselfAfterTheTitle) {
    // b.txt no longer contains the word, so CHANGE finds nothing in it and drops it from the list,
    // while a.txt is changed on disk and stays.
    ts.WriteFile("fl/b.txt", "other\n");
    ts.SetAnswers("YES");
    Run("CHANGE line text");
    EXPECT_NE(Row(P()->firstBodyRow + 1).find("*.*  CHANGE  line text"), std::string::npos)
        << Screen();
    EXPECT_TRUE(Listed("a.txt"));
    EXPECT_FALSE(Listed("b.txt"));
    EXPECT_NE(Status().find("Lock(ON)"), std::string::npos) << Status();
    EXPECT_EQ(ts.ReadFile(folder + "/a.txt"), "text\n");
}
