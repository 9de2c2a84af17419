// The Panel and its objects: adding with its checks, values, lookups, clearing, the cursor,
// invalidation, and the fixed rows around the body.
#include "panel/panel.h"

#include <gtest/gtest.h>

#include <string>

#include "core/session/session.h"
#include "core/session/var.h"
#include "panel/fixedrows.h"
#include "panel/options.h"
#include "panel/panelstate.h"
#include "platform/ui/ui.h"
#include "tests/support/harness.h"

namespace {

// A session with the display options at their defaults and an 80 x 24 Panel.
struct PanelFixture {
    // Declared before s and p because members are initialised in declaration order: s is taken
    // from t, and the constructor then builds p from s.
    TestSession t;
    Session* s = t.session();
    Panel* p = nullptr;
    // The option defaults go into the session before PanelNew builds the fixed rows from it. A
    // test that changes a variable or flag afterwards has to call PanelReset before the layout
    // shows the change.
    explicit PanelFixture(int rows = 24, int cols = 80) {
        PanelDisplayOptionsDefaults(s);
        p = PanelNew(s, rows, cols);
    }
    // Gives nullptr when no object has the name, which the clearing tests rely on. Look an object
    // up again after PanelReset or a clear instead of keeping the old pointer.
    PanelObject* Obj(const char* name) { return PanelFindObject(p, name); }
};

}  // namespace

// Runs each case on a fresh panel, so an object accepted in one case can't affect the next. Both
// the return code and the exact message text are checked.
TEST(PanelObjects, AddRefusesBadArgumentsWithTheirMessages) {
    struct Case {
        const char* what;
        std::string name;
        int type, row, col, width, content;
        std::string message;  // "" when accepted
    };
    // Limits are tried from both sides where it matters: 31 characters pass and 32 fail, row 200
    // passes and 201 fails. Row 200 is accepted on a 24-row panel, so the check uses the fixed
    // limit and not the panel's size. The content width's lower bound is the display width, so 9
    // is refused for a field shown 10 wide. An edit line passes with both widths 0.
    const Case cases[] = {
        {"type 6", "X", 6, 3, 2, 5, 5,
         "DLM5:  DLMAddObj: object at row 3, col 2, invalid object type."},
        {"type 9", "X", 9, 3, 2, 5, 5,
         "DLM5:  DLMAddObj: object at row 3, col 2, invalid object type."},
        {"no name", "", POBJ_INPUT, 3, 2, 5, 5,
         "DLM10:  DLMAddObj: INPUT object at row 3, col 2, requires name."},
        {"31-char name", std::string(31, 'N'), POBJ_INPUT, 3, 2, 5, 5, ""},
        {"32-char name", std::string(32, 'N'), POBJ_INPUT, 3, 2, 5, 5,
         "DLM15:  DLMAddObj: INPUT object at row 3, col 2, name too long."},
        {"row 201", "X", POBJ_BUTTON, 201, 2, 5, 5,
         "DLM20:  DLMAddObj: BUTTON object at row 201, col 2, row must be between 1 and 200."},
        {"row 0", "X", POBJ_STATIC, 0, 2, 5, 5,
         "DLM20:  DLMAddObj: STATIC object at row 0, col 2, row must be between 1 and 200."},
        {"row 200", "X", POBJ_STATIC, 200, 2, 5, 5, ""},
        {"col 256", "X", POBJ_BOOL, 3, 256, 1, 1,
         "DLM25:  DLMAddObj: BOOL object at row 3, col 256, col must be between 1 and 255."},
        {"width 0", "X", POBJ_CHOICE, 3, 2, 0, 5,
         "DLM30:  DLMAddObj: CHOICE object at row 3, col 2, display width 0, must be between 1 and "
         "255."},
        {"content below width", "X", POBJ_INPUT, 3, 2, 10, 9,
         "DLM35:  DLMAddObj: INPUT object at row 3, col 2, content width 9, must be between 10 and "
         "255."},
        {"content 256", "X", POBJ_INPUT, 3, 2, 10, 256,
         "DLM35:  DLMAddObj: INPUT object at row 3, col 2, content width 256, must be between 10 "
         "and 255."},
        {"editline takes no widths", "E", POBJ_EDITLINE, 3, 1, 0, 0, ""},
    };
    for (const Case& c : cases) {
        PanelFixture f;
        // Ensures the message compared below comes from DLMAddObj; an accepted case expects no
        // message at all.
        f.t.ClearMessages();
        int rc = DLMAddObj(f.p, c.name, "v", "", c.type, c.row, c.col, c.width, c.content, 0, 3);
        EXPECT_EQ(rc, c.message.empty() ? 0 : -1) << c.what;
        EXPECT_EQ(f.t.LastMessage(), c.message) << c.what;
    }
}

