// The Tolmar edition's small lists and their line commands: the RETRIEVE stack (RPCMD), the open
// tasks (TASKLIST), the saved window places (WINSAVED) with WINPOSSIZE, and XCMD.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit/line.h"
#include "core/edit/task.h"
#include "core/session/history.h"
#include "core/session/session.h"
#include "core/session/tasklist.h"
#include "core/session/var.h"
#include "core/session/winpos.h"
#include "panel/dialog_tasklist.h"
#include "panel/dialog_winpos.h"
#include "panel/fixedrows.h"
#include "platform/os/files.h"
#include "platform/ui/headless/headless.h"
#include "tests/panel/propsheet_fixture.h"

namespace {

// Walks the task's record chain from first to the null that ends it and keeps the DATA lines only,
// so a test compares the file's text and not records of other kinds. Each text is copied into its
// own string, so the result stays good when a later command changes the lines.
std::vector<std::string> ListData(const Task* t) {
    std::vector<std::string> v;
    for (LineRecord* l = t->first; l; l = l->next)
        if (l->kind == LineKind::DATA) v.emplace_back(LineView(l));
    return v;
}

// Reads slots 1 to kRetrieveEntries and skips the empty ones, so the size of the result is the
// number of commands held and its order is most recent first. After the fixture's three pushes it
// gives "find c", "change b z all", "locate 2".
std::vector<std::string> Retrieve(Session* s) {
    std::vector<std::string> v;
    for (int i = 1; i <= kRetrieveEntries; ++i)
        if (!SessionGetRetrieve(s, i).empty()) v.push_back(SessionGetRetrieve(s, i));
    return v;
}

// ---- RPCMD ----

class RpcmdList : public ListDialogScreen {
   protected:
    // The base SetUp comes first because s and ts are used right after it. The three commands are
    // pushed oldest first, so "find c" becomes entry 1. The list is opened last and the messages
    // are cleared, so each test starts with RPCMD on top and sees only the messages it causes
    // itself.
    void SetUp() override {
        ListDialogScreen::SetUp();
        Open({"a", "b", "c"});
        // Entry 1 is the most recent.
        for (const char* c : {"locate 2", "change b z all", "find c"}) RetrievePush(s, c);
        Command("RPCMD");
        ts.ClearMessages();
    }
};

TEST_F(RpcmdList, RowsAreTheRetrieveEntriesFromTheMostRecent) {
    ASSERT_EQ(TopName(), "RPCMD") << Screen();
    EXPECT_EQ(VarGet(s, "RPCMD.PCMDLIST.0"), "3");
    // RowOf gives 0 for text that is not on the screen, so first is checked before the
    // neighbouring rows are worked out from it.
    const int first = RowOf("find c");
    ASSERT_GT(first, 0) << Screen();
    EXPECT_EQ(RowOf("change b z all"), first + 1);
    EXPECT_EQ(RowOf("locate 2"), first + 2);
}

// Both removals come from one Enter. FramesNamed counts the frames of that name in the whole
// stack, so 1 means that the list was not shown a second time over its old copy.
TEST_F(RpcmdList, XBesideTwoRowsRemovesBothAndShowsTheListOnce) {
    LineCommands({{"find c", "x"}, {"change b z all", "x"}});
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(Retrieve(s), std::vector<std::string>{"locate 2"});
    EXPECT_EQ(TopName(), "RPCMD");
    EXPECT_EQ(FramesNamed("RPCMD"), 1);
    EXPECT_EQ(RowOf("find c"), 0) << Screen();
    EXPECT_GT(RowOf("locate 2"), 0) << Screen();
}

TEST_F(RpcmdList, EBesideRow2RunsThatCommandAsTyped) {
    LineCommands({{"change b z all", "e"}});
    EXPECT_EQ(FramesNamed("RPCMD"), 0);
    EXPECT_EQ(DisplayFrameTop(s)->kind, "task");
    EXPECT_EQ(ListData(T()), (std::vector<std::string>{"a", "z", "c"}));
    // Entered as if typed: it is the most recent command now.
    EXPECT_EQ(SessionGetRetrieve(s, 1), "change b z all");
}

TEST_F(RpcmdList, RAndSPutTheCommandIntoTheCommandFieldOnly) {
    for (const char* op : {"r", "s"}) {
        SCOPED_TRACE(op);
        // The list is already open on the first pass. The "r" closes it, so it has to be opened
        // again for "s".
        if (TopName() != "RPCMD") Command("RPCMD");
        LineCommands({{"change b z all", op}});
        EXPECT_EQ(DisplayFrameTop(s)->kind, "task");
        EXPECT_EQ(PanelGetCommandField(P()), "change b z all");
        EXPECT_EQ(ListData(T()), (std::vector<std::string>{"a", "b", "c"}));
        // Emptied so that the second pass can't succeed on the text left by the first, and so that
        // the next command starts from an empty field.
        PanelSetCommandField(P(), "");
    }
}

TEST_F(RpcmdList, RefusalsShowTheListOnceAndChangeNothing) {
    // A null row stands for Enter with no line command typed. The letter is typed as q but
    // reported as Q, so line commands are upper-cased before they are checked.
    ExpectRefusals(
        {{nullptr, "", "DLGRPCMD5:  Select a single entry before applying operation."},
         {"locate 2", "q", "DLGRPCMD10:  'Q' is not a valid line command for this list."}},
        "RPCMD");
    EXPECT_EQ(Retrieve(s).size(), 3u);
}

TEST_F(RpcmdList, XMarksWithAnEOrARefusalAreRemovedAndTheListShowsOnce) {
    // X above E: the marked command goes, nothing runs, the list stays.
    LineCommands({{"find c", "x"}, {"change b z all", "e"}});
    // Rows are taken from the top. The X removes "find c", and the E on the next row is then
    // dropped: its command stays in the stack, and the unchanged lines below show that it did not
    // run.
    EXPECT_EQ(Retrieve(s), (std::vector<std::string>{"change b z all", "locate 2"}));
    EXPECT_EQ(ListData(T()), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(TopName(), "RPCMD");
    EXPECT_EQ(FramesNamed("RPCMD"), 1);
    // X above a refused command: the same, with the refusal's message; an X below it is not
    // looked at.
    LineCommands({{"change b z all", "x"}, {"locate 2", "q"}});
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              "DLGRPCMD10:  'Q' is not a valid line command for this list."});
    // The X above took effect although the pass ended in a refusal, so of the two entries only the
    // refused row's command is left.
    EXPECT_EQ(Retrieve(s), std::vector<std::string>{"locate 2"});
    EXPECT_EQ(FramesNamed("RPCMD"), 1);
}

