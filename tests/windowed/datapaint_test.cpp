// The data window and the field bar as a user sees them on the headless pixel screen (8 x 16
// cells, so each row lands in a text row of the window's grid): prefixes, banners, HEX rows,
// display codes, colours, the columns past the record end, and the edit font's message.
#include "windowed/datapaint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit/color_def.h"
#include "core/edit/exclude.h"
#include "core/edit/find_marks.h"
#include "core/edit/line.h"
#include "core/edit/rows.h"
#include "core/edit/task.h"
#include "core/edit/taskprofile.h"
#include "core/profiles/profile.h"
#include "core/session/color_selectors.h"
#include "core/session/optstate.h"
#include "core/session/var.h"
#include "platform/ui/draw.h"
#include "platform/ui/headless/headless.h"
#include "platform/ui/window.h"
#include "tests/support/edit_fixture.h"
#include "windowed/editfont.h"
#include "windowed/fieldbar.h"
#include "windowed/profile.h"

namespace {

// Leaves messages to the default handling by answering 1. The tests call the painters themselves,
// so these windows need no painting of their own.
int NoProc(UiWindow, const UiMsg&, void*) {
    return 1;
}

// Open sets the font, the colours, the task and its window; a test then changes the task, calls
// Paint, and reads the cells back with Cell, Text and Pair. Changes made after a Paint show up
// only after another one.
class DataPaint : public EditTest {
   protected:
    // Stays 0 until Open makes it; the tests of the edit font do without.
    UiWindow window = 0;

    // A task on a data window of rows x columns cells with a line-command area of width w.
    void Open(const std::vector<std::string>& lines, int rows, int columns, int w) {
        // The font comes first because the windows below are sized for its cells of 8 x 16 pixels.
        VarSet(s(), "ZFONT.DISPLAY", "Courier,10,Normal,DEFAULT");
        EditFontSet(s());
        // Every element its own pair, so that a cell's colour tells its element.
        for (int e = 0; e < CLR_ELEMENT_COUNT; ++e)
            ASSERT_EQ(ColorSelectorSet(s(), e, e % 16, (e / 16 * 7 + e + 1) % 16), 0);
        Make(lines, rows, columns);
        task->lcmdWidth = w;
        // The 4 extra pixels leave room for a margin: text rows start 2 pixels down, so row 3
        // begins at y = 2 + 16 * 2 = 34.
        window = Window(columns * 8 + 4, rows * 16 + 4);
    }

    UiWindow Window(int w, int h) {
        UiWindowSpec ws;
        ws.className = "VEKData";
        ws.rect = {0, 0, w, h};
        ws.visible = true;
        return UiWindowMake(ws, NoProc, nullptr);
    }

    DataPaintView View() { return DataPaintViewOf(s(), window); }

    // The frame decides which line stands in which row, so it is rebuilt before painting. The
    // rectangle covers the whole client area.
    void Paint() {
        FrameRebuild(task);
        int w = 0, h = 0;
        UiClientSize(window, &w, &h);
        DataWindowPaint(s(), task, View(), {0, 0, w, h});
    }

    // The row counts from 1 but the column from 0. The window must have been painted before, since
    // an unpainted one has no grid.
    const UiCell& Cell(int row, int col) {
        const UiGrid* g = HeadlessWindowGrid(window);
        return g->cells[static_cast<size_t>(row - 1) * static_cast<size_t>(g->cols) +
                        static_cast<size_t>(col)];
    }

    // Row r (1-based) of the window as text, `n` cells from cell `from`.
    std::string Text(int r, int from, int n) {
        std::string out;
        for (int c = from; c < from + n; ++c) out += static_cast<char>(Cell(r, c).ch);
        return out;
    }