// A request for 500 x 1000 is cut to 200 x 255 without failing, and STATUS lands on the last row
// that is left.
TEST(PanelObjects, PanelNeverGrowsPast200RowsOr255Columns) {
    PanelFixture f(500, 1000);
    EXPECT_EQ(PanelGetRows(f.p), 200);
    EXPECT_EQ(PanelGetColumns(f.p), 255);
    PanelObject* status = f.Obj("STATUS");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->row, 200);
    // Columns 250 to 252 of the last row lie inside the cut size, so the object is accepted beside
    // STATUS.
    EXPECT_EQ(DLMAddObj(f.p, "LAST", "x", "", POBJ_STATIC, 200, 250, 3, 3, 0, 3), 0);
}

TEST(PanelObjects, ValuesAreBlankPaddedCutAndTrimmed) {
    PanelFixture f;
    // The content width of 6, not the display width of 4, decides where the value is cut.
    ASSERT_EQ(DLMAddObj(f.p, "FLD", "toolongvalue", "", POBJ_INPUT, 5, 2, 4, 6, 0, 3), 0);
    PanelObject* o = f.Obj("FLD");
    EXPECT_EQ(o->value, "toolon");
    PanelObjectSetValue(f.p, o, "");
    // The stored value stays padded to the content width, so an empty value is six blanks.
    // PanelObjectGetValue takes the padding off again.
    EXPECT_EQ(o->value, "      ");
    EXPECT_EQ(PanelObjectGetValue(f.p, o), "");
    PanelObjectSetValue(f.p, o, " a b");
    // Leading blanks go as well as the padding, while the blank between the letters stays.
    EXPECT_EQ(PanelObjectGetValue(f.p, o), "a b");
    EXPECT_EQ(PanelObjectGetValue(f.p, nullptr), "");
}

// Row 5 wins over row 6 although the row 6 object was added first. Within row 5 the order of
// adding decides, not the column: row5a at column 10 is found before row5b at column 2.
TEST(PanelObjects, FindTakesTheLowerRowThenTheEarlierObject) {
    PanelFixture f;
    DLMAddObj(f.p, "DUP", "row6", "", POBJ_STATIC, 6, 2, 4, 4, 0, 3);
    DLMAddObj(f.p, "DUP", "row5a", "", POBJ_STATIC, 5, 10, 5, 5, 0, 3);
    DLMAddObj(f.p, "DUP", "row5b", "", POBJ_STATIC, 5, 2, 5, 5, 0, 3);
    EXPECT_EQ(PanelObjectGetValue(f.p, f.Obj("DUP")), "row5a");
    EXPECT_EQ(f.Obj("dup"), nullptr);  // names compare exactly
}

// An object covers its column up to column + width - 1, so the button at 10 with width 4 ends at
// 13 and 14 misses. The choice covers 30 to 39 and its arrow is the last two cells, 38 and 39.
// Column 3 lies inside the label, yet the lookup gives nullptr because static text is skipped.
TEST(PanelObjects, PositionLookupSkipsStaticAndFindsChoiceArrow) {
    PanelFixture f;
    DLMAddObj(f.p, "LBL", "label", "", POBJ_STATIC, 5, 2, 5, 5, 0, 3);
    DLMAddObj(f.p, "BTN", "OK", "END", POBJ_BUTTON, 5, 10, 4, 4, 0, 2);
    DLMAddObj(f.p, "CHK", " ", "", POBJ_BOOL, 5, 20, 1, 1, 0, 3);
    DLMAddObj(f.p, "CHO", "abc", "", POBJ_CHOICE, 5, 30, 10, 20, 0, 3);
    EXPECT_EQ(PanelObjectAt(f.p, 5, 3), nullptr);
    EXPECT_TRUE(PanelIsButtonAt(f.p, 5, 13));
    EXPECT_FALSE(PanelIsButtonAt(f.p, 5, 14));
    EXPECT_TRUE(PanelIsBoolAt(f.p, 5, 20));
    EXPECT_FALSE(PanelIsChoiceArrowAt(f.p, 5, 37));
    EXPECT_TRUE(PanelIsChoiceArrowAt(f.p, 5, 38));
    EXPECT_TRUE(PanelIsChoiceArrowAt(f.p, 5, 39));
    EXPECT_FALSE(PanelIsChoiceArrowAt(f.p, 5, 40));
}