TEST_F(RpcmdList, RetrieveOpensTheListWhenTheHistoryOptionIsOn) {
    // Closes the list that SetUp opened. TopName is empty when no dialog is on top, which is the
    // state RETRIEVE has to start from here.
    Command("CANCEL");
    ASSERT_EQ(TopName(), "");
    VarSet(s, "ZRETRIEVEPCMDHISTORY", "TRUE");
    Command("RETRIEVE");
    EXPECT_EQ(TopName(), "RPCMD");
    Command("CANCEL");
    VarSet(s, "ZRETRIEVEPCMDHISTORY", "FALSE");
    Command("RETRIEVE");
    EXPECT_EQ(TopName(), "");
    // With the option off, RETRIEVE opens no list but puts an earlier command into the command
    // field. The test asks only that the field is filled, not which entry it holds.
    EXPECT_NE(PanelGetCommandField(P()), "");
}

// ---- TASKLIST ----

class TaskListPanel : public ListDialogScreen {};

TEST_F(TaskListPanel, OneTaskShowsNoList) {
    Open({"one"});
    Command("TASKLIST");
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              "DLGTASKLIST5:  Task list is displayed when there are two or more "
                              "Edit/Browse tasks,\ncurrent task count = 1."});
    EXPECT_EQ(FramesNamed("TASKLIST"), 0);
}

