// The frame of rows, HEX view, excluded-line markers, the cursor row, PRINT SCREEN, the colour
// table and the task-bar layout.
#include <filesystem>

#include "core/edit/color_table.h"
#include "core/edit/exclude.h"
#include "core/edit/prefix.h"
#include "core/edit/printscreen.h"
#include "core/edit/taskbar.h"
#include "core/session/var.h"
#include "tests/support/edit_fixture.h"

namespace {

using RowsTest = EditTest;

// Builds the text of a marker without its dashes. The word stays "lines" for a count of 1, and the
// blanks at both ends belong to the text: with a one-digit count it is 18 characters long.
std::string Marker(int count) {
    return " " + std::to_string(count) + " lines excluded ";
}

// A window in which a marker's text stands alone: 19 columns after the line-command area.
constexpr int kNarrow = 7 + 19;

TEST_F(RowsTest, RowsFollowTheTopLine) {
    Make(Numbered(100), 5);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"*** Top of File ***", "line 1", "line 2", "line 3",
                                                "line 4"}));
    TaskSetTopLine(task, DataLine(98));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"line 98", "line 99", "line 100",
                                                "*** Bottom of File ***"}));
    EXPECT_EQ(FrameGetLastLine(task)->kind, LineKind::BOF);
    EXPECT_EQ(FrameGetLineRow(task, DataLine(99)), 2);
    // Row 0 means that the line is not in the frame; rows themselves count from 1.
    EXPECT_EQ(FrameGetLineRow(task, DataLine(1)), 0);
    EXPECT_TRUE(FrameHasLine(task, DataLine(100)));
    // The height is that of the rows in use, 4, not the 5 rows of the window.
    EXPECT_EQ(task->rowsHeight, 4);
}

TEST_F(RowsTest, AtMost200Rows) {
    Make(Numbered(300), 250);
    EXPECT_EQ(FrameUsableRows(task), 200);
    EXPECT_EQ(Rows().size(), 200u);
    EXPECT_EQ(Row(200), "line 199");
}

TEST_F(RowsTest, WindowOfNoRowsKeepsTheTopLine) {
    Make(Numbered(10), 5);
    TaskSetTopLine(task, DataLine(4));
    s()->edit.rows = 0;
    FrameRebuild(task);
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(FrameGetLastLine(task), nullptr);
    s()->edit.rows = 3;
    FrameRebuild(task);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"line 4", "line 5", "line 6"}));
}

TEST_F(RowsTest, ShiftUpAndDown) {
    Make(Numbered(10), 3);
    EXPECT_EQ(FrameShiftUp(task), 3);
    EXPECT_EQ(Row(1), "line 1");
    EXPECT_EQ(Row(3), "<empty>");
    FrameShiftDown(task);
    EXPECT_EQ(Row(1), "<empty>");
    EXPECT_EQ(Row(2), "line 1");
    // Filling row 1 by hand also changes the top line, since TaskGetTopLine() must agree with what
    // row 1 shows.
    TaskSetFrameLine(task, 1, task->first);
    EXPECT_EQ(TaskGetTopLine(task), task->first);
}

TEST_F(RowsTest, HexViewShowsWholeGroupsOfFourRows) {
    // In HEX view a line takes four rows, its text and three hex rows. A window of 23 rows holds
    // five such groups, so 20 rows are used and the last three stay free rather than show part of
    // a group.
    Make(Numbered(10), 23);
    task->hexView = true;
    ASSERT_EQ(TaskHexRowsBuild(task), 0);
    FrameRebuild(task);
    EXPECT_EQ(FrameUsableRows(task), 20);
    std::vector<std::string> rows = Rows();
    ASSERT_EQ(rows.size(), 20u);
    int lines = 0;
    for (int r = 1; r <= 20; ++r) {
        LineKind k = TaskGetFrameLine(task, r)->kind;
        // Text stands on rows 1, 5, 9, 13 and 17, where r % 4 is 1; the rows between are hex rows.
        EXPECT_EQ(LineIsHexRow(TaskGetFrameLine(task, r)), r % 4 != 1) << r;
        if (k == LineKind::DATA || k == LineKind::TOF) ++lines;
    }
    EXPECT_EQ(lines, 5);
    EXPECT_EQ(Row(17), "line 4");
}

