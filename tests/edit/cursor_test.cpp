// Cursor moves and keyboard selection driven by keys and CURSORMOVE, checked by where the cursor
// ends, what is marked and the messages.
#include "core/edit/linecmd.h"
#include "core/edit/linelist.h"
#include "core/edit/taskprofile.h"
#include "core/profiles/profile.h"
#include "core/session/frontend.h"
#include "core/session/var.h"
#include "platform/ui/caret.h"
#include "tests/support/char_fixture.h"

namespace {

using CursorTest = CharTest;

constexpr int kWhole = 128000;

// Marked columns count from 1 and include both ends; {0, 0} means that nothing on the line is
// marked. The defaulted comparison is what EXPECT_EQ uses.
struct Marks {
    int from, to;
    bool operator==(const Marks&) const = default;
};
Marks MarksOf(const LineRecord* l) {
    return {LineGetSelStart(l), LineGetSelEnd(l)};
}

// At and Col count data columns, while cursorCol counts screen columns and so includes the command
// area. From 15 the next stop is 20; from 25 there is none left, so Tab goes to screen column 1 of
// the next row.
TEST_F(CursorTest, TabMovesToTheNextStopOrTheNextRow) {
    Make({"a line of text that is long enough", "next"});
    task->prof.tabStops = {10, 20};
    At(1, 15);
    Key(UIK_TAB);
    EXPECT_EQ(LineNow(), 1);
    EXPECT_EQ(Col(), 20);
    At(1, 25);
    Key(UIK_TAB);
    EXPECT_EQ(LineNow(), 2);
    EXPECT_EQ(task->cursorCol, 1);
    Key(UIK_TAB);  // from the command area to the first data column
    EXPECT_EQ(Col(), 1);
    EXPECT_EQ(LineNow(), 2);
}

TEST_F(CursorTest, TabStopsAndKeystrokeLimitComeFromTheFileProfile) {
    const std::string sys = UserFolderPath(s(), "System");
    VarSet(s(), "ZPATH.FILEPROFILES", sys);
    ts.WriteFile("rw/System/tester/TABS.fp",
                 "Recfm=VARIABLE\nMaxRecLen=80\nTabs=10,20\nPromptKeystrokeLimit=2\n");
    Make({"a line of text that is long enough", "next"});
    // The stops reach the task through the attached profile here, where the other tests write them
    // into task->prof directly.
    TaskProfileAttach(task, FileProfileRead(s(), "TABS"));
    EXPECT_EQ(task->prof.tabStops, (std::vector<int>{10, 20}));
    At(1, 15);
    Key(UIK_TAB);
    EXPECT_EQ(Col(), 20);
    // With a limit of 2, the third character draws the message. The rfind with position 0 checks
    // just the beginning of the text.
    Type("abc");
    EXPECT_EQ(ts.LastMessage().rfind("CHAR25:", 0), 0u);
}

TEST_F(CursorTest, TabByColourFieldsAndWithoutStops) {
    Make({"abcdefghijklmnopqrstuvwxyz", "next"});
    task->prof.fieldStarts = {8, 20};
    At(1, 3);
    Key(UIK_TAB);
    EXPECT_EQ(Col(), 8);
    At(1, 21);
    Key(UIK_TAB);  // no field after: the next row
    EXPECT_EQ(LineNow(), 2);
    EXPECT_EQ(task->cursorCol, 1);
    // With neither stops nor field starts, Tab goes straight to the next row.
    task->prof.fieldStarts.clear();
    At(1, 3);
    Key(UIK_TAB);
    EXPECT_EQ(LineNow(), 2);
}

TEST_F(CursorTest, BackTab) {
    Make({"abcdefghijklmnopqrstuvwxyz"});
    task->prof.fieldStarts = {8, 20};
    At(1, 3);
    // No field starts before column 3, so the cursor falls back to data column 1, the first screen
    // column after the command area.
    Key(UIK_TAB, UIM_SHIFT);
    EXPECT_EQ(Col(), 1);
    EXPECT_EQ(task->cursorCol, task->lcmdWidth + 1);
    At(1, 22);
    Key(UIK_BACKTAB);
    EXPECT_EQ(Col(), 20);
    // Tab stops take precedence over field starts: from 15 the cursor goes to 10, and from there
    // to 1 without halting at the field start in 8.
    task->prof.tabStops = {10, 20};
    At(1, 15);
    Key(UIK_BACKTAB);
    EXPECT_EQ(Col(), 10);
    Key(UIK_BACKTAB);
    EXPECT_EQ(Col(), 1);
    Key(UIK_BACKTAB);
    EXPECT_EQ(task->cursorCol, 1);
}

TEST_F(CursorTest, TabWithoutALineInTheTolmarEdition) {
    Make({"abc"});
    // A single data line leaves row 12 with no line under the cursor, which both keys refuse.
    TaskSetCursorRow(task, 12);
    task->cursorCol = 9;
    Key(UIK_TAB);
    EXPECT_EQ(ts.LastMessage(), "CHAR145:  Cursor must be on data line for TAB to work.");
    Key(UIK_END);
    EXPECT_EQ(ts.LastMessage(), "CHAR155:  Cursor must be on data line for END to work.");
}

// A number may stand before, after or against the direction, and the last one counts: "2 UP 4"
// goes from 10 to 6. Zero moves one line. An unknown operand after a direction is reported, yet
// the move is still made, so "DOWN X" ends on 11.
TEST_F(CursorTest, CursorMoveCommand) {
    struct Case {
        const char* operand;
        int line;  // where the cursor ends, starting on line 10 of 40
        // Null stands for success: the command returns 0 and gives no message. With a text here it
        // must return -1.
        const char* message;
    } cases[] = {
        {"DOWN UP", 11, "CURSOR5:  CURSORMOVE unknown parameter: UP"},
        {"5 DOWN", 15, nullptr},
        {"down 5", 15, nullptr},
        {"UP3", 7, nullptr},
        {"2 UP 4", 6, nullptr},
        {"0 DOWN", 11, nullptr},
        {"DOWN X", 11, "CURSOR5:  CURSORMOVE unknown parameter: X"},
        {"", 10, "CURSOR5:  CURSORMOVE command requires parameter"},
        {"   ", 10, "CURSOR5:  CURSORMOVE command requires parameter"},
    };
    for (const Case& c : cases) {
        // A new task for each case keeps one case's move from shifting the start of the next.
        Make(Numbered(40), 30);
        TaskSetTopLine(task, DataLine(1));
        At(10, 3);
        ts.ClearMessages();
        EXPECT_EQ(EditCmdCursorMove(s(), task, c.operand), c.message ? -1 : 0) << c.operand;
        EXPECT_EQ(LineNow(), c.line) << c.operand;
        EXPECT_EQ(ts.LastMessage(), c.message ? c.message : "") << c.operand;
    }
}

TEST_F(CursorTest, CursorMoveRepeatIsAtMost99) {
    Make(Numbered(300), 30);
    // Without edge scrolling the cursor would leave for the command line at row 1 of the 30-row
    // window, well before 99 lines. The repeat of 500 is cut to 99, and 200 - 99 = 101.
    task->vScrollAtEdge = true;
    At(200, 1);
    EXPECT_EQ(CursorMoveCommand(task, "500 UP"), 0);
    EXPECT_EQ(LineNow(), 101);
    EXPECT_EQ(CursorMoveCommand(task, "LEFT"), 0);
    // Left from data column 1 enters the command area at its last column.
    EXPECT_EQ(task->cursorCol, task->lcmdWidth);
}

TEST_F(CursorTest, ShiftDownThenShiftUpLeavesNoSelection) {
    Make(Numbered(10));
    At(3, 5);
    for (int i = 0; i < 3; ++i) Key(UIK_DOWN, UIM_SHIFT);
    EXPECT_EQ(LineNow(), 6);
    ASSERT_TRUE(TaskHasSelection(task));
    EXPECT_EQ(task->sel.mode, SEL_STREAM);
    EXPECT_EQ(MarksOf(DataLine(3)), (Marks{5, kWhole}));
    EXPECT_EQ(MarksOf(DataLine(4)), (Marks{1, kWhole}));
    EXPECT_EQ(MarksOf(DataLine(5)), (Marks{1, kWhole}));
    EXPECT_EQ(MarksOf(DataLine(6)), (Marks{1, 4}));
    EXPECT_EQ(MarksOf(DataLine(7)), (Marks{0, 0}));
    EXPECT_EQ(task->blocks[BLK_ZZ].first, DataLine(3));
    EXPECT_EQ(task->blocks[BLK_ZZ].second, DataLine(6));
    // Going back to the starting point makes the selection empty, which must clear the marks on
    // every line and the BLK_ZZ block as well.
    for (int i = 0; i < 3; ++i) Key(UIK_UP, UIM_SHIFT);
    EXPECT_EQ(LineNow(), 3);
    EXPECT_FALSE(TaskHasSelection(task));
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(MarksOf(DataLine(n)), (Marks{0, 0})) << n;
    EXPECT_EQ(task->blocks[BLK_ZZ].first, nullptr);
}

TEST_F(CursorTest, ShiftRightAndLeftOnOneLine) {
    Make({"abcdefgh"});
    At(1, 3);
    Key(UIK_RIGHT, UIM_SHIFT);
    Key(UIK_RIGHT, UIM_SHIFT);
    // The cursor now stands in column 5 and is itself not marked, so 3 to 4 are.
    EXPECT_EQ(MarksOf(DataLine(1)), (Marks{3, 4}));
    Key(UIK_LEFT, UIM_SHIFT);
    EXPECT_EQ(MarksOf(DataLine(1)), (Marks{3, 3}));
    Key(UIK_LEFT, UIM_SHIFT);
    EXPECT_FALSE(TaskHasSelection(task));
    // Left of the starting column 3 the selection turns round: the cursor's own column 2 is marked
    // and column 3 is not.
    Key(UIK_LEFT, UIM_SHIFT);
    EXPECT_EQ(MarksOf(DataLine(1)), (Marks{2, 2}));
    Key(UIK_RIGHT);  // a plain move clears the selection
    EXPECT_FALSE(TaskHasSelection(task));
    EXPECT_EQ(MarksOf(DataLine(1)), (Marks{0, 0}));
}

TEST_F(CursorTest, ShiftDownInTheCommandAreaSelectsWholeLines) {
    Make(Numbered(5));
    At(2, 1);
    // A start inside the command area is what turns the selection into whole lines. The line the
    // cursor arrives on stays unmarked.
    task->cursorCol = 3;
    Key(UIK_DOWN, UIM_SHIFT);
    EXPECT_EQ(task->sel.mode, SEL_WHOLELINE);
    EXPECT_EQ(MarksOf(DataLine(2)), (Marks{1, kWhole}));
    EXPECT_EQ(MarksOf(DataLine(3)), (Marks{0, 0}));
    Key(UIK_UP, UIM_SHIFT);
    EXPECT_FALSE(TaskHasSelection(task));
}

TEST_F(CursorTest, BlockSelectionPadsShortLines) {
    Make({"ab", "abcdefgh", "x"});
    At(1, 5);
    Key(UIK_DOWN, UIM_SHIFT | UIM_CTRL);
    Key(UIK_DOWN, UIM_SHIFT | UIM_CTRL);
    Key(UIK_RIGHT, UIM_SHIFT | UIM_CTRL);
    Key(UIK_RIGHT, UIM_SHIFT | UIM_CTRL);
    EXPECT_EQ(task->sel.mode, SEL_BLOCK);
    EXPECT_EQ(MarksOf(DataLine(1)), (Marks{5, 6}));
    EXPECT_EQ(MarksOf(DataLine(2)), (Marks{5, 6}));
    EXPECT_EQ(Text(1), "ab    ");
    EXPECT_EQ(Text(3), "x");  // the cursor line is not in the block
}

TEST_F(CursorTest, SelectionRefusals) {
    Make(Numbered(5));
    At(2, 3);
    task->hexView = true;
    Key(UIK_UP, UIM_SHIFT);
    EXPECT_EQ(ts.LastMessage(), "DLM55:  Selection is not allowed in HEX view.");
    EXPECT_EQ(LineNow(), 2);
    task->hexView = false;
    // The command is both written into the line's field and added to the task; it stays
    // unprocessed, and that blocks selecting on other lines too.
    LineCmdFieldSet(task, DataLine(4), "D");
    TaskLineCmdAdd(task, DataLine(4));
    Key(UIK_RIGHT, UIM_SHIFT);
    EXPECT_EQ(ts.LastMessage(),
              "DLM95:  Selection is not allowed when unprocessed line commands are present.");
    // From here on the same refusal is expected under another message ID.
    Lumira();
    Key(UIK_DOWN, UIM_SHIFT);
    EXPECT_EQ(ts.LastMessage(),
              "WMCMD5:  Selection is not allowed when unprocessed line commands are present.");
    // A refused key must leave the cursor where At put it.
    EXPECT_EQ(Col(), 3);
    EXPECT_FALSE(TaskHasSelection(task));
}

TEST_F(CursorTest, CtrlArrowsByArrowKeyMode) {
    Make({"one two  three", "b", "c"});
    At(2, 1);
    Key(UIK_UP, UIM_CTRL);
    EXPECT_EQ(ts.LastMessage(), "DLM45:  CTRL+UpArrow has no meaning in ArrowKeyMode=VEK.");
    Lumira();
    Key(UIK_RIGHT, UIM_CTRL);
    EXPECT_EQ(ts.LastMessage(), "WMCMD15:  CTRL+RightArrow has no meaning in ArrowKeyMode=VEK.");
    // The mode is read when a key is pressed, so the change applies to the same task at once.
    VarSet(s(), "ZEDIT.ARROWKEYMODE", "Windows");
    Key(UIK_UP, UIM_CTRL);
    EXPECT_EQ(RowNow(), 1);
    Key(UIK_DOWN, UIM_CTRL);
    EXPECT_EQ(TaskGetCursorLine(task)->kind, LineKind::BOF);
    Key(UIK_DOWN, UIM_CTRL | UIM_SHIFT);
    EXPECT_EQ(ts.LastMessage(),
              "WMCMD15:  CTRL+Shift+DownArrow has no meaning in ArrowKeyMode=WINDOWS.");
    // The words start in columns 1, 5 and 10. From 6, inside "two", Ctrl+Left goes first to the
    // start of that word and then to the word before it.
    At(1, 6);
    Key(UIK_LEFT, UIM_CTRL);
    EXPECT_EQ(Col(), 5);
    Key(UIK_LEFT, UIM_CTRL);
    EXPECT_EQ(Col(), 1);
    Key(UIK_RIGHT, UIM_CTRL);
    EXPECT_EQ(Col(), 5);
    Key(UIK_RIGHT, UIM_CTRL);
    EXPECT_EQ(Col(), 10);
    Key(UIK_RIGHT, UIM_CTRL | UIM_SHIFT);  // word selection in WINDOWS mode
    // No word follows "three", so the cursor stops just after its last letter in column 14, and
    // the marks cover the word without the cursor's column.
    EXPECT_EQ(Col(), 15);
    EXPECT_EQ(MarksOf(DataLine(1)), (Marks{10, 14}));
}

TEST_F(CursorTest, EdgesOfTheWindow) {
    Make(Numbered(40), 10, 20);
    TaskSetTopLine(task, DataLine(5));
    At(5, 1);
    Key(UIK_UP);  // row 1 without edge scrolling: the command line
    EXPECT_EQ(RowNow(), 0);
    task->vScrollAtEdge = true;
    At(5, 1);
    Key(UIK_UP);
    // With edge scrolling the cursor keeps its row and the view moves up by one line.
    EXPECT_EQ(RowNow(), 1);
    EXPECT_EQ(LineNow(), 4);
    EXPECT_EQ(Row(1), "line 4");
    // The last column: the next row, or with edge scrolling the view moves.
    At(5, 13);
    // The window is 20 columns wide and the command area takes 7, so data column 13 is the last
    // one on screen.
    EXPECT_EQ(task->cursorCol, 20);
    Key(UIK_RIGHT);
    EXPECT_EQ(LineNow(), 6);
    EXPECT_EQ(task->cursorCol, 1);
    task->hScrollAtEdge = true;
    At(5, 13);
    Key(UIK_RIGHT);
    EXPECT_EQ(LineNow(), 5);
    EXPECT_EQ(task->horzOffset, 1);
    EXPECT_EQ(task->cursorCol, 20);
    // While the view is shifted, Left on the first data column first scrolls back; it enters the
    // command area once the offset is 0.
    task->cursorCol = task->lcmdWidth + 1;
    Key(UIK_LEFT);
    EXPECT_EQ(task->horzOffset, 0);
    Key(UIK_LEFT);  // into the command area
    EXPECT_EQ(task->cursorCol, task->lcmdWidth);
}

TEST_F(CursorTest, HomeAndEnd) {
    std::string std80 = "MOVE A TO B.";
    // The text is padded to 72 so that the eight digits fall into the number columns 73 to 80.
    std80.resize(72, ' ');
    std80 += "00010000";
    Make({std80, "", "   ", "abc  "});
    task->prof.numberType = 2;
    task->prof.numberColStart = 73;
    task->prof.numberColEnd = 80;
    task->prof.maxRecLen = 80;
    At(1, 3);
    Key(UIK_END);
    // END passes over the number columns and the blanks before them: the text is 12 characters
    // long, so the cursor goes to 13.
    EXPECT_EQ(Col(), 13);
    Key(UIK_HOME);
    EXPECT_EQ(Col(), 1);
    At(2, 5);
    Key(UIK_END);
    EXPECT_EQ(Col(), 1);
    At(3, 5);
    Key(UIK_END);
    // A line of blanks counts as empty, so END goes to column 1 and not behind the blanks.
    EXPECT_EQ(Col(), 1);
    At(4, 1);
    task->horzOffset = 2;
    task->cursorCol = task->lcmdWidth + 1;
    // Trailing blanks are ignored, giving column 4. With an offset of 2 that column is already
    // visible, so the view need not move.
    Key(UIK_END);
    EXPECT_EQ(task->horzOffset, 2);
    EXPECT_EQ(Col(), 4);
    task->cursorCol = 2;
    Key(UIK_END);
    EXPECT_EQ(task->cursorCol, task->lcmdWidth);
}

TEST_F(CursorTest, NextRowAndNewLine) {
    Make({"first", "    indented", "", "last"}, 20);
    At(1, 3);
    // CursorNextRow goes to screen column 1, whereas CursorNewLine goes to the indent of the line
    // it reaches, here data column 5.
    CursorNextRow(task);
    EXPECT_EQ(LineNow(), 2);
    EXPECT_EQ(task->cursorCol, 1);
    At(1, 3);
    EXPECT_EQ(CursorNewLine(task), 0);
    EXPECT_EQ(LineNow(), 2);
    EXPECT_EQ(Col(), 5);
    EXPECT_EQ(CursorNewLine(task), 0);  // an empty line: under the indent of the line above
    EXPECT_EQ(LineNow(), 3);
    EXPECT_EQ(Col(), 5);
    // Enter at the bottom with WHENENTERATBOT FALSE goes to the command line.
    Make(Numbered(30), 5);
    TaskSetTopLine(task, DataLine(1));
    At(5, 1);
    VarSet(s(), "ZEDIT.SCROLL.V.WHENENTERATBOT", "FALSE");
    CursorNextRow(task);
    EXPECT_EQ(RowNow(), 0);
}

namespace {

// Gives a word in place of a missing line, so that a failed comparison is readable. The text is
// built from its length, not up to a x'00' byte.
std::string CursorLineText(Task* task) {
    LineRecord* line = TaskGetCursorLine(task);
    if (!line) return "<none>";
    return std::string(reinterpret_cast<const char*>(LineGetText(line)),
                       static_cast<size_t>(LineGetLength(line)));
}

}  // namespace

// A line command that removes the cursor's line: its row now shows the line after it, where the
// cursor stays.
TEST_F(CursorTest, NewLineAfterTheCursorsLineWasDeletedStaysOnTheLineThatFollowed) {
    for (const char* command : {"D", "D2", "X"}) {
        SCOPED_TRACE(command);
        Make({"one", "two", "three", "four", "five"}, 20);
        At(2, 1);
        // At leaves the cursor in the data, so it is moved into the command area, where a line
        // command is typed.
        task->cursorCol = 1;
        LineCmdFieldSet(task, DataLine(2), command);
        TaskLineCmdAdd(task, DataLine(2));
        EXPECT_EQ(CursorNewLine(task), 0);
        // D2 takes "two" and "three", which leaves "four" in the cursor's row. The std::string
        // makes this a comparison of texts and not of pointers.
        EXPECT_EQ(CursorLineText(task), command == std::string("D2") ? "four" : "three");
    }
}

TEST_F(CursorTest, MouseClickBelowTheLastLine) {
    Make({"a", "b", "c"});
    s()->edit.charWidth = 8;
    s()->edit.lineHeight = 16;
    // The point lies 12 columns of 8 and 14 rows of 16 pixels beyond a margin of 2. The three data
    // lines and the lines around them fill just five rows, so the row is pulled back and the
    // column kept.
    CursorFromPoint(s(), task, 2 + 8 * 12, 2 + 16 * 14);  // column 13, row 15
    EXPECT_EQ(RowNow(), 5);                               // the Bottom of File line
    EXPECT_EQ(task->cursorCol, 13);
    task->prof.maxRecLen = 3;
    CursorFromPoint(s(), task, 2 + 8 * 30, 2 + 16 * 1);
    EXPECT_EQ(RowNow(), 2);
    EXPECT_EQ(Col(), 3);  // pulled back to the record length
}

TEST_F(CursorTest, CaretAndScrollBars) {
    Make(Numbered(99), 10);
    s()->edit.charWidth = 8;
    s()->edit.lineHeight = 16;
    const UiWindow win = MainWindowOf(s());
    TaskSetTopLine(task, DataLine(49));  // 50th of 101 shown lines
    At(50, 3);
    CaretUpdate(s());
    // The place is a whole percentage, rounded down: 5000 / 101 gives 49.
    EXPECT_EQ(UiScrollBarGet(win, UI_SCROLLBAR_VERT), 50 * 100 / 101);
    int x = 0, y = 0;
    ASSERT_TRUE(UiCaretGet(win, &x, &y));
    // This is the calculation of CursorFromPoint the other way round, with the same margin of 2
    // pixels.
    EXPECT_EQ(x, (task->cursorCol - 1) * 8 + 2);
    EXPECT_EQ(y, (RowNow() - 1) * 16 + 2);
    // Moving the view both ways keeps the place right without recounting.
    for (int top : {60, 12, 13, 99, 2}) {
        TaskSetTopLine(task, DataLine(top));
        CaretUpdate(s());
        EXPECT_EQ(UiScrollBarGet(win, UI_SCROLLBAR_VERT), (top + 1) * 100 / 101) << top;
    }
    TaskSetTopLine(task, task->first);
    CaretUpdate(s());
    EXPECT_EQ(UiScrollBarGet(win, UI_SCROLLBAR_VERT), 0);
    // A change of the list is seen.
    TaskSetTopLine(task, DataLine(50));
    TaskLinesDelete(task, DataLine(1), 10, true, false);
    TaskSetTopLine(task, DataLine(40));
    CaretUpdate(s());
    EXPECT_EQ(UiScrollBarGet(win, UI_SCROLLBAR_VERT), 41 * 100 / 91);
    task->horzOffset = 32;
    CaretUpdate(s());
    EXPECT_EQ(UiScrollBarGet(win, UI_SCROLLBAR_HORZ), 25);
}

}  // namespace
