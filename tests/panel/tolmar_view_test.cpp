// The Tolmar edition's edit view: the prefix area, the Top and Bottom of Data banners, the tail
// past the record length, the ruler, the scroll bar's thumb, and Enter on a task (TaskEnter) with
// its command orders and its two Enter styles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/commands/edit_commands.h"
#include "core/edit/line.h"
#include "core/edit/linecmd.h"
#include "core/edit/linelist.h"
#include "core/edit/rows.h"
#include "core/edit/task.h"
#include "core/edit/tasklife.h"
#include "core/session/color_selectors.h"
#include "core/session/editstate.h"
#include "core/session/frame.h"
#include "core/session/var.h"
#include "panel/editview.h"
#include "panel/fieldedit.h"
#include "panel/fixedrows.h"
#include "tests/support/tolmar_fixture.h"

namespace {

using EditView = TolmarScreen;

// Panel row of frame row r: the body starts on row 2 of an 80 x 24 Panel.
constexpr int kViewFirstBody = 2;

std::vector<std::string> ViewLines(int n) {
    std::vector<std::string> v;
    for (int i = 1; i <= n; ++i) v.push_back("line " + std::to_string(i) + " a");
    return v;
}

}  // namespace

TEST_F(EditView, PrefixOfSixShowsMarkersNumbersAndStars) {
    VarSet(s, "ZEDIT.LCMDCOLS.EDIT", "6");
    Open({"alpha", "beta", "gamma"});
    Task* t = T();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->lcmdWidth, 6);
    LineRecord* second = TaskGetDataLine(t, 2);
    second->changed = true;
    LineRecord* bnds = LineNew(t, LineKind::BNDS, "<                                  >");
    TaskLineLinkBefore(t, TaskGetDataLine(t, 1), bnds);
    FrameRebuild(t);
    EditViewRefresh(t);
    ExpectScreen(R"(
 COMMAND ===>
***** **************************** Top of Data ***************************** ^
<BNDS><                                  >
00001 alpha
==CHG>beta
00003 gamma
***** *************************** Bottom of Data ***************************















                                                                             v

)");
    EXPECT_EQ(ColorAt(kViewFirstBody + 3, 1), ElementColor(PE_LINELABELS));
    EXPECT_EQ(ColorAt(kViewFirstBody + 2, 1), ElementColor(PE_LINENUMBERS));
    EXPECT_EQ(ColorAt(kViewFirstBody + 1, 1), ElementColor(PE_LINELABELS));
    // The rows below Bottom of Data show blanks in the text colours.
    EXPECT_EQ(ColorAt(kViewFirstBody + 6, 10), ElementColor(PE_EDITTEXT));
}