TEST_F(RowsTest, HiddenLineWithItsHexRowsIsSkippedWhole) {
    Make(Numbered(4), 20);
    task->hexView = true;
    TaskHexRowsBuild(task);
    LineExclude(task, DataLine(2));
    FrameRebuild(task);  // before the markers are rebuilt
    std::vector<LineRecord*> shown;
    for (int r = 1; r <= 20; ++r)
        if (LineRecord* l = TaskGetFrameLine(task, r); l && !LineIsHexRow(l)) shown.push_back(l);
    // Guards the indexing below; shown[0] is the Top of File line.
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(shown[1], DataLine(1));
    EXPECT_EQ(shown[2], DataLine(3));
    EXPECT_EQ(FrameGetLineRow(task, DataLine(3)), 9);
}

TEST_F(RowsTest, CursorRow) {
    Make(Numbered(10), 5);
    EXPECT_EQ(TaskGetCursorLine(task), nullptr);  // on the command line
    EXPECT_EQ(TaskCursorToLine(task, DataLine(3)), 0);
    EXPECT_EQ(TaskGetCursorRow(task), 4);
    EXPECT_EQ(TaskGetCursorLine(task), DataLine(3));
    EXPECT_TRUE(task->cursorMoved);
    EXPECT_EQ(TaskCursorToLine(task, DataLine(9)), -1);
    EXPECT_EQ(ts.LastMessage(), "TASK115:  Cursor line not in frame buffer.");
    s()->edition = "Lumira";
    TaskCursorToLine(task, DataLine(9));
    EXPECT_EQ(ts.LastMessage(), "TASK110:  Cursor line not in frame buffer.");
    EXPECT_EQ(TaskGetCursorRow(task), 4);
    task->horzOffset = 10;
    task->cursorCol = 0;
    // The data column counts from 1 and leaves out the 7 columns of the line-command area: offset
    // 10 with screen column 0 gives 10 - 7 + 1 = 4.
    EXPECT_EQ(TaskGetCursorDataCol(task), 10 - 7 + 1);
}

TEST_F(RowsTest, ScrollToAShownLine) {
    Make(Numbered(20), 5, kNarrow);
    LineExclude(task, DataLine(2));
    ExcludedMarkersRebuild(task);
    TaskScrollToVisibleLine(task, 3);  // TOF, line 1, marker
    EXPECT_EQ(Row(1), Marker(1));
    task->hideExcluded = true;
    TaskScrollToVisibleLine(task, 3);  // the marker no longer counts
    EXPECT_EQ(Row(1), "line 3");
    // A number past the end stops at the Bottom of File line, and 0 below stops at the Top of File
    // line, so a caller need not clamp.
    TaskScrollToVisibleLine(task, 999);
    EXPECT_EQ(Row(1), "*** Bottom of File ***");
    TaskScrollToVisibleLine(task, 0);
    EXPECT_EQ(Row(1), "*** Top of File ***");
    // The bar position runs from 0 to 100. Position 1 of 21 lines rounds down to 0, position 50
    // gives 21 * 50 / 100 = 10, and 100 gives a number far past the end, which relies on the
    // clamping tested above.
    EXPECT_EQ(ScrollBarLinePos(task, 1), 0);
    EXPECT_EQ(ScrollBarLinePos(task, 100), 999999);
    EXPECT_EQ(ScrollBarLinePos(task, 50), 10);  // 21 lines shown
    EXPECT_EQ(ScrollBarColumn(task, 50), 64);
    // Columns count from 1, so position 0 still gives column 1.
    EXPECT_EQ(ScrollBarColumn(task, 0), 1);
}

using ExcludeTest = EditTest;

// Walks the whole line list rather than the frame, so it also counts markers that are out of view.
int CountMarkers(const Task* t) {
    int n = 0;
    for (LineRecord* l = t->first; l; l = l->next)
        if (l->kind == LineKind::EXCLUDED) ++n;
    return n;
}

