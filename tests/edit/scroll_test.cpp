// Scrolling: UP, DOWN, LEFT and RIGHT with their amounts through their command handlers, the
// one-line steps, HEX groups and the drag scrolling, checked by the rows, the cursor and messages.
#include "core/session/frame.h"
#include "core/session/frontend.h"
#include "core/session/var.h"
#include "tests/support/char_fixture.h"

namespace {

class ScrollTest : public CharTest {
   protected:
    // 100 lines on 30 rows, "line 40" on top, the cursor on row 20 in the data window.
    void Page() {
        Make(Numbered(100), 30);
        TaskSetTopLine(task, DataLine(40));
        At(59, 3);
        ASSERT_EQ(RowNow(), 20);
    }
    // 50 lines in HEX view on 20 rows (5 groups of a line and its hex rows), "line 20" on top.
    void HexPage() {
        Make(Numbered(50), 20);
        task->hexView = true;
        ASSERT_EQ(TaskHexRowsBuild(task), 0);
        TaskSetTopLine(task, DataLine(20));
    }
};

TEST_F(ScrollTest, UpByANumberKeepsTheCursorOnItsLine) {
    Page();
    EXPECT_EQ(EditCmdUp(s(), task, "5"), 0);
    EXPECT_EQ(Row(1), "line 35");
    EXPECT_EQ(RowNow(), 25);
    EXPECT_EQ(LineNow(), 59);
    EXPECT_TRUE(task->cursorMoved);
    Page();
    EXPECT_EQ(EditCmdUp(s(), task, "15"), 0);
    EXPECT_EQ(Row(1), "line 25");
    EXPECT_EQ(RowNow(), 0);
    // Typed on the command line: the cursor stays there.
    Page();
    CursorToCommandLine(task);
    EXPECT_EQ(EditCmdUp(s(), task, "1"), 0);
    EXPECT_EQ(Row(1), "line 39");
    EXPECT_EQ(RowNow(), 0);
}

TEST_F(ScrollTest, InvalidAmounts) {
    struct Case {
        int (*cmd)(Session*, Task*, std::string_view);
        const char* id;
    } cases[] = {{EditCmdUp, "PAGE5"},
                 {EditCmdDown, "PAGE10"},
                 {EditCmdLeft, "PAGE15"},
                 {EditCmdRight, "PAGE20"}};
    for (const Case& c : cases) {
        Page();
        task->horzOffset = 5;
        ts.ClearMessages();
        EXPECT_EQ(c.cmd(s(), task, "Q"), -1);
        EXPECT_EQ(ts.LastMessage(), std::string(c.id) + ":  Invalid scroll amount Q");
        EXPECT_EQ(Row(1), "line 40");
        EXPECT_EQ(task->horzOffset, 5);
    }
    // Without an operand the mode variable counts, and is named when it is wrong.
    Page();
    VarSet(s(), "ZEDIT.SCROLL.V.MODE", "ZZ");
    EXPECT_EQ(EditCmdUp(s(), task, ""), -1);
    EXPECT_EQ(ts.LastMessage(), "PAGE5:  Invalid scroll amount ZZ");
    VarSet(s(), "ZEDIT.SCROLL.V.MODE", "half");
    EXPECT_EQ(EditCmdDown(s(), task, ""), 0);
    EXPECT_EQ(Row(1), "line 55");
}

TEST_F(ScrollTest, WordAmounts) {
    struct Case {
        int (*cmd)(Session*, Task*, std::string_view);
        const char* amount;
        const char* top;
        int row;  // the cursor's row afterwards
    } cases[] = {
        {EditCmdUp, "PAGE", "line 10", 0},          {EditCmdUp, "p", "line 10", 0},
        {EditCmdUp, "DATA", "line 11", 30},         {EditCmdUp, "HALF", "line 25", 0},
        {EditCmdUp, "CSR", "line 30", 30},          {EditCmdUp, "cursor", "line 30", 30},
        {EditCmdUp, "M", "*** Top of File ***", 0}, {EditCmdUp, "MAX", "*** Top of File ***", 0},
        {EditCmdDown, "PAGE", "line 70", 0},        {EditCmdDown, "DATA", "line 69", 1},
        {EditCmdDown, "HALF", "line 55", 5},        {EditCmdDown, "10", "line 50", 10},
        {EditCmdDown, "CSR", "line 59", 1},
    };
    for (const Case& c : cases) {
        Page();
        EXPECT_EQ(c.cmd(s(), task, c.amount), 0) << c.amount;
        EXPECT_EQ(Row(1), c.top) << c.amount;
        EXPECT_EQ(RowNow(), c.row) << c.amount;
    }
}

TEST_F(ScrollTest, EndsOfTheFile) {
    Make(Numbered(100), 30);
    EXPECT_EQ(EditCmdUp(s(), task, "5"), 0);  // the Top of File line on top: nothing
    EXPECT_EQ(Row(1), "*** Top of File ***");
    EXPECT_EQ(EditCmdDown(s(), task, "MAX"), 0);  // the last page
    EXPECT_EQ(Rows().back(), "*** Bottom of File ***");
    EXPECT_EQ(Rows().size(), 30u);
    EXPECT_EQ(Row(1), "line 72");
    // Paging brings the Bottom of File line to row 1 and no further.
    for (int i = 0; i < 3; ++i) EditCmdDown(s(), task, "PAGE");
    EXPECT_EQ(Row(1), "*** Bottom of File ***");
    EXPECT_EQ(EditCmdDown(s(), task, "PAGE"), 0);
    EXPECT_EQ(Row(1), "*** Bottom of File ***");
}

TEST_F(ScrollTest, CsrFromTheCommandLinePages) {
    Page();
    CursorToCommandLine(task);
    EXPECT_EQ(EditCmdDown(s(), task, "CSR"), 0);
    EXPECT_EQ(Row(1), "line 70");
    EXPECT_EQ(EditCmdUp(s(), task, "CSR"), 0);
    EXPECT_EQ(Row(1), "line 40");
}

TEST_F(ScrollTest, HexViewScrollsWholeGroups) {
    HexPage();
    task->focusArea = 3;
    EXPECT_EQ(EditCmdUp(s(), task, "6"), 0);
    EXPECT_EQ(Row(1), "line 19");  // 4 rows: one line and its hex rows
    EXPECT_EQ(EditCmdUp(s(), task, "3"), 0);
    EXPECT_EQ(Row(1), "line 19");
    EXPECT_EQ(EditCmdDown(s(), task, "DATA"), 0);
    EXPECT_EQ(Row(1), "line 23");  // 16 rows: a page less one group
    EXPECT_EQ(EditCmdDown(s(), task, "1"), 0);
    EXPECT_EQ(Row(1), "line 23");
}

TEST_F(ScrollTest, OneLineStepsMoveHexGroupsWhole) {
    HexPage();
    ScrollLineUp(task, false);
    EXPECT_EQ(Row(1), "line 19");
    ScrollLineDown(task, false);
    ScrollLineDown(task, false);
    EXPECT_EQ(Row(1), "line 21");
}

TEST_F(ScrollTest, LeftAndRight) {
    Make({std::string(80, 'x')}, 20, 40);  // 33 data columns shown
    task->prof.maxRecLen = 80;
    At(1, 10);
    EXPECT_EQ(EditCmdLeft(s(), task, "5"), 0);  // offset 0: nothing
    EXPECT_EQ(task->horzOffset, 0);
    EXPECT_EQ(EditCmdRight(s(), task, "MAX"), 0);
    EXPECT_EQ(task->horzOffset, 79);
    EXPECT_EQ(Col(), 80);
    EXPECT_EQ(EditCmdLeft(s(), task, "M"), 0);
    EXPECT_EQ(task->horzOffset, 0);
    At(1, 10);
    EXPECT_EQ(EditCmdRight(s(), task, "4"), 0);
    EXPECT_EQ(task->horzOffset, 4);
    EXPECT_EQ(Col(), 10);  // the cursor keeps its data column
    EXPECT_EQ(EditCmdLeft(s(), task, "2"), 0);
    EXPECT_EQ(task->horzOffset, 2);
    EXPECT_EQ(Col(), 10);
    EXPECT_EQ(EditCmdRight(s(), task, "CSR"), 0);  // the cursor's column becomes the first shown
    EXPECT_EQ(task->horzOffset, 9);
    EXPECT_EQ(Col(), 10);
    EXPECT_EQ(EditCmdRight(s(), task, "PAGE"), 0);
    EXPECT_EQ(task->horzOffset, 42);
    EXPECT_EQ(EditCmdLeft(s(), task, "HALF"), 0);
    EXPECT_EQ(task->horzOffset, 26);
    EXPECT_EQ(EditCmdLeft(s(), task, "CSR"), 0);
    EXPECT_EQ(task->cursorCol, task->lcmdWidth + 33);
    // Typed on the command line: the cursor goes there.
    task->focusArea = 2;
    EXPECT_EQ(EditCmdRight(s(), task, "1"), 0);
    EXPECT_EQ(RowNow(), 0);
}

TEST_F(ScrollTest, DragBeyondTheBottomEdgeKeepsScrolling) {
    Make(Numbered(60), 20);
    s()->edit.charWidth = 8;
    s()->edit.lineHeight = 16;
    VarSet(s(), "ZEDIT.SCROLL.SPEED", "9");
    TaskSetTopLine(task, DataLine(1));
    task->vScrollAtEdge = true;
    task->mouseSelecting = true;
    At(20, 5);
    ASSERT_EQ(RowNow(), 20);
    task->mouseX = (task->cursorCol - 1) * 8 + 2;
    task->mouseY = 19 * 16;
    const int win = MainWindowOf(s());
    const int x = task->mouseX, y = 20 * 16 - 2;  // below the bottom edge
    SelectionAutoScroll(win, task, x, y, 0);
    EXPECT_EQ(Row(1), "line 2");
    EXPECT_EQ(LineNow(), 21);
    EXPECT_TRUE(TaskHasSelection(task));
    EXPECT_TRUE(UiMessageWaiting(win, UI_MOUSE));
    // While a move waits in the queue no second one is posted.
    SelectionAutoScroll(win, task, x, y, 0);
    EXPECT_EQ(LineNow(), 22);
    UiMsg msg;
    int moves = 0;
    while (UiMessageWaiting(win, UI_MOUSE) && UiGetMessage(&msg))
        if (msg.code == UI_MOUSE) ++moves;
    EXPECT_EQ(moves, 1);
    UiReset();
}

}  // namespace