// Goes from the narrowest clearing to the widest, checking after each step what must remain. The
// prefix matches only at the start of a name, and a name equal to the prefix goes too.
TEST(PanelObjects, ClearingRowsBodyAndByPrefix) {
    PanelFixture f;
    DLMAddObj(f.p, "DLG_INFIELD_", "a", "", POBJ_INPUT, 4, 2, 3, 3, 0, 3);
    DLMAddObj(f.p, "DLG_INFIELD_X", "b", "", POBJ_INPUT, 6, 2, 3, 3, 0, 3);
    DLMAddObj(f.p, "MY_DLG_INFIELD_", "c", "", POBJ_INPUT, 7, 2, 3, 3, 0, 3);
    DLMAddObj(f.p, "BAR", "", "", POBJ_SCROLLV, 3, 78, 1, 5, 0, 3);
    PanelRemoveObjectsByPrefix(f.p, "DLG_INFIELD_");
    EXPECT_EQ(f.Obj("DLG_INFIELD_"), nullptr);
    EXPECT_EQ(f.Obj("DLG_INFIELD_X"), nullptr);
    EXPECT_NE(f.Obj("MY_DLG_INFIELD_"), nullptr);
    EXPECT_NE(f.p->scrollBar, nullptr);
    EXPECT_EQ(f.Obj("BAR"), nullptr);  // the scroll bar is not searched
    PanelRowClear(f.p, 300);           // beyond R: ignored
    // Takes the scroll bar along with the body objects, though it is kept in p->scrollBar and not
    // found by name.
    PanelClearBody(f.p);
    EXPECT_EQ(f.Obj("MY_DLG_INFIELD_"), nullptr);
    EXPECT_EQ(f.p->scrollBar, nullptr);
    EXPECT_NE(f.Obj("PCMDINFIELD"), nullptr);  // the fixed rows stay
    EXPECT_NE(f.Obj("STATUS"), nullptr);
    // Unlike PanelClearBody, this removes the fixed rows too, so STATUS can no longer be found.
    PanelClearAllRows(f.p);
    EXPECT_EQ(f.Obj("STATUS"), nullptr);
}

// Getters given no panel fall back to a usable value: 1 for a position, 0 for a count of rows. The
// setters return quietly, and none of these calls leaves a message in the session.
TEST(PanelObjects, NullPanelAndObjectDoNothing) {
    PanelFixture f;
    EXPECT_EQ(DLMAddObj(nullptr, "X", "", "", POBJ_INPUT, 1, 1, 1, 1, 0, 3), -1);
    EXPECT_EQ(PanelGetCursorRow(nullptr), 1);
    EXPECT_EQ(PanelGetCursorCol(nullptr), 1);
    EXPECT_EQ(PanelGetPfLegendRows(nullptr), 0);
    EXPECT_EQ(PanelColumnFromX(nullptr, 40), 1);
    PanelSetCursor(nullptr, 3, 3);
    PanelInvalidateAll(nullptr);
    PanelObjectSetValue(f.p, nullptr, "x");
    EXPECT_TRUE(f.t.Messages().empty());
}