// The second argument is the width of the name column, followed by two blanks and the arrow. At
// width 8, "a.txt" (5 characters) gets 3 blanks of padding and then those 2. At width 32, the
// 44-character name is cut to its first 29 characters plus "...", which fills the column exactly.
TEST_F(TaskListPanel, RowsNameEachTaskAndCutLongNames) {
    const std::string a = Open({"a"}, "src/a.txt");
    const std::string longer = Open({"l"}, "src/" + std::string(40, 'n') + ".txt");
    EXPECT_EQ(TaskListRow(a, 8), "a.txt     --> " + a);
    EXPECT_EQ(TaskListRow(longer, 32), std::string(29, 'n') + "...  --> " + longer);
    Command("TASKLIST");
    ASSERT_EQ(TopName(), "TASKLIST") << Screen();
    EXPECT_EQ(VarGet(s, "TaskList.List.0"), "2");
    // The most recently opened first, every name padded to the longest shown.
    EXPECT_EQ(VarGet(s, "TaskList.List.1"), TaskListRow(longer, 32));
    EXPECT_EQ(VarGet(s, "TaskList.List.2"), TaskListRow(a, 32));
}

// The name holds an apostrophe, a semicolon and a blank, so a selection that handed the path on as
// plain command text could break it apart. The whole path has to arrive for the right task to be
// found.
TEST_F(TaskListPanel, SOnATaskWhosePathHoldsASemicolonMakesItCurrent) {
    const std::string odd = Open({"odd"}, "src/it's;a b.txt");
    Open({"two"}, "src/two.txt");
    Open({"three"}, "src/three.txt");
    // The odd file was opened first and two more followed, so it is not current yet and the S has
    // something to change.
    ASSERT_NE(T()->fileSpec, odd);
    Command("TASKLIST");
    ASSERT_EQ(TopName(), "TASKLIST") << Screen();
    LineCommands({{"it's;a", "s"}});
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(T()->fileSpec, odd);
    EXPECT_EQ(FramesNamed("TASKLIST"), 0);
    EXPECT_EQ(DisplayFrameTop(s)->kind, "task");
    // Still three: S switched to the task that was already open and did not open the file a second
    // time.
    EXPECT_EQ(TaskCount(s), 3);
}

TEST_F(TaskListPanel, SwapWithThreeTasksShowsTheList) {
    // Set before both swaps, so the number of tasks alone decides between swapping at once and
    // showing the list.
    VarSet(s, "ZWANTTASKLIST", "TRUE");
    Open({"1"}, "src/1.txt");
    Open({"2"}, "src/2.txt");
    Command("SWAP");
    EXPECT_EQ(TopName(), "");  // two tasks: swapped
    Open({"3"}, "src/3.txt");
    Command("SWAP");
    EXPECT_EQ(TopName(), "TASKLIST");
}

TEST_F(TaskListPanel, OtherCommandsAndRowsWithoutAFileAreRefusedOnTheirRow) {
    for (int i = 0; i < 3; ++i) Open({"x"}, "src/t" + std::to_string(i) + ".txt");
    Command("TASKLIST");
    ASSERT_EQ(TopName(), "TASKLIST");
    const Task* current = T();
    ExpectRefusals({{"t1.txt", "x",
                     "DLGTASKLIST10:  'X' not supported in this list, use File List for full line "
                     "command set"}},
                   "TASKLIST");
    // A line command field holds one character: longer commands come from a macro's variables.
    struct Case {
        // Text to put into list row 3 before the command is applied, or null to keep the row that
        // the list built.
        const char* row;
        const char* command;
        const char* message;
    };
    for (const Case& c :
         {Case{nullptr, "SS",
               "DLGTASKLIST10:  'SS' not supported in this list, use File List "
               "for full line command set"},
          Case{"no file here", "S", "DLGTASKLIST15:  No file name on 'no file here'"}}) {
        SCOPED_TRACE(c.message);
        ts.ClearMessages();
        if (c.row) VarSet(s, "TaskList.List.3", c.row);
        // Sets the line command of row 3 directly, and PanelTaskListApply then handles it without
        // any typing on the screen.
        VarSet(s, "ZLISTLCMD.3", c.command);
        PanelTaskListApply(s);
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(TopName(), "TASKLIST");
        // The refused row is scrolled to the top. The value counts the rows above it, so row 3
        // gives 2.
        EXPECT_EQ(VarGet(s, "TASKLIST.LIST.TOP"), "2");  // the row on top
    }
    // Compares the task pointers: none of the refused commands made another task current.
    EXPECT_EQ(T(), current);
}

// ---- WINSAVED, WINPOSSIZE, XCMD ----