TEST_F(ExcludeTest, OneLineInTheMiddle) {
    Make(Numbered(5), 20, kNarrow);
    LineExclude(task, DataLine(3));
    // LineExclude() just hides the line; the marker appears with this rebuild, which has to follow
    // a group of changes.
    ExcludedMarkersRebuild(task);
    EXPECT_EQ(Rows(),
              (std::vector<std::string>{"*** Top of File ***", "line 1", "line 2", Marker(1),
                                        "line 4", "line 5", "*** Bottom of File ***"}));
    // The marker is a record of its own in the list, directly before the first hidden line of its
    // run. Other tests find it through that prev link.
    EXPECT_EQ(DataLine(3)->prev->kind, LineKind::EXCLUDED);
    // Hiding a line changes the view and not the text, so the task stays unmodified.
    EXPECT_FALSE(task->modified);
    LineUnexclude(task, DataLine(3));
    ExcludedMarkersRebuild(task);
    EXPECT_EQ(CountMarkers(task), 0);
    EXPECT_EQ(Rows().size(), 7u);
}

TEST_F(ExcludeTest, MarkerOfSevenLinesInNarrowAndWideWindows) {
    struct Case {
        int columns;
        // The text is 18 characters long. In 41 columns 23 are left over, 11 dashes before and 12
        // after, the odd one on the right; in 19 columns the text stands without dashes.
        std::string text;
    } cases[] = {
        {41 + 7, std::string(11, '-') + Marker(7) + std::string(12, '-')},
        {19 + 7, Marker(7)},
    };
    for (const Case& c : cases) {
        Make(Numbered(10), 20, c.columns);
        for (int i = 2; i <= 8; ++i) LineExclude(task, DataLine(i));
        ExcludedMarkersRebuild(task);
        EXPECT_EQ(Row(3), c.text) << c.columns;
        EXPECT_EQ(Row(4), "line 9");
    }
}

TEST_F(ExcludeTest, RunsMergeWhenTheLineBetweenIsHidden) {
    Make(Numbered(7), 20, kNarrow);
    for (int i : {2, 3, 5, 6}) LineExclude(task, DataLine(i));
    ExcludedMarkersRebuild(task);
    EXPECT_EQ(CountMarkers(task), 2);
    LineExclude(task, DataLine(4));
    ExcludedMarkersRebuild(task);
    EXPECT_EQ(CountMarkers(task), 1);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"*** Top of File ***", "line 1", Marker(5),
                                                "line 7", "*** Bottom of File ***"}));
}

TEST_F(ExcludeTest, MarkerWithPendingMoveKeepsItsBlock) {
    Make(Numbered(6), 20, kNarrow);
    for (int i : {2, 3}) LineExclude(task, DataLine(i));
    ExcludedMarkersRebuild(task);
    LineRecord* marker = DataLine(2)->prev;
    // A pending block move is tied to this very record, so the rebuild has to keep the marker
    // instead of making a new one.
    LineCmdFieldSet(task, marker, "mm");
    LineExclude(task, DataLine(4));  // the block grows
    ExcludedMarkersRebuild(task);
    EXPECT_EQ(CountMarkers(task), 1);
    // Compares the pointers: it is the same record, and only its text is counted anew, from 2
    // lines to 3.
    EXPECT_EQ(DataLine(2)->prev, marker);
    EXPECT_EQ(LineView(marker), Marker(3));
    // Any other command goes with its marker.
    LineCmdFieldSet(task, marker, "D");
    ExcludedMarkersRebuild(task);
    EXPECT_EQ(CountMarkers(task), 1);
    EXPECT_FALSE(LineHasLineCmd(DataLine(2)->prev));
}

TEST_F(ExcludeTest, HexRowsAreHiddenWithTheirLineAndNotCounted) {
    Make(Numbered(4), 40, kNarrow);
    task->hexView = true;
    TaskHexRowsBuild(task);
    LineExclude(task, DataLine(2));
    LineExclude(task, DataLine(3));
    // The hex rows of a line follow it directly in the list, so the walk ends at the next line
    // that is not one.
    for (LineRecord* l = DataLine(2)->next; LineIsHexRow(l); l = l->next) EXPECT_FALSE(l->visible);
    ExcludedMarkersRebuild(task);
    // Two data lines with three hex rows each are hidden, eight records in all, but the marker
    // counts 2.
    EXPECT_EQ(LineView(DataLine(2)->prev), Marker(2));
    EXPECT_EQ(FrameGetLineRow(task, DataLine(4)), FrameGetLineRow(task, DataLine(2)->prev) + 1);
}