// With 24 rows, the command row is 1, the body is 2 to 23 and STATUS is 24, which leaves 22 body
// rows. A menu bar pushes the command row and the body down by one, and the body pays for it: 3 to
// 23 is 21 rows.
TEST(PanelLayout, RowsOfThePanelWithoutMenuBarOrLegend) {
    PanelFixture f;
    EXPECT_EQ(f.p->commandRow, 1);
    EXPECT_EQ(f.p->firstBodyRow, 2);
    EXPECT_EQ(f.p->bodyRows, 22);
    EXPECT_EQ(PanelGetLastBodyRow(f.p), 23);
    EXPECT_EQ(f.p->statusWidth, 78);
    PanelState* st = PanelStateGet(f.s);
    st->menuBarShown = true;
    PanelReset(f.p);
    EXPECT_EQ(f.p->commandRow, 2);
    EXPECT_EQ(f.p->firstBodyRow, 3);
    EXPECT_EQ(f.p->bodyRows, 21);
    EXPECT_EQ(f.Obj("PCMDINFIELD")->row, 2);
}

// The 12-character label covers columns 2 to 13, and the field starts at 15 after a blank. Without
// buttons it runs 65 cells to column 79. With all three it stops at 62, and the buttons cover 64
// to 67, 69 to 75 and 77 to 79, with one free cell before each.
TEST(PanelLayout, CommandRowAt80ColumnsWithAndWithoutButtons) {
    PanelFixture f;
    PanelObject* label = f.Obj("PCMDLABEL");
    PanelObject* field = f.Obj("PCMDINFIELD");
    EXPECT_EQ(label->column, 2);
    EXPECT_EQ(label->value, "COMMAND ===>");
    EXPECT_EQ(field->column, 15);
    EXPECT_EQ(field->displayWidth, 65);
    EXPECT_EQ(field->contentWidth, 255);
    for (const char* v : {"ZHISTORYBTN", "ZENTERBTN", "ZCLOSEBTN"}) VarSet(f.s, v, "TRUE");
    PanelReset(f.p);
    field = f.Obj("PCMDINFIELD");
    EXPECT_EQ(field->column, 15);
    EXPECT_EQ(field->displayWidth, 48);
    struct Btn {
        const char* name;
        int column, width;
        const char* command;
    };
    for (const Btn& b : {Btn{"PCMDHISTBTN", 64, 4, "RPCMD"}, Btn{"ENTERBTN", 69, 7, "ENTER"},
                         Btn{"CLOSEBTN", 77, 3, "END"}}) {
        PanelObject* o = f.Obj(b.name);
        ASSERT_NE(o, nullptr) << b.name;
        EXPECT_EQ(o->column, b.column) << b.name;
        EXPECT_EQ(o->displayWidth, b.width) << b.name;
        EXPECT_EQ(o->command, b.command) << b.name;
    }
}

// The leading blank in " OPTION ===>" keeps it as long as "COMMAND ===>", so the field need not
// move when the label changes. ZPCMDLBL set to "Command" changes the case of both labels, here
// after a PanelReset.
TEST(PanelLayout, CommandLabelAndField) {
    PanelFixture f;
    PanelSetCommandLabel(f.p, 'O');
    EXPECT_EQ(f.Obj("PCMDLABEL")->value, " OPTION ===>");
    VarSet(f.s, "ZPCMDLBL", "Command");
    PanelReset(f.p);
    PanelSetCommandLabel(f.p, 'O');
    EXPECT_EQ(f.Obj("PCMDLABEL")->value, " Option ===>");
    PanelSetCommandLabel(f.p, 'C');
    EXPECT_EQ(f.Obj("PCMDLABEL")->value, "Command ===>");
    PanelSetCommandField(f.p, "  find x  ");
    EXPECT_EQ(PanelGetCommandField(f.p), "find x");
    EXPECT_EQ(f.Obj("PCMDINFIELD")->hOffset, 0);
}

// The status field is 78 wide here. Text of 78 characters is shown whole; at 79 the first 75 are
// kept and three dots bring it back to 78.
TEST(PanelLayout, StatusTextFitsOrEndsInDots) {
    PanelFixture f;
    PanelObject* status = f.Obj("STATUS");
    EXPECT_EQ(status->type, POBJ_INPUT);
    EXPECT_EQ(status->column, 2);
    std::string exact(78, 'e');
    PanelSetStatus(f.p, exact);
    EXPECT_EQ(status->value, exact);
    PanelSetStatus(f.p, std::string(78, 'l') + "X");
    EXPECT_EQ(status->value, std::string(75, 'l') + "...");
}