struct Placement {
    int x, y, w, h;
    bool normal;
    // Lets gtest compare whole placements, so a difference in any one of the five values counts.
    bool operator==(const Placement&) const = default;
};
// Records each placeWindow call in order. It lives outside the fixture because the backend's
// lambdas capture nothing and so can't reach a member. SetUp empties it, or calls from an earlier
// test would be counted.
std::vector<Placement> g_placed;

class WindowLists : public ListDialogScreen {
   protected:
    // A copy of the headless backend in which SetUp replaces two functions, so the shared one
    // stays unchanged. It is a member because UiBackendSet is given its address, which has to stay
    // good for the whole test.
    UiBackend ui = *HeadlessBackend();
    void SetUp() override {
        ListDialogScreen::SetUp();
        g_placed.clear();
        // A fixed work area makes the placements independent of the machine that runs the test.
        ui.windowMetrics = [](UiWindowMetrics* m) {
            m->workWidth = 1024;
            m->workHeight = 738;
        };
        ui.placeWindow = [](int x, int y, int w, int h, bool normal) {
            g_placed.push_back({x, y, w, h, normal});
        };
        UiBackendSet(&ui);
        VarSet(s, "ZPATH.WINSAVED", UserFolderPath(s, "System"));
        Open({"x"});
        // This file stands for the running window state. It exists in every test of this fixture
        // but must not appear as a row of the list.
        SavedWindowWrite(s, "current", {1, 2, 80, 24, false});
    }
    void TearDown() override {
        // The shared backend is put back before the fixture goes away, because the address set in
        // SetUp would otherwise point to a destroyed member.
        UiBackendSet(HeadlessBackend());
        ListDialogScreen::TearDown();
    }
    std::string Saved(const std::string& name) { return SavedWindowPath(s, name); }
};

TEST_F(WindowLists, OnlyTheRunningStateSavedShowsNoList) {
    Command("DIALOG WINSAVED");
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              "DLGWINSAVED05:  No saved windows found.\n\nUse primary command  "
                              "'WINDOWSAVE  name'  to save window position and size."});
    EXPECT_EQ(FramesNamed("WINSAVED"), 0);
    EXPECT_EQ(DisplayFrameTop(s)->kind, "task");
}

TEST_F(WindowLists, RowsAreTheSavedNamesUpperCased) {
    SavedWindowWrite(s, "Left", {});
    // WriteFile takes a path relative to the test root, so the root and the slash after it are cut
    // off the full folder path. The prefix and the extension match in either case, and both are
    // dropped: "vekmy win.POS" gives "MY WIN". "other.pos" lacks the prefix and is skipped.
    ts.WriteFile(UserFolderPath(s, "System").substr(ts.root().size() + 1) + "/vekmy win.POS", "");
    ts.WriteFile(UserFolderPath(s, "System").substr(ts.root().size() + 1) + "/other.pos", "");
    EXPECT_EQ(SavedWindowNames(s), (std::vector<std::string>{"LEFT", "MY WIN"}));
}

// With its last row gone the list closes instead of showing itself empty, and it does so without
// the message about no saved windows. The "current" file has to survive.
TEST_F(WindowLists, DBesideTheOnlyRowDeletesItsFileAndCloses) {
    SavedWindowWrite(s, "mywin", {});
    Command("DIALOG WINSAVED");
    ASSERT_EQ(TopName(), "WINSAVED") << Screen();
    LineCommands({{"MYWIN", "d"}});
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_FALSE(OsExists(Saved("mywin")));
    EXPECT_TRUE(OsExists(Saved("current")));
    EXPECT_EQ(FramesNamed("WINSAVED"), 0);
    EXPECT_EQ(DisplayFrameTop(s)->kind, "task");
}

TEST_F(WindowLists, DBesideOneOfSeveralShowsTheListOnceWithoutIt) {
    for (const char* n : {"one", "two", "three"}) SavedWindowWrite(s, n, {});
    Command("DIALOG WINSAVED");
    LineCommands({{"ONE", "d"}, {"THREE", "d"}});
    EXPECT_FALSE(OsExists(Saved("one")));
    EXPECT_FALSE(OsExists(Saved("three")));
    EXPECT_EQ(TopName(), "WINSAVED");
    EXPECT_EQ(FramesNamed("WINSAVED"), 1);
    EXPECT_EQ(VarGet(s, "WinSaved.List.0"), "1");
    EXPECT_EQ(RowOf("ONE"), 0);
    EXPECT_GT(RowOf("TWO"), 0);
}