TEST_F(EditView, TopAndBottomBannersCenterInTheShownWidth) {
    Open({"x"});
    Task* t = T();
    // 80 columns, scroll bar on: a row of 77 cells, 7 of prefix, 69 data columns with the banners
    // centred in them; the row's last cell, then the scroll bar.
    ExpectScreen(R"(
 COMMAND ===>
****** **************************** Top of Data **************************** ^
000001 x
****** ************************** Bottom of Data ***************************


















                                                                             v

)");
    struct Case {
        int shown;
        std::string banner;
    };
    const Case cases[] = {{13, std::string(13, '*')}, {14, " Top of Data *"}, {3, "***"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        t->horzOffset = TaskGetMaxRecLen(t) - c.shown;
        EditViewInvalidate(t);
        EXPECT_EQ(Cells(kViewFirstBody, 8, c.shown), c.banner);
    }
}

TEST_F(EditView, ColumnsPastTheRecordLengthAreTailInTheTextColours) {
    Open({"abc"});
    Task* t = T();
    t->prof.maxRecLen = 40;
    EditViewInvalidate(t);
    int data = 8;  // first data column
    ExpectScreen(R"(
 COMMAND ===>
****** ************* Top of Data **************                              ^
000001 abc
****** ************ Bottom of Data ************


















                                                                             v

)");
    EXPECT_EQ(ColorAt(kViewFirstBody + 1, data + 45), ElementColor(PE_EDITTEXT));
    t->mode = 'B';
    EditViewInvalidate(t);
    EXPECT_EQ(ColorAt(kViewFirstBody + 1, data + 45), ElementColor(PE_BROWSETEXT));
}

TEST_F(EditView, RulerTakesTheFirstRowAndTheLinesMoveDown) {
    Open({"abc"});
    Task* t = T();
    t->rulerOn = true;
    EditViewLayout(s);
    EditViewRefresh(t);
    ExpectScreen(R"(
 COMMAND ===>
       ----+----1----+----2----+----3----+----4----+----5----+----6----+---- ^
****** **************************** Top of Data ****************************
000001 abc
****** ************************** Bottom of Data ***************************

















                                                                             v

)");
    EXPECT_EQ(s->edit.rows, 21);
    EXPECT_TRUE(PanelRowIsTaskData(t, kViewFirstBody + 1));
    EXPECT_FALSE(PanelRowIsTaskData(t, kViewFirstBody));
}

TEST_F(EditView, ThumbFollowsTheTopLine) {
    Open(ViewLines(1000));
    Task* t = T();
    EXPECT_EQ(EditViewThumbOffset(t, 20), 1);
    TaskSetTopLine(t, TaskGetDataLine(t, 500));
    EXPECT_EQ(EditViewThumbOffset(t, 20), 10);
    TaskSetTopLine(t, t->last);
    EXPECT_EQ(EditViewThumbOffset(t, 20), 20);
}

TEST_F(EditView, AmpersandCommandRunsWithoutItAndStaysInTheField) {
    Open({"x"});
    ts.RecordDispatch();
    Command("&find x");
    ASSERT_EQ(ts.Dispatched().size(), 1u);
    EXPECT_EQ(ts.Dispatched()[0].verb, "FIND");
    EXPECT_EQ(ts.Dispatched()[0].operands, "x");
    EXPECT_EQ(PanelGetCommandField(P()), "&find x");
    Command("find y");
    EXPECT_EQ(PanelGetCommandField(P()), "");
}

TEST_F(EditView, LineCommandsRunBeforeCommandsAfterResetAndNotForCancelOrPaste) {
    EnterStyle("3270");
    struct Case {
        const char* command;
        bool pendingAtCommand;  // the D typed over line 3 still waits when the command runs
        bool pendingAfter;
    };
    const Case cases[] = {
        {"locate 1", false, false}, {"RESET", true, false}, {"res", true, false},
        {"CANCEL", true, true},     {"can", true, true},    {"paste", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Open({"one", "two", "three", "four"});
        Task* t = T();
        Click(kViewFirstBody + 3, 1);
        Chars("D");
        ASSERT_TRUE(TaskHasLineCmds(t));
        ts.RecordDispatch();
        std::vector<bool> pendingAtDispatch;
        ts.OnDispatch(
            [&](const DispatchRecord&) { pendingAtDispatch.push_back(TaskHasLineCmds(t)); });
        Command(c.command);
        EXPECT_EQ(pendingAtDispatch, std::vector<bool>{c.pendingAtCommand});
        EXPECT_EQ(TaskHasLineCmds(t), c.pendingAfter);
        EXPECT_EQ(TaskGetDataLineCount(t), c.pendingAfter ? 4 : 3);
        ts.OnDispatch(nullptr);
        TaskDestroy(t);
        DisplayFramePopAll(s);
        s->hooks = CallPointDefaults();
        EditCommandsInstall(s);
    }
}

TEST_F(EditView, PcEnterStyleMovesToTheNextLineWhenNothingIsTyped) {
    EnterStyle("Standard");
    Open(ViewLines(5));
    Task* t = T();
    Key(UIK_DOWN);  // the task's first row
    EXPECT_EQ(t->cursorRow, 1);
    PanelShowShortMsg(P(), "a short message");
    Key(UIK_ENTER);
    EXPECT_EQ(t->cursorRow, 2);
    EXPECT_EQ(P()->cursorRow, kViewFirstBody + 1);
    EXPECT_FALSE(s->shortMsgShown);
    ts.RecordDispatch();
    Field("top");
    Key(UIK_ENTER);
    ASSERT_EQ(ts.Dispatched().size(), 1u);
    EXPECT_EQ(ts.Dispatched()[0].verb, "TOP");
}

TEST_F(EditView, Host3270StyleTakesCtrlEnterForEnterAndEnterForANewLine) {
    EnterStyle("3270", "Ctrl+Enter", "Enter");
    Open(ViewLines(5));
    ts.RecordDispatch();
    Field("top");
    Key(UIK_ENTER);
    EXPECT_TRUE(ts.Dispatched().empty());
    EXPECT_EQ(T()->cursorRow, 1);
    EXPECT_EQ(PanelGetCommandField(P()), "top");
    Key(UIK_ENTER, UIM_CTRL);
    ASSERT_EQ(ts.Dispatched().size(), 1u);
    EXPECT_EQ(ts.Dispatched()[0].verb, "TOP");
    // Keys a terminal cannot report stand in: right Ctrl by Ctrl+Enter, keypad Enter by Enter.
    EnterStyle("3270", "RightCtrl", "NumPadEnter");
    ts.ClearDispatched();
    Field("bottom");
    Key(UIK_ENTER, UIM_CTRL);
    ASSERT_EQ(ts.Dispatched().size(), 1u);
    EXPECT_EQ(ts.Dispatched()[0].verb, "BOTTOM");
}

TEST_F(EditView, KeysOnTheRowsMoveTheTaskCursorAndTheCaretFollows) {
    Open(ViewLines(5));
    Task* t = T();
    Key(UIK_DOWN);
    EXPECT_EQ(t->cursorRow, 1);
    EXPECT_EQ(P()->cursorRow, kViewFirstBody);
    EXPECT_EQ(P()->cursorCol, 15);  // the column it came from
    Key(UIK_DOWN);
    Key(UIK_DOWN);
    EXPECT_EQ(t->cursorRow, 3);
    EXPECT_EQ(P()->cursorRow, kViewFirstBody + 2);
    Key(UIK_HOME);
    EXPECT_EQ(t->cursorRow, 0);
    EXPECT_EQ(P()->cursorRow, 1);
    // Up from the command row wraps to the last row, Up again to the task's last shown row.
    Key(UIK_UP);
    EXPECT_EQ(P()->cursorRow, 24);
    Key(UIK_UP);
    EXPECT_EQ(t->cursorRow, 7);  // Top of File, five lines, Bottom of File
    EXPECT_EQ(P()->cursorRow, kViewFirstBody + 6);
}

TEST_F(EditView, AClickOnADataRowPlacesTheTaskCursor) {
    Open(ViewLines(5));
    Task* t = T();
    Click(kViewFirstBody + 2, 12);
    EXPECT_EQ(t->cursorRow, 3);
    EXPECT_EQ(t->cursorCol, 12);
    EXPECT_EQ(P()->cursorRow, kViewFirstBody + 2);
    // Past the last usable column (the scroll bar's) a click does nothing.
    Click(kViewFirstBody + 4, 79);
    EXPECT_EQ(t->cursorRow, 3);
}

TEST_F(EditView, ALineCommandRunsAtEnterAndTheViewShowsTheResult) {
    EnterStyle("3270");
    Open({"one", "two", "three", "four"});
    Task* t = T();
    LineRecord* third = TaskGetDataLine(t, 3);
    LineCmdFieldSet(t, third, "D");
    TaskLineCmdAdd(t, third);
    ExpectScreen(R"(
 COMMAND ===>
****** **************************** Top of Data **************************** ^
000001 one
000002 two
D      three
000004 four
****** ************************** Bottom of Data ***************************















                                                                             v

)");
    EXPECT_EQ(ColorAt(kViewFirstBody + 3, 1), ElementColor(PE_LINECOMMANDS));
    Key(UIK_ENTER, UIM_CTRL);
    ExpectScreen(R"(
 COMMAND ===>
****** **************************** Top of Data **************************** ^
000001 one
000002 two
000003 four
****** ************************** Bottom of Data ***************************
















                                                                             v

)");
    EXPECT_EQ(TaskGetDataLineCount(t), 3);
}

TEST_F(EditView, EndAndBackspaceOnTheRowsAreTheTasks) {
    Open({"abc", "", "xyz"});
    Task* t = T();
    Click(kViewFirstBody + 1, 8);  // line 1, first data column
    Key(UIK_END);
    EXPECT_EQ(P()->cursorCol, 11);  // after "abc"
    Click(kViewFirstBody + 2, 12);  // the blank line 2
    Key(UIK_END);
    EXPECT_EQ(P()->cursorCol, 8);
    // Backspace in overtype mode without the destructive setting only moves left.
    VarSet(s, "ZBACKSPACE", "NONDESTRUCTIVE");
    Click(kViewFirstBody + 3, 10);
    Key(UIK_BACKSPACE);
    EXPECT_EQ(P()->cursorCol, 9);
    EXPECT_EQ(Cells(kViewFirstBody + 3, 8, 3), "xyz");
    VarSet(s, "ZBACKSPACE", "DESTRUCTIVE");
    Key(UIK_BACKSPACE);
    EXPECT_EQ(Cells(kViewFirstBody + 3, 8, 3), "yz ");
    EXPECT_TRUE(t->modified);
    Click(kViewFirstBody + 3, 1);
    ts.ClearMessages();
    Key(UIK_BACKSPACE);  // column 1: nothing
    EXPECT_EQ(P()->cursorCol, 1);
    EXPECT_TRUE(Messages().empty()) << ts.LastMessage();
}

// FIND ALL and CHANGE mark their columns on lines without a colorization; the marks go with
// RESET and with the line's new text.
TEST_F(EditView, FoundMarksPaintTheirColumnsOnly) {
    Open({"abc xabc", "nothing", "abcabc"});
    auto color = [&](int selector) {
        int fg = 0, bg = 0;
        ColorSelectorGet(s, selector, &fg, &bg);
        return fg * 16 + bg;
    };
    ASSERT_EQ(ColorSelectorSet(s, CLR_FOUND_TEXT, 14, 4), 0);
    ASSERT_EQ(ColorSelectorSet(s, CLR_EDIT_TEXT, 10, 0), 0);
    const int found = color(CLR_FOUND_TEXT), text = color(CLR_EDIT_TEXT);
    const int data = 8;  // first data column
    // Each column of a frame row: 'x' in the found colour, '.' in the text colour, '?' other.
    auto marks = [&](int row, int n) {
        std::string m;
        for (int c = 0; c < n; ++c) {
            const int at = ColorAt(kViewFirstBody + row, data + c);
            m += at == found ? 'x' : at == text ? '.' : '?';
        }
        return m;
    };
    Command("FIND abc ALL");
    EXPECT_EQ(marks(1, 8), "xxx..xxx");
    EXPECT_EQ(marks(3, 6), "xxxxxx");
    EXPECT_NE(marks(2, 7), "xxxxxxx");
    Command("CHANGE abc XY ALL");
    EXPECT_EQ(Row(kViewFirstBody + 1), "==CHG> XY xXY");
    EXPECT_EQ(marks(1, 6), "xx..xx");
    EXPECT_EQ(marks(3, 4), "xxxx");
    Command("RESET");
    EXPECT_EQ(marks(1, 2).find('x'), std::string::npos);
}