// While a short message is up, PanelSetStatus is dropped and not kept for later, so "ignored"
// never appears. The row has the message line's background during that time.
TEST(PanelLayout, ShortMessageHoldsTheStatusRowUntilCleared) {
    PanelFixture f;
    int fg, bg;
    PanelShowShortMsg(f.p, "Saved.");
    PanelObject* status = f.Obj("STATUS");
    PanelColorSelectorGet(f.s, PE_MESSAGELINE, &fg, &bg);
    EXPECT_EQ(status->bg, bg);
    PanelSetStatus(f.p, "ignored");
    EXPECT_EQ(PanelObjectGetValue(f.p, status), "Saved.");
    // An empty short message is the way to release the row; only then do status texts and the
    // status line's background come back.
    PanelShowShortMsg(f.p, "");
    EXPECT_FALSE(f.s->shortMsgShown);
    PanelSetStatus(f.p, "Line 1");
    EXPECT_EQ(PanelObjectGetValue(f.p, status), "Line 1");
    PanelColorSelectorGet(f.s, PE_STATUSLINE, &fg, &bg);
    EXPECT_EQ(status->bg, bg);
}

// Builds its own session because ZFIELDEFFECT has to be set before the option defaults and the
// panel are made, and PanelFixture does both in its constructor.
TEST(PanelLayout, NoFieldEffectMakesStatusStaticAtColumnOne) {
    TestSession t;
    VarSet(t.session(), "ZFIELDEFFECT", "None");
    PanelDisplayOptionsDefaults(t.session());
    Panel* p = PanelNew(t.session(), 24, 80);
    PanelObject* status = PanelFindObject(p, "STATUS");
    EXPECT_EQ(status->type, POBJ_STATIC);
    EXPECT_EQ(status->column, 1);
}

// Twelve keys at a step of 6 columns take 72 of the 80 cells, and the other 8 are split into
// margins of 4. F1 therefore starts at 5, F3 at 5 + 2 * 6 = 17, and the right margin at 77. The
// legend sits on row 23, between the body and STATUS, and costs the body one row.
TEST(PanelLayout, PfLegendNumbersAt80Columns) {
    PanelFixture f;
    VarSet(f.s, "ZPFSHOW", "TRUE");
    VarSet(f.s, "ZPFSHOW.BASE", "TRUE");
    VarSet(f.s, "ZPFSHOW.STYLE", "Numbers");
    // The key's mapping becomes the command of its legend object, as checked on F3 below.
    VarSet(f.s, "ZPF03.MAP", "END");
    PanelReset(f.p);
    EXPECT_EQ(PanelGetPfLegendRows(f.p), 1);
    EXPECT_EQ(f.p->bodyRows, 21);
    EXPECT_TRUE(PanelRowIsPfLegend(f.p, 23));
    EXPECT_FALSE(PanelRowIsPfLegend(f.p, 22));
    EXPECT_FALSE(PanelRowIsPfLegend(f.p, 24));
    PanelObject* margin = f.Obj("PFSHOWLEFTMARG");
    EXPECT_EQ(margin->displayWidth, 4);
    PanelObject* f1 = f.Obj("F1");
    PanelObject* f3 = f.Obj("F3");
    PanelObject* f12 = f.Obj("F12");
    EXPECT_EQ(f1->column, 5);
    EXPECT_EQ(f1->row, 23);
    EXPECT_EQ(f3->column, 17);
    EXPECT_EQ(f3->value, " F3  ");
    EXPECT_EQ(f3->command, "END");
    EXPECT_EQ(f12->value, " F12 ");
    PanelObject* right = f.Obj("PFSHOWRIGHTMARG");
    EXPECT_EQ(right->column, 77);
    EXPECT_EQ(right->displayWidth, 4);
}

