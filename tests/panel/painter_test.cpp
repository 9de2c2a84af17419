// The painter: what the grid handed to the backend shows for the fixed rows and for objects.
#include "panel/painter.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/edit/color_table.h"
#include "core/edit/task.h"
#include "core/edit/tasklife.h"
#include "core/session/color_selectors.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "panel/colorscheme.h"
#include "panel/editview.h"
#include "panel/fixedrows.h"
#include "panel/options.h"
#include "panel/panel.h"
#include "panel/panelstate.h"
#include "platform/ui/headless/headless.h"
#include "tests/support/harness.h"
#include "tests/support/screen_check.h"

namespace {

// Paints a session's Panel into the headless backend and compares the characters and colours of
// the grid that arrives there. A test adds or changes objects, colours or variables, invalidates
// the rows concerned, paints and reads the last grid. Order matters, since a paint composes only
// invalid rows and ColorAt reads the latest grid without painting. Towards the end a recording
// backend takes the headless one's place, to show that the scheme, the session's palette and the
// backend's palette stay in step.
struct PaintFixture {
    TestSession t;
    // Members are initialised in the order they are declared, so t has to stay above s.
    Session* s = t.session();
    Panel* p = nullptr;
    explicit PaintFixture(const char* effect = nullptr, int rows = 24, int cols = 80) {
        // Set ahead of the defaults, which leave a value already there: with "None" the
        // underscores of that effect do appear. Null leaves the choice to the defaults.
        if (effect) VarSet(s, "ZFIELDEFFECT", effect);
        PanelDisplayOptionsDefaults(s);
        p = PanelNew(s, rows, cols);
    }
    std::vector<std::string> Lines() {
        PanelPaint(s);
        std::vector<std::string> out;
        std::istringstream in(HeadlessScreenText());
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    std::string Row(int r) {
        PanelPaint(s);
        const UiGrid& g = HeadlessLastScreen();
        std::string out;
        // The cells lie row after row. r counts from 1 and c from 0, so row 3 of an 80-column grid
        // starts at cell 160.
        for (int c = 0; c < g.cols; ++c)
            out += static_cast<char>(g.cells[static_cast<size_t>(r - 1) * g.cols + c].ch);
        return out;
    }
    // The whole screen as painted now (see ExpectScreenText).
    void ExpectScreen(std::string_view expected, const char* file = __builtin_FILE(),
                      int line = __builtin_LINE()) {
        PanelPaint(s);
        // The builtins used as default arguments are evaluated at the call, so the position passed
        // on is the test's own line and not this one.
        ExpectScreenText(ScreenText(HeadlessLastScreen()), expected, file, line);
    }
    unsigned char ColorAt(int r, int c) {
        // Needs a paint before it. Row and column both count from 1: row 5, column 18 of 80
        // columns is cell 4 * 80 + 17 = 337.
        const UiGrid& g = HeadlessLastScreen();
        return g.cells[static_cast<size_t>(r - 1) * g.cols + (c - 1)].color;
    }
    unsigned char Element(int e) {
        int fg, bg;
        PanelColorSelectorGet(s, e, &fg, &bg);
        // A cell's colour holds the foreground in the high four bits and the background in the low
        // four; 7 on 10 gives 0x7A.
        return static_cast<unsigned char>(fg << 4 | bg);
    }
};

}  // namespace

TEST(Painter, FixedRowsAt80x24) {
    PaintFixture f;
    f.ExpectScreen(R"(
 COMMAND ===>























)");
    EXPECT_EQ(f.ColorAt(1, 2), f.Element(PE_DIALOGLABEL));
    // The label's text ends in column 13; the input follows after one blank and runs through
    // column 79.
    EXPECT_EQ(f.ColorAt(1, 15), f.Element(PE_DIALOGINPUT));
    EXPECT_EQ(f.ColorAt(1, 79), f.Element(PE_DIALOGINPUT));
    EXPECT_EQ(f.ColorAt(1, 80), f.Element(PE_DIALOGLABEL));  // the last column is blank filling
    EXPECT_EQ(f.ColorAt(24, 2), f.Element(PE_STATUSLINE));
    EXPECT_EQ(f.ColorAt(24, 79), f.Element(PE_STATUSLINE));
    // Unlike PanelObjectSetValue in the next test, this call needs no invalidation after it for
    // the text to show.
    PanelSetStatus(f.p, "Ready");
    f.ExpectScreen(R"(
 COMMAND ===>






















 Ready
)");
}

TEST(Painter, OnlyInvalidRowsAreComposedAgain) {
    PaintFixture f;
    // The first paint leaves no row invalid; without it the new value would show at once and the
    // test would prove nothing.
    f.Lines();
    PanelObject* status = PanelFindObject(f.p, "STATUS");
    // Changes the object but does not mark its row, so the next paint still shows the old blank
    // status line.
    PanelObjectSetValue(f.p, status, "not yet");
    f.ExpectScreen(R"(
 COMMAND ===>























)");
    PanelInvalidateRow(f.p, 24);
    f.ExpectScreen(R"(
 COMMAND ===>






















 not yet
)");
}

TEST(Painter, PaintingTheCommandRowRepaintsRowOne) {
    PaintFixture f;
    PanelStateGet(f.s)->menuBarShown = true;
    // The rows were laid out by the fixture before the menu bar was switched on. The reset lays
    // them out again, which moves the command line to row 2.
    PanelReset(f.p);
    f.Lines();
    PanelObjectSetValue(f.p, PanelFindObject(f.p, "MENUBTN"), " Edit ");
    // The changed button is on row 1, yet only row 2 is marked; the new text shows because
    // composing the command row takes row 1 along.
    PanelInvalidateRow(f.p, 2);
    f.ExpectScreen(R"(
  Edit
 COMMAND ===>






















)");
}

TEST(Painter, NoFieldEffectShowsBlanksOfFieldsAsUnderscores) {
    PaintFixture f("None");
    // Filling goes by the display width of 6, not by the 10 after it: "ab" and four underscores.
    DLMAddObj(f.p, "IN", "ab", "", POBJ_INPUT, 5, 2, 6, 10, 0, 3);
    DLMAddObj(f.p, "EMPTY", "", "", POBJ_INPUT, 5, 10, 4, 4, 0, 3);
    DLMAddObj(f.p, "FLAG", " ", "", POBJ_BOOL, 5, 16, 1, 1, 0, 3);
    // A label keeps its trailing blanks as blanks, whatever the field effect.
    DLMAddObj(f.p, "LBL", "x  ", "", POBJ_STATIC, 5, 20, 3, 3, 0, 3);
    PanelInvalidateAll(f.p);
    // STATUS on the last row is STATIC at column 1: no underscores.
    f.ExpectScreen(R"(
 COMMAND ===> _________________________________________________________________



 ab____  ____  _   x



















)");
}

TEST(Painter, ThreeDimensionalFieldsShowTheirBlanks) {
    PaintFixture f;
    // The same field as in the test before, now under the default effect: its four unused cells
    // stay blank.
    DLMAddObj(f.p, "IN", "ab", "", POBJ_INPUT, 5, 2, 6, 10, 0, 3);
    PanelInvalidateAll(f.p);
    f.ExpectScreen(R"(
 COMMAND ===>



 ab



















)");
}

TEST(Painter, ChoiceShowsItsValueAndADropDownArrow) {
    PaintFixture f;
    // Ten cells from column 11 end at column 20. The last two belong to the arrow, which leaves
    // eight for the value, so "Labels1234" below is cut to "Labels12".
    DLMAddObj(f.p, "CHO", "Numbers", "", POBJ_CHOICE, 5, 11, 10, 20, 0, 3);
    DLMAddObj(f.p, "CHO2", "Labels1234", "", POBJ_CHOICE, 6, 11, 10, 20, 0, 3);
    PanelInvalidateAll(f.p);
    f.ExpectScreen(R"(
 COMMAND ===>



          Numbers v
          Labels12v


















)");
    EXPECT_EQ(f.ColorAt(5, 18), f.Element(PE_DIALOGINPUT));
    EXPECT_EQ(f.ColorAt(5, 19), f.Element(PE_DIALOGBUTTON));
    EXPECT_EQ(f.ColorAt(5, 20), f.Element(PE_DIALOGBUTTON));
}

TEST(Painter, ObjectReachingTheLastColumnEndsTheRow) {
    PaintFixture f;
    DLMAddObj(f.p, "A", "front", "", POBJ_STATIC, 5, 2, 5, 5, 0, 3);
    // 72 + 9 - 1 = 80, the last column. An input reaching it is not drawn at all, and the row ends
    // there: AFTER is missing although it lies further left, because it was added later, while A,
    // added earlier, shows.
    DLMAddObj(f.p, "IN", "longinput", "", POBJ_INPUT, 5, 72, 9, 9, 0, 3);
    DLMAddObj(f.p, "AFTER", "after", "", POBJ_STATIC, 5, 10, 5, 5, 0, 3);
    // A label that reaches column 80 also ends the row, but it is drawn as far as column 79, so it
    // loses its last letter.
    DLMAddObj(f.p, "S", "statictext", "", POBJ_STATIC, 6, 71, 10, 10, 0, 3);
    DLMAddObj(f.p, "AFTER2", "after", "", POBJ_STATIC, 6, 2, 5, 5, 0, 3);
    // 76 + 4 - 1 = 79, the furthest an object can reach and still be shown whole.
    DLMAddObj(f.p, "FITS", "fits", "", POBJ_STATIC, 7, 76, 4, 4, 0, 3);
    PanelInvalidateAll(f.p);
    f.ExpectScreen(R"(
 COMMAND ===>



 front
                                                                      statictex
                                                                           fits

















)");
    // Where the input would start there is only the row's filling in the label colour.
    EXPECT_EQ(f.ColorAt(5, 72), f.Element(PE_DIALOGLABEL));
}

TEST(Painter, HorizontalOffsetScrollsTheShownPart) {
    PaintFixture f;
    DLMAddObj(f.p, "IN", "0123456789", "", POBJ_INPUT, 5, 2, 4, 10, 0, 3);
    // Written straight into the object, so the row has to be invalidated by hand. From offset 7
    // only "789" is left, and the fourth cell stays blank.
    PanelFindObject(f.p, "IN")->hOffset = 7;
    PanelInvalidateAll(f.p);
    f.ExpectScreen(R"(
 COMMAND ===>



 789



















)");
}

TEST(Painter, EveryByteValueReachesTheGrid) {
    // With 255 columns an object of 254 cells still ends before the last column, which would
    // otherwise cut it.
    PaintFixture f(nullptr, 24, 255);
    std::string all;
    // Runs from 0 to 253. The zero byte comes first, so a value treated as a C string would arrive
    // empty.
    for (int b = 0; b < 254; ++b) all += static_cast<char>(b);
    DLMAddObj(f.p, "ALL", all, "", POBJ_STATIC, 5, 1, 254, 254, 0, 3);
    PanelInvalidateAll(f.p);
    f.Lines();
    const UiGrid& g = HeadlessLastScreen();
    for (int b = 0; b < 254; ++b) EXPECT_EQ(g.cells[4 * 255 + b].ch, b);
}

TEST(Painter, OutlineColourMatchingTheBackgroundIsSwitched) {
    PaintFixture f("None");
    PanelColorSelectorSet(f.s, PE_DIALOGLABEL, 0, 3);  // black on white
    PanelColorSelectorSet(f.s, PE_DIALOGINPUT, 3, 0);  // white on black
    VarSet(f.s, "ZOUTLINECOLOR", "White");
    f.t.ClearMessages();
    f.Lines();
    // White is the label background, Black the input background: Gray is the first that shows.
    EXPECT_EQ(VarGet(f.s, "ZOUTLINECOLOR"), "Gray");
    EXPECT_EQ(f.t.LastMessage(),
              "PAINTEVENT5:  Outline color 'White' may not match dialog background or input "
              "background, switched to 'Gray'.\n\nSee OPTIONS, item DISPLAY, field 'Outline color' "
              "for other choices.");
    // Gray is now the stored colour, so painting every row again finds no clash and must not
    // repeat the message.
    f.t.ClearMessages();
    PanelInvalidateAll(f.p);
    f.Lines();
    EXPECT_TRUE(f.t.Messages().empty());
}

TEST(Painter, OutlineColourIsNotCheckedWithRaisedFieldsAndNoScrollBar) {
    PaintFixture f;
    PanelColorSelectorSet(f.s, PE_DIALOGLABEL, 0, 3);
    // The same clash with the label background as in the test before, but here nothing on the
    // screen uses the outline colour, so the variable must stay as it was set.
    VarSet(f.s, "ZOUTLINECOLOR", "White");
    f.Lines();
    EXPECT_EQ(VarGet(f.s, "ZOUTLINECOLOR"), "White");
    EXPECT_TRUE(f.t.Messages().empty());
}

TEST(Painter, ScrollBarWithArrowsTrackAndThumb) {
    PaintFixture f;
    DisplayFramePush(f.s, "filelist", "LIST");
    // One cell wide and six high from row 3: arrows on rows 3 and 8, the track on the four rows 4
    // to 7.
    DLMAddObj(f.p, "LISTSCROLLV", "", "", POBJ_SCROLLV, 3, 78, 1, 6, 0, 0);
    // Stands in for the file list and puts the thumb on the last track cell: 4 - 1 = 3 cells below
    // row 4, which is row 7.
    PanelStateGet(f.s)->calls.flistThumb = [](Session*, int track) { return track - 1; };
    PanelInvalidateAll(f.p);
    f.ExpectScreen(R"(
 COMMAND ===>

                                                                             ^




                                                                             v
















)");
    // Track and thumb are blanks told apart by their background, so only the low four bits are
    // compared.
    unsigned char track = f.ColorAt(4, 78) & 0x0F;
    EXPECT_EQ(track, 1);  // the gray outline colour's palette entry
    int fg, bg;
    PanelColorSelectorGet(f.s, PE_DIALOGINPUT, &fg, &bg);
    EXPECT_EQ(f.ColorAt(7, 78) & 0x0F, bg);  // the thumb at the end of the track
    // The Panel keeps the bar's place counted from 0, so column 78 is 77 and row 3 is 2.
    EXPECT_EQ(f.p->scrollBarLeft, 77);
    EXPECT_EQ(f.p->scrollBarTop, 2);
    EXPECT_EQ(f.p->scrollBarHeight, 6);
    EXPECT_EQ(f.p->arrowSize, 1);
}

TEST(Painter, EditTaskRowsComeFromTheEditViewWithinTheirWidth) {
    PaintFixture f;
    Task* task = TaskNewFromLines(f.s, {std::string(200, 'x')}, 'E', f.t.root() + "/a.cbl");
    ASSERT_NE(task, nullptr);
    DisplayFramePush(f.s, "task", "a.cbl");
    EditViewRefresh(task);
    // Body row 2 (Panel row 3) shows the line as the edit view composes it in 77 cells (scroll
    // bar on: 3 columns left for it), the last of them blank.
    unsigned char text[kPanelRowCells], fg[kPanelRowCells], bg[kPanelRowCells];
    int length = EditViewRowCompose(f.s, 2, text, fg, bg, 77);
    ASSERT_EQ(length, 76);
    std::string composed(reinterpret_cast<const char*>(text), 76);
    // Makes sure the composed row really holds the line's text; two blank rows would be equal as
    // well.
    EXPECT_NE(composed.find(std::string(60, 'x')), std::string::npos);
    // The paint composes this row from the task, so it has to come before TaskDestroy. The copy
    // outlives the task and is compared afterwards.
    std::string row = f.Row(3);
    TaskDestroy(task);
    EXPECT_EQ(row, composed + "    ");
}

TEST(Painter, CaretFollowsTheCursor) {
    PaintFixture f;
    PanelSetCursor(f.p, 1, 15);
    PanelPaint(f.s);
    // The Panel's cursor counts from 1 and the backend's caret from 0, so 1,15 arrives as 0,14.
    EXPECT_EQ(HeadlessLastScreen().caretRow, 0);
    EXPECT_EQ(HeadlessLastScreen().caretCol, 14);
}

namespace {

// A backend that keeps the palette it is given.
uint32_t g_sentPalette[16];
int g_paletteSends = 0;
void KeepPalette(const uint32_t rgb[16]) {
    // Copies the entries, so the checks do not depend on how long the caller's array lives.
    for (int i = 0; i < 16; ++i) g_sentPalette[i] = rgb[i];
    ++g_paletteSends;
}
bool NoInput() {
    return false;
}
// Only the input check and the palette call are filled in; the paints of the next test get by with
// the others null.
const UiBackend kPaletteBackend = {"palette", NoInput, nullptr, nullptr,     nullptr,
                                   nullptr,   nullptr, nullptr, KeepPalette, nullptr};

}  // namespace

TEST(Painter, OnePaletteTheSchemesWithTheSessionsCopyAndTheBackendsFollowing) {
    PaintFixture f;
    // The backend is set for the whole process, not for a session. The headless one must be put
    // back at the end, or later tests in the same run would paint into this one.
    UiBackendSet(&kPaletteBackend);
    g_paletteSends = 0;
    PanelPaint(f.s);
    ASSERT_EQ(g_paletteSends, 1);
    EXPECT_EQ(g_sentPalette[14], 0xFF0000u);  // red, 0xRRGGBB
    EXPECT_EQ(g_sentPalette[8], 0x000080u);   // navy

    // A colour set through the panel's setter is the scheme's, the session palette's and,
    // at the next paint, the backend's.
    PanelSessionSetPaletteColor(f.s, 8, 1, 2, 300);
    EXPECT_EQ(ColorSchemeCurrent(f.s).palette[8], 0x0102FFu);
    EXPECT_EQ(SessionGetPaletteColor(f.s, 8), 0x0102FFu);
    int r, g, b;
    PanelSessionGetPaletteColor(f.s, 8, &r, &g, &b);
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{1, 2, 255}));
    PanelPaint(f.s);
    // The new colour costs one more send, made by the paint.
    EXPECT_EQ(g_paletteSends, 2);
    EXPECT_EQ(g_sentPalette[8], 0x0102FFu);

    // A whole scheme does the same, and the defaults come back from the scheme's built-in one.
    ColorScheme scheme = ColorSchemeBuiltIn();
    scheme.palette[0] = 0x112233;
    ColorSchemeSet(f.s, scheme);
    EXPECT_EQ(SessionGetPaletteColor(f.s, 0), 0x112233u);
    // Entry 0 differs from the built-in scheme at this point and entry 8 no longer does, so the
    // check of entry 0 is the one that shows the reset.
    PanelPaletteDefaults(f.s);
    EXPECT_EQ(SessionGetPaletteColor(f.s, 0), 0u);
    EXPECT_EQ(SessionGetPaletteColor(f.s, 8), 0x000080u);
    PanelPaint(f.s);
    EXPECT_EQ(g_sentPalette[8], 0x000080u);
    UiBackendSet(HeadlessBackend());
}

TEST(Painter, ElementColoursAreTheSchemes) {
    PaintFixture f;
    // Refused because text and background would be the same colour. The next two fail on an
    // element past the last one and on a colour above 15.
    EXPECT_EQ(PanelColorSelectorSet(f.s, PE_STATUSLINE, 4, 4), -1);
    EXPECT_EQ(PanelColorSelectorSet(f.s, PE_COUNT, 1, 2), -1);
    EXPECT_EQ(PanelColorSelectorSet(f.s, PE_STATUSLINE, 16, 2), -1);
    ASSERT_EQ(PanelColorSelectorSet(f.s, PE_STATUSLINE, 1, 2), 0);
    EXPECT_EQ(ColorSchemeCurrent(f.s).elements[PE_STATUSLINE], (std::array<uint8_t, 2>{1, 2}));
    PanelElementDefaults(f.s);
    // The pair is foreground, then background, the same order as the setter's arguments.
    EXPECT_EQ(ColorSchemeCurrent(f.s).elements[PE_STATUSLINE], (std::array<uint8_t, 2>{7, 10}));
    // The refused calls above report through their return value alone.
    EXPECT_TRUE(f.t.Messages().empty());
}