TEST_F(WindowLists, SAppliesTheSavedPlaceEvenWithABlankInItsName) {
    // Two names that share their first word, with different places: 7,9 for "my win" and 100,100
    // for "my". If the name were cut at its blank, S would apply the wrong one.
    ts.WriteFile(UserFolderPath(s, "System").substr(ts.root().size() + 1) + "/VEKmy win.pos",
                 "X_POS=7\nY_POS=9\nX_EXTENT=80\nY_EXTENT=24\nMAXIMIZED=FALSE");
    SavedWindowWrite(s, "my", {100, 100, 80, 24, false});
    Command("DIALOG WINSAVED");
    LineCommands({{"MY WIN", "s"}});
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    ASSERT_EQ(g_placed.size(), 1u);
    EXPECT_EQ(FramesNamed("WINSAVED"), 0);
    // The place saved as "my win", not the one of "my".
    WindowNameRestore(s, "my win");
    WindowNameRestore(s, "my");
    ASSERT_EQ(g_placed.size(), 3u);
    // Entry 0 came from the S in the list, entry 1 from restoring "my win" by name and entry 2
    // from restoring "my". The first two have to agree and the third has to differ.
    EXPECT_EQ(g_placed[0], g_placed[1]);
    EXPECT_NE(g_placed[0], g_placed[2]);
    // Another line command is refused on its row.
    Command("DIALOG WINSAVED");
    ts.ClearMessages();
    LineCommands({{"MY", "q"}});
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              "DLGWINSAVED10:  'Q' line command not supported in this list."});
    EXPECT_EQ(TopName(), "WINSAVED");
    EXPECT_TRUE(OsExists(Saved("my")));
}

// Enter on the unchanged panel must place the window just as the typed WINDOW command with four
// AsIs values does. The test compares the two placements and expects no particular numbers.
TEST_F(WindowLists, WinPosSizeRunsWindowWithTheValuesAsTyped) {
    Command("DIALOG WINPOSSIZE");
    ASSERT_EQ(TopName(), "WINPOSSIZE") << Screen();
    for (const char* f : {"SizeH", "SizeV", "PositionH", "PositionV"})
        EXPECT_EQ(VarGet(s, std::string("WinPosSize.") + f), "AsIs");
    Command("");
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(FramesNamed("WINPOSSIZE"), 0);
    ASSERT_EQ(g_placed.size(), 1u);
    const Placement placed = g_placed[0];
    // Emptied so that the one entry expected next can only come from the typed command.
    g_placed.clear();
    Command("WINDOW HSIZE AsIs VSIZE AsIs HPOS AsIs VPOS AsIs");
    ASSERT_EQ(g_placed.size(), 1u);
    EXPECT_EQ(g_placed[0], placed);
}

TEST_F(WindowLists, XcmdNeedsACommandAndRunsIt) {
    // Set to the opposite of what the panel is expected to show, so the TRUE found below proves
    // that opening the panel sets its own starting value.
    VarSet(s, "Xcmd.Stop", "FALSE");
    // SYSTEM without a command opens the panel.
    Command("SYSTEM");
    ASSERT_EQ(TopName(), "XCMD") << Screen();
    EXPECT_EQ(VarGet(s, "Xcmd.Interpret"), "TRUE");
    EXPECT_EQ(VarGet(s, "Xcmd.Stop"), "TRUE");
    EXPECT_EQ(VarGet(s, "Xcmd.Batch"), "FALSE");
    ExpectRefusals({{nullptr, "", "DLGXCMD5:  COMMAND must be specified."}}, "XCMD");
    // Through the shell, not paused.
    const std::string made = ts.root() + "/made by xcmd";
    // The path holds blanks, so it is quoted to reach touch as one argument. The file is looked
    // for right after Enter, so the command has to be finished by then.
    TypeAfter("Command:", "touch '" + made + "'");
    TypeAfter("Stop:", "FALSE");
    ts.ClearMessages();
    Command("");
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_TRUE(OsExists(made));
    EXPECT_EQ(FramesNamed("XCMD"), 0);
}

}  // namespace