    // The pair is packed as in the grid. By the formula in Open, element 1 has foreground 1 and
    // background 2, giving 18, while an element 17 has the same foreground but background (7 + 17
    // + 1) % 16 = 9, giving 25.
    int Pair(int element) {
        int fg = 0, bg = 0;
        ColorSelectorGet(s(), element, &fg, &bg);
        return fg * 16 + bg;
    }

    // The frame row showing data line n.
    int RowOf(int n) {
        for (int r = 1; r <= kFrameRowsMax; ++r)
            if (TaskGetFrameLine(task, r) == DataLine(n)) return r;
        // No frame row shows the line. Cell and Text count rows from 1, so their callers need a
        // line that is in the frame.
        return 0;
    }
};

TEST_F(DataPaint, LineNumbersShowTheLastDigitsOrBlanks) {
    Open(Numbered(20), 20, 40, 6);
    Paint();
    // A width of 6 holds five digits and a blank.
    EXPECT_EQ(Text(RowOf(12), 0, 6), "00012 ");
    EXPECT_EQ(Cell(RowOf(12), 0).color, Pair(CLR_LINE_NUMBER));
    s()->edit.showLineNum = false;
    Paint();
    EXPECT_EQ(Text(RowOf(12), 0, 6), "      ");
    EXPECT_EQ(Text(RowOf(12), 6, 7), "line 12");
}

TEST_F(DataPaint, NumberedFileShowsItsOwnNumbersUnlessALetterIsInThem) {
    Open({"000100 MOVE A TO B.", "00A200 ADD 1 TO C."}, 10, 40, 7);
    NumberCobol();
    task->prof.numberAuto = 1;
    Paint();
    EXPECT_EQ(Text(RowOf(1), 0, 7), "000100 ");
    // The A keeps 00A200 from being taken as a number, so the line's position is shown instead, in
    // six digits.
    EXPECT_EQ(Text(RowOf(2), 0, 7), "000002 ");
}

TEST_F(DataPaint, AnEbcdicFileShowsItsNumbersAndTextTranslated) {
    Open({"\xF0\xF0\xF0\xF3\xF0\xF0\x40\xC1\xC2"}, 10, 40, 7);
    NumberCobol();
    task->prof.numberAuto = 1;
    task->prof.charsetFile = kCharsetEbcdic;
    // Scrolls past the six digits and the blank, so the text area starts at the bytes C1 and C2,
    // which are A and B. The prefix still reads its number from the columns scrolled away.
    task->horzOffset = 7;
    Paint();
    EXPECT_EQ(Text(RowOf(1), 0, 10), "000300 AB ");
}

TEST_F(DataPaint, TopAndBottomBannersAreCentredInAsterisks) {
    Open({"a"}, 10, 40, 9);
    Paint();
    const std::string stars(9, '*');
    // A prefix of 9 leaves 31 cells. " Top of Data " takes 13 and the other 18 split evenly; "
    // Bottom of Data " takes 16, and of the other 15 the odd asterisk goes to the right.
    EXPECT_EQ(Text(1, 0, 40), "******** " + stars + " Top of Data " + stars);
    EXPECT_EQ(Text(3, 0, 40),
              "******** " + std::string(7, '*') + " Bottom of Data " + std::string(8, '*'));
    EXPECT_EQ(Cell(1, 0).color, Pair(CLR_LINE_LABEL));
    EXPECT_EQ(Cell(1, 9).color, Pair(CLR_TOF_LINE));
}

TEST_F(DataPaint, PrefixesByKindAndTheirColours) {
    Open({"one", "two", "three", "four"}, 10, 40, 6);
    // One kind of prefix per line: a pending line command, a changed line, a label and an error.
    LineCmdFieldSet(task, DataLine(1), "D");
    DataLine(2)->changed = true;
    LineLabelSet(DataLine(3), ".LAB");
    DataLine(4)->errorFlag = true;
    Paint();
    EXPECT_EQ(Text(RowOf(1), 0, 6), "D     ");
    EXPECT_EQ(Cell(RowOf(1), 0).color, Pair(CLR_LINE_COMMAND));
    EXPECT_EQ(Text(RowOf(2), 0, 6), "==CHG>");
    EXPECT_EQ(Cell(RowOf(2), 0).color, Pair(CLR_LINE_LABEL));
    EXPECT_EQ(Text(RowOf(3), 0, 6), ".LAB  ");
    EXPECT_EQ(Text(RowOf(4), 0, 6), "==ERR>");
    EXPECT_EQ(Cell(RowOf(4), 5).color, Pair(CLR_LINE_LABEL));
}

TEST_F(DataPaint, DisplayCodesInEffectExceptUnderTheTerminalFace) {
    // The length is given because the text holds a NUL, which would otherwise end it. That byte is
    // painted as a blank under both faces.
    Open({std::string("\x01x\0y", 4)}, 10, 40, 6);
    SessionGetDisplayCodes(s())[1] = 0xFE;
    Paint();
    EXPECT_EQ(Text(RowOf(1), 6, 4), "\xFEx y");
    VarSet(s(), "ZFONT.DISPLAY", "Terminal,9,Normal,OEM");
    // The variable alone changes here, without another EditFontSet; the next Paint makes a new
    // view and shows byte 1 as it is.
    Paint();
    EXPECT_EQ(Text(RowOf(1), 6, 4), "\x01x y");
}

TEST_F(DataPaint, HexViewOverAnEmptyLineGivesEmptyRowsAndDashes) {
    Open({""}, 10, 40, 6);
    ASSERT_EQ(TaskHexRowsInsert(task, DataLine(1)->next, true), 0);
    Paint();
    const int r = RowOf(1);
    EXPECT_EQ(Text(r + 1, 0, 40), std::string(40, ' '));
    EXPECT_EQ(Text(r + 2, 0, 40), std::string(40, ' '));
    EXPECT_EQ(Text(r + 3, 0, 40), "------" + std::string(34, '-'));
    EXPECT_EQ(Cell(r + 1, 0).color, Pair(CLR_LINE_COMMAND));
    EXPECT_EQ(Cell(r + 3, 6).color, Pair(CLR_HEX_LINE));
    EXPECT_TRUE(task->hexPainted);
}

TEST_F(DataPaint, HexRowsShowTheDigitsOfTheVisibleColumns) {
    Open({"AZ"}, 10, 40, 6);
    ASSERT_EQ(TaskHexRowsInsert(task, DataLine(1)->next, true), 0);
    Paint();
    const int r = RowOf(1);
    // A is 41 and Z is 5A in hex: the upper row holds the high digits 4 and 5, the lower one 1 and
    // A.
    EXPECT_EQ(Text(r + 1, 6, 3), "45 ");
    EXPECT_EQ(Text(r + 2, 6, 3), "1A ");
}

TEST_F(DataPaint, SelectionFoundMarksAndColourBufferColourTheirColumns) {
    Open({"abcdefgh", "ijklmnop", "qrstuvwx"}, 10, 40, 6);
    // Selection columns count from 1 and include the end, so 3 to 4 are cells 6 + 2 and 6 + 3. The
    // found mark takes a start and a length: 2 and 3 cover columns 2 to 4.
    LineSetSelStart(DataLine(1), 3);
    LineSetSelEnd(DataLine(1), 4);
    FoundMarkAdd(task, DataLine(2), 2, 3);
    ASSERT_GE(LineColorBufAlloc(task, DataLine(3)), 0);
    // The buffer has one byte per column, foreground * 16 + background, which the cells must show
    // unchanged.
    for (int i = 0; i < 8; ++i) LineColorBuf(DataLine(3))[i] = i < 4 ? 0x1E : 0x2D;
    Paint();
    const int edit = Pair(CLR_EDIT_TEXT), select = Pair(CLR_SELECT_TEXT),
              found = Pair(CLR_FOUND_TEXT);
    const int r1 = RowOf(1), r2 = RowOf(2), r3 = RowOf(3);
    EXPECT_EQ(Cell(r1, 6 + 1).color, edit);
    EXPECT_EQ(Cell(r1, 6 + 2).color, select);
    EXPECT_EQ(Cell(r1, 6 + 3).color, select);
    EXPECT_EQ(Cell(r1, 6 + 4).color, edit);
    EXPECT_EQ(Cell(r2, 6 + 0).color, edit);
    EXPECT_EQ(Cell(r2, 6 + 1).color, found);
    EXPECT_EQ(Cell(r2, 6 + 3).color, found);
    EXPECT_EQ(Cell(r2, 6 + 4).color, edit);
    EXPECT_EQ(Cell(r3, 6 + 3).color, 0x1E);
    EXPECT_EQ(Cell(r3, 6 + 4).color, 0x2D);
    EXPECT_EQ(Text(r3, 6, 8), "qrstuvwx");
}

TEST_F(DataPaint, CursorRowColouringKeepsSelectionAndFindHighlights) {
    Open({"abcdefgh"}, 10, 40, 6);
    s()->edit.colorCursorLine = true;
    s()->edit.colorCursorLcmd = true;
    ASSERT_GE(LineColorBufAlloc(task, DataLine(1)), 0);
    int ffg = 0, fbg = 0;
    ColorSelectorGet(s(), CLR_FOUND_TEXT, &ffg, &fbg);
    // Column 6 carries the FOUND TEXT pair and the others an ordinary 0x1E. The cursor line's
    // colour must replace the ordinary one and spare the found one.
    for (int i = 0; i < 8; ++i)
        LineColorBuf(DataLine(1))[i] = static_cast<unsigned char>(i == 5 ? ffg * 16 + fbg : 0x1E);
    LineSetSelStart(DataLine(1), 1);
    LineSetSelEnd(DataLine(1), 2);
    task->cursorRow = RowOf(1);
    Paint();
    const int r = RowOf(1), cursor = Pair(CLR_CURSOR_LINE);
    EXPECT_EQ(Cell(r, 0).color, cursor);
    EXPECT_EQ(Cell(r, 6).color, Pair(CLR_SELECT_TEXT));
    EXPECT_EQ(Cell(r, 6 + 3).color, cursor);
    EXPECT_EQ(Cell(r, 6 + 5).color, Pair(CLR_FOUND_TEXT));
    // Cell 26 lies past the eight characters of the record, and the cursor line's colour still
    // reaches it.
    EXPECT_EQ(Cell(r, 6 + 20).color, cursor);
}

TEST_F(DataPaint, ColumnsPastTheRecordEndAndTheHorizontalOffset) {
    Open({"0123456789abcdefghij"}, 10, 40, 6);
    task->prof.maxRecLen = 20;
    // Of 20 columns 5 are scrolled away; the other 15 fill cells 6 to 20.
    task->horzOffset = 5;
    Paint();
    const int r = RowOf(1);
    EXPECT_EQ(Text(r, 6, 15), "56789abcdefghij");
    // The record ends at screen column 6 + 15: beyond it LINE NUMBER blanks.
    EXPECT_EQ(Cell(r, 21).color, Pair(CLR_LINE_NUMBER));
    EXPECT_EQ(Cell(r, 39).color, Pair(CLR_LINE_NUMBER));
    EXPECT_EQ(Cell(r, 20).color, Pair(CLR_EDIT_TEXT));
    // The banner is not shifted.
    EXPECT_EQ(Text(1, 6, 9), "*********");
}

TEST_F(DataPaint, OnlyTheRowsOfTheDirtyRectangleArePainted) {
    Open(Numbered(8), 10, 40, 6);
    Paint();
    // The new offset marks the repainted rows: a row painted again loses its first letter, and one
    // left alone keeps it.
    task->horzOffset = 1;
    FrameRebuild(task);
    DataWindowPaint(s(), task, View(), {0, 2 + 16 * 2, 40 * 8, 16});  // row 3 only
    EXPECT_EQ(Text(2, 6, 6), "line 1");
    EXPECT_EQ(Text(3, 6, 6), "ine 2 ");
    EXPECT_EQ(Text(4, 6, 6), "line 3");
    // In batch mode even a full rectangle paints nothing; otherwise row 4 would now read "ine 3".
    s()->batch = true;
    DataWindowPaint(s(), task, View(), {0, 0, 40 * 8, 160});
    EXPECT_EQ(Text(4, 6, 6), "line 3");
    s()->batch = false;
}

TEST_F(DataPaint, FieldBarShowsTheNamesAtTheirDataColumns) {
    Open({"a"}, 10, 40, 6);
    ColorizationDef def;
    def.fields.push_back({1, 5, {}, "FIRST"});
    // FIRST is scrolled away at offset 10. Column 40 would fall in cell 6 + 29 = 35, still inside
    // the bar, yet the expected text ends at SECOND: a field named Undefined is left out.
    def.fields.push_back({20, 30, {}, "SECOND"});
    def.fields.push_back({40, 45, {}, "Undefined"});
    FileProfile profile;  // no eye catcher: never freed
    profile.ClrDef = &def;
    task->profState = std::make_shared<TaskProfileState>();
    task->profState->profile = &profile;
    task->horzOffset = 10;
    UiWindow bar = Window(40 * 8 + 4, 18);
    FieldBarPaint(task, bar, View());
    std::string text = HeadlessWindowText(bar);
    // Data column 20 at offset 10 is the tenth text column: screen column 6 + 9.
    EXPECT_EQ(text.substr(0, text.find('\n')), std::string(15, ' ') + "SECOND");
    task->rulerOn = true;
    FieldBarPaint(task, bar, View());
    text = HeadlessWindowText(bar);
    // The ruler starts at data column 11, so the 2 for column 20 is its tenth character.
    EXPECT_EQ(text.substr(6, 12), "----+----2--");
    // The profile is a local of this test and the task outlives it, so the pointer is taken back
    // first.
    task->profState->profile = nullptr;
}

TEST_F(DataPaint, ExcludedRunsShowTheirMarkerOrTheHiddenLinesMark) {
    Open({"a", "b", "c"}, 10, 40, 6);
    LineExclude(task, DataLine(2));
    // Excluding a line does not place its marker row; this call does, before the frame is built.
    ASSERT_EQ(ExcludedMarkersRebuild(task), 0);
    Paint();
    const int r = RowOf(1);
    EXPECT_EQ(Text(r, 0, 6), "00001 ");
    EXPECT_EQ(Cell(r + 1, 6).color, Pair(CLR_EXCLUDE_LINE));
    EXPECT_EQ(Cell(r + 1, 0).color, Pair(CLR_LINE_NUMBER));
    task->hideExcluded = true;
    FrameRebuild(task);
    Paint();
    // The mark: a line along the bottom of line 1's row from x = 4 to (6 - 1) * 8 + 1 = 41.
    EXPECT_EQ(Text(RowOf(1), 0, 7), "------a");
    // The mark is a drawn line, so the foreground alone is compared; dividing by 16 drops the
    // background.
    EXPECT_EQ(Cell(RowOf(1), 0).color / 16, Pair(CLR_LINE_NUMBER) / 16);
    EXPECT_EQ(Text(RowOf(1) + 1, 6, 1), "c");
}

TEST_F(DataPaint, TheFramesPaintersDrawTheCurrentTask) {
    Open({"hello"}, 10, 40, 6);
    FrameRebuild(task);
    // This form is given no task and paints the session's current one.
    DataWindowPaint(s(), window, {0, 0, 40 * 8 + 4, 10 * 16 + 4});
    EXPECT_EQ(Text(RowOf(1), 6, 5), "hello");
    UiWindow bar = Window(40 * 8 + 4, 18);
    UiMsg paint;
    paint.window = bar;
    paint.code = UI_PAINT;
    EXPECT_EQ(FieldBarProc(bar, paint, s()), 1);  // no field bar shown: the default's
    // Having no grid shows that nothing was drawn on the bar.
    EXPECT_EQ(HeadlessWindowGrid(bar), nullptr);
    task->fieldbarShown = true;
    task->rulerOn = true;
    EXPECT_EQ(FieldBarProc(bar, paint, s()), 0);
    EXPECT_EQ(HeadlessWindowText(bar).substr(6, 10), "----+----1");
}

TEST_F(DataPaint, EditFontCellAndLineLeading) {
    VarSet(s(), "ZFONT.DISPLAY", "Courier,10,Bold,OEM");
    VarSet(s(), "ZEDIT.LINELEADING", "3");
    EditFontSet(s());
    const LumiraProfile* l = LumiraProfileState(s());
    EXPECT_EQ(s()->edit.charWidth, 8);
    EXPECT_EQ(l->charHeight, 16);
    // The font's height of 16 plus the leading of 3.
    EXPECT_EQ(s()->edit.lineHeight, 19);
    EXPECT_EQ(UiFontGetSpec(l->editFont).weight, 700);
    EXPECT_EQ(UiFontGetSpec(l->editFont).charset, UI_CHARSET_OEM);
    EXPECT_EQ(ts.LastMessage(), "");
}

// A pixel screen whose fonts come out as one installed face, whatever was asked for.
bool OneFace(UiFont, const UiFontSpec&, UiFontMetrics* m) {
    m->height = 15;
    m->averageWidth = 9;
    m->face = "DejaVu Sans Mono";
    return true;
}

TEST_F(DataPaint, AFaceWithNoFontAndNoSubstituteFallsBackWithAMessage) {
    // The backend is changed in copies, so the headless one keeps its own fontCreate. The copies
    // are locals, and the headless backend has to be set again before they go.
    UiPixelBackend pixel = *HeadlessBackend()->pixel;
    pixel.fontCreate = OneFace;
    UiBackend backend = *HeadlessBackend();
    backend.pixel = &pixel;
    UiBackendSet(&backend);
    VarSet(s(), "ZFONT.DISPLAY", "NoSuchFace,12,Normal,DEFAULT");
    EditFontSet(s());
    // Kept now, because the messages are cleared before the second font is tried.
    const std::string message = ts.LastMessage();
    // The same installed face comes back for IBM3270, but there it counts as a substitute: a font
    // is set and no message appears.
    const int substitute = [&] {
        VarSet(s(), "ZFONT.DISPLAY", "IBM3270,12,Normal,DEFAULT");
        ts.ClearMessages();
        EditFontSet(s());
        return LumiraProfileState(s())->editFont;
    }();
    const std::string afterSubstitute = ts.LastMessage();
    UiBackendSet(HeadlessBackend());
    EXPECT_EQ(message, "Unable to set edit font, 'NoSuchFace,12,Normal', using default font.");
    EXPECT_NE(substitute, 0);
    EXPECT_EQ(afterSubstitute, "");
}

// Case does not matter, neither for the wanted face nor for the one found. An empty found name
// fits nothing, not even Courier, which accepts a substitute.
TEST(EditFontFace, SubstitutesOnlyForTheKnownFixedFaces) {
    EXPECT_TRUE(EditFontFaceFits("Courier", "Liberation Mono"));
    EXPECT_TRUE(EditFontFaceFits("terminal", "DejaVu Sans Mono"));
    EXPECT_TRUE(EditFontFaceFits("Lucida Console", "lucida console"));
    EXPECT_FALSE(EditFontFaceFits("Lucida Console", "DejaVu Sans"));
    EXPECT_FALSE(EditFontFaceFits("Courier", ""));
}

}  // namespace