TEST_F(ExcludeTest, TopRowMarkerShownAgainMovesTheViewToTheLineAbove) {
    Make(Numbered(10), 20, kNarrow);
    for (int i = 4; i <= 6; ++i) LineExclude(task, DataLine(i));
    ExcludedMarkersRebuild(task);
    TaskSetTopLine(task, DataLine(4)->prev);
    for (int i = 4; i <= 6; ++i) LineUnexclude(task, DataLine(i));
    ExcludedMarkersRebuild(task);
    EXPECT_EQ(Row(1), "line 3");
    // A top line that the change hid shows as its run's marker.
    TaskSetTopLine(task, DataLine(7));
    LineExclude(task, DataLine(7));
    ExcludedMarkersRebuild(task);
    EXPECT_EQ(Row(1), Marker(1));
}

TEST_F(ExcludeTest, LongHiddenRunIsSteppedOverWhole) {
    Make(Numbered(5000), 4, kNarrow);
    for (int i = 2; i <= 4999; ++i) LineExclude(task, DataLine(i));
    ExcludedMarkersRebuild(task);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"*** Top of File ***", "line 1", Marker(4998),
                                                "line 5000"}));
    // The marker's run is still known after a rebuild that changes nothing.
    FrameRebuild(task);
    EXPECT_EQ(Row(4), "line 5000");
    // A change of the list makes the frame walk the run again, with the same result.
    TaskLineLinkBefore(task, task->last, LineNew(task, LineKind::NOTE, "note"));
    FrameRebuild(task);
    EXPECT_EQ(Row(4), "line 5000");
}

TEST_F(ExcludeTest, HideXShowsNoMarkers) {
    Make(Numbered(6), 20, kNarrow);
    for (int i = 2; i <= 4; ++i) LineExclude(task, DataLine(i));
    ExcludedMarkersRebuild(task);
    LineRecord* marker = DataLine(2)->prev;
    // A marker's visibility follows the task's hideExcluded switch at once, while the rows change
    // with the next FrameRebuild(). The marker stays in the list.
    EXPECT_TRUE(LineIsVisible(marker));
    task->hideExcluded = true;
    EXPECT_FALSE(LineIsVisible(marker));
    FrameRebuild(task);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"*** Top of File ***", "line 1", "line 5", "line 6",
                                                "*** Bottom of File ***"}));
}

using PrintScreenTest = EditTest;

TEST_F(PrintScreenTest, BrowseTaskPrefixes) {
    // The browse task has a line-command area of 6: five digits or asterisks and a blank. Text
    // that is shorter than the window prints without filling blanks.
    Make({"first", "second"}, 10, 30, 'B');
    TaskSetLcmdWidth(task, 6);
    std::string text = PrintScreenText(task);
    EXPECT_EQ(text,
              "***** *** Top of File ***\n"
              "00001 first\n"
              "00002 second\n"
              "***** *** Bottom of File ***\n");
}

TEST_F(PrintScreenTest, MarksOfTheLineCommandArea) {
    // Of the 14 columns 7 go to the line-command area and 7 to the text. That is why the Top of
    // File line is cut to "*** Top" and the note to "a note " with its blank.
    Make({"a", "b", "c", "d", "e"}, 10, 14);
    // With line numbers off, a line without a mark prints a blank area, as "e" does. The other
    // lines have one mark apiece, so the test says nothing about which mark wins.
    s()->edit.showLineNum = false;
    LineCmdFieldSet(task, DataLine(1), "CC");
    LineLabelSet(DataLine(2), ".LAB");
    DataLine(3)->changed = true;
    DataLine(4)->errorFlag = true;
    TaskLineLinkBefore(task, DataLine(5), LineNew(task, LineKind::NOTE, "a note that is long"));
    FrameRebuild(task);
    EXPECT_EQ(PrintScreenText(task),
              "****** *** Top\n"
              "CC     a\n"
              ".LAB   b\n"
              "==CHG> c\n"
              "==ERR> d\n"
              "<NOTE> a note \n"
              "       e\n"
              "****** *** Bot\n");
}

TEST_F(PrintScreenTest, OwnSequenceNumbersWhenNumberedFromColumnOne) {
    Make({"000100 A", "XYZ"}, 10, 40);
    NumberCobol();
    task->prof.numberAuto = 1;
    TaskSetLcmdWidth(task, 7);
    EXPECT_EQ(LinePrefixText(task, DataLine(1), 7), "000100 ");
    EXPECT_TRUE(DataLine(1)->numberChecked);
    EXPECT_EQ(LinePrefixText(task, DataLine(2), 7), "000002 ");
}