// Six keys fit on a row at 60 columns, so each of the four sets of twelve needs two rows, eight in
// all. They fill rows 22 to 29, above STATUS on row 30.
TEST(PanelLayout, PfLegendLabelsOnANarrowPanelTakeEightRows) {
    PanelFixture f(30, 60);
    for (const char* v :
         {"ZPFSHOW", "ZPFSHOW.BASE", "ZPFSHOW.SHIFT", "ZPFSHOW.CTRL", "ZPFSHOW.ALT"})
        VarSet(f.s, v, "TRUE");
    VarSet(f.s, "ZPFSHOW.STYLE", "Labels");
    VarSet(f.s, "ZPF01.LABEL", "Help");
    PanelReset(f.p);
    EXPECT_EQ(PanelGetPfLegendRows(f.p), 8);
    EXPECT_EQ(f.p->bodyRows, 30 - 2 - 8);
    // Top to bottom: BASE, SHIFT, CTRL, ALT, then STATUS.
    EXPECT_EQ(f.Obj("F1")->row, 22);
    EXPECT_EQ(f.Obj("F7")->row, 23);
    EXPECT_EQ(f.Obj("F13")->row, 24);
    EXPECT_EQ(f.Obj("F48")->row, 29);
    // Integer division: 53 / 6 gives 8 cells for each label.
    int w = (60 - 7) / 6;
    EXPECT_EQ(f.Obj("F1")->displayWidth, w);
    EXPECT_EQ(PanelObjectGetValue(f.p, f.Obj("F1")), "Help");
    // No label was set for F2, so a question mark stands in its place.
    EXPECT_EQ(PanelObjectGetValue(f.p, f.Obj("F2")), "?");
}

// A cursor position outside the panel is pulled to the nearest edge: row 99 becomes 24 and column
// 0 becomes 1. The caret's shape is chosen when PanelCaretCreate runs, so it is called again after
// each change of mode or shape.
TEST(PanelCursor, ClampedAndCaretShapeFollowsInsertMode) {
    PanelFixture f;
    PanelSetCursor(f.p, 99, 0);
    EXPECT_EQ(PanelGetCursorRow(f.p), 24);
    EXPECT_EQ(PanelGetCursorCol(f.p), 1);
    PanelCaretCreate(f.p);
    EXPECT_EQ(f.p->grid.caretShape, UI_CARET_UNDERLINE);  // overtype: "HorizBar"
    f.s->insertMode = true;
    PanelCaretCreate(f.p);
    EXPECT_EQ(f.p->grid.caretShape, UI_CARET_BAR);  // insert: "VerticalBar"
    VarSet(f.s, "ZCURSOR.INSERT", "Block");
    // Hands both shape names to the session after the variable changed; the caret created next
    // uses the new one.
    PanelSessionSetCaretShapes(f.s, VarGet(f.s, "ZCURSOR.INSERT"), VarGet(f.s, "ZCURSOR.OVERTYPE"));
    PanelCaretCreate(f.p);
    EXPECT_EQ(f.p->grid.caretShape, UI_CARET_BLOCK);
    // The grid counts from 0 and the cursor from 1, so cursor row 24, column 1 is caret row 23,
    // column 0.
    EXPECT_EQ(f.p->grid.caretRow, 23);
    EXPECT_EQ(f.p->grid.caretCol, 0);
}

TEST(PanelPaintRequest, InvalidatingPostsOnePaintToTheMainWindow) {
    TestSession t;
    // Static so that the window procedure, a lambda without captures, can reach it. It is set to 0
    // separately because the initialiser runs only once, even if the test is repeated in one
    // process.
    static int paints = 0;
    paints = 0;
    t.session()->mainWindow = UiWindowCreate(
        "VEKMain",
        [](UiWindow, const UiMsg& m, void*) {
            if (m.code == UI_PAINT) ++paints;
            return 0;
        },
        nullptr);
    PanelDisplayOptionsDefaults(t.session());
    Panel* p = PanelNew(t.session(), 24, 80);
    PanelInvalidateRow(p, 5);
    PanelInvalidateAll(p);
    // Paints are counted only as the posted messages run, so both invalidations are already
    // waiting and must have merged into one.
    UiPumpPosted();
    EXPECT_EQ(paints, 1);
}

// One cell is one unit in x and y. Coordinates count from 0 while columns and rows count from 1,
// so each conversion only adds or subtracts 1.
TEST(PanelGeometry, CellsAreTheTerminalsUnits) {
    PanelFixture f;
    EXPECT_EQ(PanelColumnFromX(f.p, 0), 1);
    EXPECT_EQ(PanelColumnFromX(f.p, 79), 80);
    EXPECT_EQ(PanelRowFromY(f.p, 5), 6);
    EXPECT_EQ(PanelXFromColumn(f.p, 10), 9);
    EXPECT_EQ(PanelYFromRow(f.p, 3), 2);
}