namespace {

// The commands typed as a user types them, through the runner and the edit dispatcher.
TEST_F(ScrollTest, CommandsThroughTheEditDispatcher) {
    Page();
    DisplayFramePush(s(), "task", "PROG1.cbl");
    ts.Run("UP 5");
    EXPECT_EQ(RowNow(), 25);
    EXPECT_EQ(LineNow(), 59);
    EXPECT_FALSE(task->cursorMoved);  // the common tail updated the caret
    ts.Run("UP Q");
    EXPECT_EQ(ts.LastMessage(), "PAGE5:  Invalid scroll amount Q");
    ts.Run("RIGHT 3;LEFT 1");
    EXPECT_EQ(task->horzOffset, 2);
    ts.ClearMessages();
    ts.Run("CURSORMOVE DOWN UP");
    EXPECT_EQ(LineNow(), 60);
    EXPECT_EQ(ts.LastMessage(), "CURSOR5:  CURSORMOVE unknown parameter: UP");
    At(60, 3);
    ts.Run("HEXIN C1 c2");
    EXPECT_EQ(Text(60).substr(0, 4), "li\xC1\xC2");
    ts.Run("HEXIN C1C");
    EXPECT_EQ(ts.LastMessage(), "CHAR60:  HEXIN input must be in pairs.");
    ts.Run("LEFT MAX");
    At(60, 1);
    ts.Run("DATA 'x y'");
    EXPECT_EQ(Text(60).substr(0, 5), "x y\xC2\xC1");
    ts.Run("DELWORD");  // "y" and the bytes joined to it
    EXPECT_EQ(Text(60), "x ");
    At(60, 2);
    ts.Run("DELEOL");
    EXPECT_EQ(Text(60), "x");
    DisplayFramePopAll(s());
}

}  // namespace