// Line numbers keep every digit while the area has a column for each: line 1,000,000 in seven
// columns drops the blank rather than show "000000".
TEST_F(PrintScreenTest, ALineNumberAsWideAsTheAreaShowsWhole) {
    Make({"A"}, 8, 20);
    struct Case {
        int number, width;
        const char* shown;
    };
    // Normally the last column is a blank and the digits are filled with zeros: 12 in 6 columns is
    // "00012 ". A number with as many digits as the area has columns takes the blank's place, and
    // in 9 columns 1000000 has its blank back.
    for (const Case& c :
         {Case{12, 6, "00012 "}, Case{999999, 7, "999999 "}, Case{1000000, 7, "1000000"},
          Case{12345678, 8, "12345678"}, Case{1000000, 9, "01000000 "}}) {
        DataLine(1)->number = c.number;
        EXPECT_EQ(LineNumberFormat(DataLine(1), c.width), c.shown) << c.number << " in " << c.width;
    }
}

TEST_F(PrintScreenTest, HexRowsPrintTheirDigits) {
    Make({"AB"}, 8, 20);
    task->hexView = true;
    TaskHexRowsBuild(task);
    FrameRebuild(task);
    // Without a line-command area the text has the full 20 columns, so the separator row is 20
    // dashes.
    TaskSetLcmdWidth(task, 0);
    std::string text = PrintScreenText(task);
    // "A" is 41 and "B" is 42 in hex. The first hex row holds the high digits, 4 and 4, and the
    // second the low ones, 1 and 2.
    EXPECT_NE(text.find("AB\n44\n12\n--------------------\n"), std::string::npos) << text;
}

TEST_F(PrintScreenTest, WritesPrintsAndRemovesTheWorkFile) {
    Make({"x"});
    std::string temp = ts.root() + "/tmpdir";
    std::filesystem::create_directories(temp);
    VarSet(s(), "ZPATH.TEMP", temp);
    // A selection is set up front to show that a successful print screen clears it.
    task->sel = {DataLine(1), task->last, SEL_WHOLELINE, 0, 0};
    EXPECT_EQ(PrintScreen(task), 0);
    EXPECT_FALSE(TaskHasSelection(task));
    EXPECT_FALSE(std::filesystem::exists(temp + "/VEKPrntScr.txt"));
    // The directory doesn't exist, so the work file can't be opened: the result is -1 and the
    // message names the full path.
    VarSet(s(), "ZPATH.TEMP", ts.root() + "/missing");
    EXPECT_EQ(PrintScreen(task), -1);
    EXPECT_EQ(ts.LastMessage(),
              "PrntScr:  Unable to open temp file for current screen content.\n\nFile: " +
                  ts.root() + "/missing/VEKPrntScr.txt");
}

using ColorTableTest = EditTest;

TEST_F(ColorTableTest, LoadsPaletteAndElements) {
    Make({"x"});
    VarSet(s(), "ZCOLOR.PALETTE.03", "16777215");
    // A Windows colour keeps red in its lowest byte, so 128 is 0x000080 there and becomes 0x800000
    // with red in front. White reads the same in both orders.
    VarSet(s(), "ZCOLOR.PALETTE.12", "128");  // a Windows value: dark red
    // A pair is foreground, then background; blanks around the numbers are accepted.
    VarSet(s(), "ZCOLOR.EDIT.FIND", " 1, 14");
    VarSet(s(), "ZCOLOR.EDIT.LINE.TABS", "9,2");
    // Equal colours would make the text unreadable, so this pair is refused, a message shows and
    // the default pair 0 and 3 is set instead.
    VarSet(s(), "ZCOLOR.EDIT.EDIT", "5,5");
    ColorTableLoad(task);
    EXPECT_EQ(SessionGetPaletteColor(s(), 3), 0xFFFFFFu);
    EXPECT_EQ(SessionGetPaletteColor(s(), 12), 0x800000u);
    int fg, bg;
    ColorSelectorGet(s(), CLR_FOUND_TEXT, &fg, &bg);
    EXPECT_EQ(fg, 1);
    EXPECT_EQ(bg, 14);
    ColorSelectorGet(s(), CLR_TABS_LINE, &fg, &bg);
    EXPECT_EQ(fg, 9);
    EXPECT_EQ(bg, 2);
    ColorSelectorGet(s(), CLR_EDIT_TEXT, &fg, &bg);
    EXPECT_EQ(fg, 0);
    EXPECT_EQ(bg, 3);
    EXPECT_EQ(
        ts.LastMessage(),
        "For color selector 0, FG = 5, BG = 5\n\nNot allowed to set 'Foreground' color equal to "
        "'Background' color.\n\nDefault color set:  FG = 0(Black), BG = 3(White)");
    EXPECT_TRUE(task->repaintNeeded);
    // Palette numbers run from 0 to 15; 16 is refused with -1 and a message that names the
    // element.
    EXPECT_EQ(ColorSelectorSet(s(), CLR_HEX_LINE, 16, 1), -1);
    EXPECT_EQ(ts.LastMessage(), "'HEX LINE' foreground color must be between 0 and 15.");
}

TEST(TaskBarTest, SingleShortNameShowsWholeAndHidesTheRest) {
    TaskBarInput in;
    in.shown = true;
    in.mainWidth = 802;
    in.taskBarHeight = 20;
    in.charWidth = 8;
    in.names = {"PROG1.cbl"};
    TaskBarLayoutData bar = TaskBarCompute(in);
    EXPECT_EQ(bar.y, 1);
    EXPECT_EQ(bar.width, 800);
    EXPECT_EQ(bar.buttons[0].text, "PROG1.cbl");
    // The button has room for 11 characters, two more than the name, and 16 besides: 104 in all. A
    // single name does not stretch over the 800 of the bar, and the unused buttons get width 0.
    EXPECT_EQ(bar.buttons[0].width, 11 * 8 + 4 * 4);
    for (int i = 1; i < kTaskBarButtons; ++i)
        EXPECT_EQ(bar.buttons[static_cast<size_t>(i)].width, 0);
}

TEST(TaskBarTest, ButtonsStartAtTheCurrentTaskAndShareTheWidth) {
    TaskBarInput in;
    in.shown = true;
    in.toolbar = true;
    in.toolbarHeight = 28;
    in.mainWidth = 62;
    in.taskBarHeight = 20;
    in.charWidth = 2;
    in.names = {"alpha.txt", "beta.txt", "gamma.txt"};
    // The first button is the current task; the others follow in list order and wrap around, which
    // puts task 0 last.
    in.current = 1;
    TaskBarLayoutData bar = TaskBarCompute(in);
    EXPECT_EQ(bar.y, 28);
    // ((60 - 3) / 3) / 2 = 9 characters a button.
    EXPECT_EQ(bar.buttons[0].text, "beta.txt");
    EXPECT_EQ(bar.buttons[1].text, "gamma.txt");
    EXPECT_EQ(bar.buttons[2].text, "alpha.txt");
    // Each button names the task it stands for by its place in the task list.
    EXPECT_EQ(bar.buttons[0].taskIndex, 1);
    EXPECT_EQ(bar.buttons[1].taskIndex, 2);
    EXPECT_EQ(bar.buttons[2].taskIndex, 0);
    // A button without a task has index -1, so it can't be mistaken for task 0.
    EXPECT_EQ(bar.buttons[3].taskIndex, -1);
    // Each button 9 * 2 wide and 1 more for each of the two wide letters of "gamma".
    EXPECT_EQ(bar.buttons[1].width, 20);
    EXPECT_EQ(bar.buttons[1].x, 1 + 21);
    in.shown = false;
    EXPECT_EQ(TaskBarCompute(in).width, 0);
}

TEST_F(RowsTest, TaskBarOfTheSession) {
    Make({"x"});
    VarSet(s(), "ZEDIT.TASKBAR", "TRUE");
    s()->edit.mainWidth = 400;
    // The layout is worked out from the session variable at each call, so a changed setting shows
    // after the next TaskBarLayout(). FALSE takes the bar's width back to 0.
    TaskBarLayout(s());
    EXPECT_EQ(s()->edit.taskBar.buttons[0].text, "PROG1.cbl");
    VarSet(s(), "ZEDIT.TASKBAR", "FALSE");
    TaskBarLayout(s());
    EXPECT_EQ(s()->edit.taskBar.width, 0);
}

}  // namespace
