// Keys, clicks and the wheel on the Tolmar edition's window: the cursor keys with their wraps,
// Tab and Back-tab, field editing with its refusals, the field clipboard, PF1-PF48 and the ALT and
// CTRL maps, buttons, the size limits, the wheel, the held scroll-bar arrow and dropped files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit/rows.h"
#include "core/session/frame.h"
#include "core/session/history.h"
#include "core/session/tasklist.h"
#include "core/session/var.h"
#include "panel/editview.h"
#include "panel/fieldedit.h"
#include "panel/fixedrows.h"
#include "panel/general_commands.h"
#include "panel/painter.h"
#include "platform/ui/clipboard.h"
#include "tests/support/tolmar_fixture.h"

namespace {

// A menu frame over the Panel: its keys act on the Panel's fields.
class PanelFields : public TolmarScreen {
   protected:
    // The base SetUp runs first because the calls after it use the session and the Panel. The
    // linked frame is a menu, so no task takes the keys.
    void SetUp() override {
        TolmarScreen::SetUp();
        DisplayFrameLink(s, "menu", "TEST");
        // Two input fields on row 5: A at 10 (5 wide, holds 8), B at 30 (width 4).
        DLMAddObj(P(), "A", "", "", POBJ_INPUT, 5, 10, 5, 8, 0, 3);
        // B shows as many characters as it holds, so it never has to scroll. A holds 8 in 5 cells
        // and does.
        DLMAddObj(P(), "B", "", "", POBJ_INPUT, 5, 30, 4, 4, 0, 3);
        // The cursor starts in the command field, row 1, column 15. Tests that press a key before
        // any At count from there.
        PanelCursorToCommandField(P());
    }
    // The object is looked up by name at each call. Value reads through the result without a
    // check, so the name must be one that SetUp or the test has added.
    PanelObject* Obj(const char* name) { return PanelFindObject(P(), name); }
    void At(int row, int col) { PanelSetCursor(P(), row, col); }
    std::string Value(const char* name) { return Obj(name)->value; }
    std::string Last() const { return ts.LastMessage(); }
};

using PanelWindow = TolmarScreen;

}  // namespace

// The column stays at 15 while the row wraps: Up from row 1 gives row 24, and Down from row 24
// gives row 1 again.
TEST_F(PanelFields, UpAndDownWrapBetweenTheCommandRowAndTheLastRow) {
    Key(UIK_UP);
    EXPECT_EQ(P()->cursorRow, 24);
    EXPECT_EQ(P()->cursorCol, 15);
    Key(UIK_DOWN);
    EXPECT_EQ(P()->cursorRow, 1);
    Key(UIK_DOWN);
    EXPECT_EQ(P()->cursorRow, 2);
}

// Left from column 1 goes to column 80 of the row above, and Right from there comes back. Unlike
// Up and Down, these keys do not join the first row to the last: at those two corners only the
// column wraps.
TEST_F(PanelFields, LeftAndRightWrapAcrossRows) {
    At(3, 1);
    Key(UIK_LEFT);
    EXPECT_EQ(P()->cursorRow, 2);
    EXPECT_EQ(P()->cursorCol, 80);
    Key(UIK_RIGHT);
    EXPECT_EQ(P()->cursorRow, 3);
    EXPECT_EQ(P()->cursorCol, 1);
    At(1, 1);
    Key(UIK_LEFT);  // row 1 stays on row 1
    EXPECT_EQ(P()->cursorRow, 1);
    EXPECT_EQ(P()->cursorCol, 80);
    At(24, 80);
    Key(UIK_RIGHT);  // the last row stays on the last row
    EXPECT_EQ(P()->cursorRow, 24);
    EXPECT_EQ(P()->cursorCol, 1);
}

// Tab visits the fields by row and then by column: A, B, the last row, then the command field.
// From inside a field, Back-tab needs one press to reach the field's first cell and another to
// reach the field before it.
TEST_F(PanelFields, TabAndBackTabGoFromFieldToField) {
    Key(UIK_TAB);
    EXPECT_EQ(P()->cursorRow, 5);
    EXPECT_EQ(P()->cursorCol, 10);
    Key(UIK_TAB);
    EXPECT_EQ(P()->cursorCol, 30);
    Key(UIK_TAB);  // the last row's STATUS field
    EXPECT_EQ(P()->cursorRow, 24);
    Key(UIK_TAB);  // round to the command field
    EXPECT_EQ(P()->cursorRow, 1);
    EXPECT_EQ(P()->cursorCol, 15);
    At(5, 32);
    Key(UIK_BACKTAB);  // inside a field: its first cell
    EXPECT_EQ(P()->cursorCol, 30);
    Key(UIK_BACKTAB);
    EXPECT_EQ(P()->cursorCol, 10);
    // Shift+Tab acts as Back-tab. From A's first cell it goes back to the command field.
    Key(UIK_TAB, UIM_SHIFT);
    EXPECT_EQ(P()->cursorRow, 1);
}

TEST_F(PanelFields, TypingOvertypesInsertsAndRefusesAFullField) {
    At(5, 10);
    Chars("abcdefgh");  // fills the 8 characters, scrolling past the 5 shown
    EXPECT_EQ(Value("A"), "abcdefgh");
    // The cursor needs a cell after the last character, so the offset is 8 + 1 - 5 = 4 and the
    // cells show "efgh" and a blank.
    EXPECT_EQ(Obj("A")->hOffset, 4);
    Chars("z");
    EXPECT_EQ(Last(), "DLM130:  Field is full.");
    EXPECT_EQ(Value("A"), "abcdefgh");
    At(5, 30);
    // In insert mode each new character pushes the rest right and uses up a blank at the end: "xy
    // " becomes "wxy ", then "wvxy". With no blank left the next character is refused and the
    // value stays. The message ID differs from the one for overtyping.
    Key(UIK_INSERT);
    ASSERT_TRUE(s->insertMode);
    Chars("xy");
    At(5, 30);
    Chars("w");
    EXPECT_EQ(Value("B"), "wxy ");
    Chars("v");
    EXPECT_EQ(Value("B"), "wvxy");
    Chars("u");
    EXPECT_EQ(Last(), "DLM125:  Field is full.");
    EXPECT_EQ(Value("B"), "wvxy");
}

TEST_F(PanelFields, DeleteBackspaceAndEraseEditTheField) {
    At(5, 30);
    Chars("abcd");
    At(5, 31);
    Key(UIK_DELETE);
    EXPECT_EQ(Value("B"), "acd ");
    At(5, 32);
    VarSet(s, "ZBACKSPACE", "destructive");  // only the exact word deletes
    // With the lower-case value Backspace just moves the cursor, here from column 32 to 31, and
    // the text stays.
    Key(UIK_BACKSPACE);
    EXPECT_EQ(P()->cursorCol, 31);
    EXPECT_EQ(Value("B"), "acd ");
    VarSet(s, "ZBACKSPACE", "DESTRUCTIVE");
    // The cursor stands on column 31 after the step before, so the character removed is the "a" in
    // column 30 and the rest moves left.
    Key(UIK_BACKSPACE);
    EXPECT_EQ(Value("B"), "cd  ");
    At(5, 31);
    Key(UIK_DELETE, UIM_CTRL);
    EXPECT_EQ(Value("B"), "c   ");
    At(5, 30);
    Key(UIK_BACKSPACE);  // no field to the left
    EXPECT_EQ(Last(), "DLM135:  PROTECTED");
    // Row 3 has no input field, so both a typed character and End are refused there.
    At(3, 3);
    Chars("q");
    EXPECT_EQ(Last(), "DLM135:  PROTECTED");
    Key(UIK_END);
    EXPECT_EQ(Last(), "DLM135:  PROTECTED");
}

TEST_F(PanelFields, EndGoesAfterTheLastCharacterAndScrollsTheField) {
    At(5, 10);
    // Setting the value leaves the cursor on column 10, so End has to find the place itself:
    // offset 7 + 1 - 5 = 3, column 10 + 7 - 3 = 14.
    PanelObjectSetValue(P(), Obj("A"), "abcdefg");
    Key(UIK_END);
    EXPECT_EQ(Obj("A")->hOffset, 3);
    EXPECT_EQ(P()->cursorCol, 14);
    At(5, 10);
    // While the offset is above zero, Left on the first cell lowers it by one and the cursor stays
    // on column 10. It does not leave the field.
    Key(UIK_LEFT);  // on the first cell of a scrolled field: scrolls back
    EXPECT_EQ(Obj("A")->hOffset, 2);
    EXPECT_EQ(P()->cursorCol, 10);
}

TEST_F(PanelFields, TheFieldClipboardCopiesCutsAndPastes) {
    UiClipboardSet("");
    At(5, 30);
    VarSet(s, "ZPF05.MAP", "PASTE");
    Key(UIK_F5);
    EXPECT_EQ(Last(), "DLM115:  Clipboard is empty.");
    Chars("ab");
    VarSet(s, "ZPF06.MAP", "CUT");
    // The cursor is put on the "b" to show that CUT takes the whole field and not the text from
    // the cursor on. The blanks that fill B are not copied, and the cursor returns to the first
    // cell.
    At(5, 31);
    Key(UIK_F6);
    EXPECT_EQ(UiClipboardGet(), "ab");
    EXPECT_EQ(Value("B"), "    ");
    EXPECT_EQ(P()->cursorCol, 30);
    At(5, 10);
    Key(UIK_F5);
    EXPECT_EQ(Value("A"), "ab      ");
    // The earlier paste left the cursor after "ab", so this one continues at the third character.
    // Only the text before the line break goes in: "x" is pasted and "y" is not.
    UiClipboardSet("x\ny");
    Key(UIK_F5);
    EXPECT_EQ(Value("A"), "abx     ");
}

// Shift adds 12 to the key's number, Ctrl 24 and Alt 36, so F3 gives 15, 27 or 39. With two
// modifiers held, Shift wins over Ctrl and Ctrl over Alt, and their amounts are not added
// together.
TEST_F(PanelFields, PfKeysCountShiftThenCtrlThenAlt) {
    struct Case {
        int key, mods, pf;
    };
    const Case cases[] = {
        {UIK_F3, UIM_SHIFT, 15},
        {UIK_F3, UIM_SHIFT | UIM_CTRL, 15},
        {UIK_F3, UIM_CTRL | UIM_ALT, 27},
        {UIK_F3, UIM_ALT, 39},
        {UIK_F5, 0, 5},
        {UIK_F12, UIM_ALT, 48},
        {UIK_F10, 0, 10},
        {UIK_F11, UIM_CTRL, 35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pf);
        // Cleared for each case, so that the message compared is the one this key gave.
        ts.ClearMessages();
        Key(c.key, c.mods);
        EXPECT_EQ(Last(), "DLM110:  F" + std::to_string(c.pf) +
                              " has no mapping value, see OPTIONS, item KEYS, item PF KEYS");
    }
}

// The message names the map and the key: letters appear in upper case, "/" appears as a word, and
// Alt with Shift has a map of its own, apart from Alt.
TEST_F(PanelFields, UnmappedAltAndCtrlKeysSaySo) {
    ModKey('x', UIM_ALT);
    EXPECT_EQ(Last(), "DLM120:  ALT + X  has no mapping value");
    ModKey('q', UIM_ALT | UIM_SHIFT);
    EXPECT_EQ(Last(), "DLM120:  ALTSHIFT + Q  has no mapping value");
    ModKey('1', UIM_ALT);
    EXPECT_EQ(Last(), "DLM120:  ALT + 1  has no mapping value");
    ModKey('/', UIM_ALT);
    EXPECT_EQ(Last(), "DLM120:  ALT + SLASH  has no mapping value");
    ModKey('e', UIM_CTRL);
    EXPECT_EQ(Last(), "DLM120:  CTRL + E  has no mapping value");
    // Cleared first, since the check after Ctrl+M is that no message comes.
    ts.ClearMessages();
    ModKey('m', UIM_CTRL);  // Ctrl+M is Enter, no key function
    EXPECT_TRUE(Messages().empty());
}

// The text in the command field becomes the operands of the mapped command: "never" with BACKUP
// mapped runs as BACKUP never. END is a verb that takes none, so the same text is not passed on.
TEST_F(PanelFields, MappedKeysRunWithTheFieldsTextUnlessTheVerbTakesNone) {
    ts.RecordDispatch();
    VarSet(s, "ZPF07.MAP", "BACKUP");
    VarSet(s, "ZPF03.MAP", "END");
    VarSet(s, "ZALT.B", "backup");
    Field("never");
    Key(UIK_F7);
    ASSERT_EQ(ts.Dispatched().size(), 1u);
    EXPECT_EQ(ts.Dispatched()[0].verb, "BACKUP");
    EXPECT_EQ(ts.Dispatched()[0].operands, "never");
    Field("never");
    Key(UIK_F3);
    EXPECT_EQ(ts.Dispatched().back().verb, "END");
    EXPECT_EQ(ts.Dispatched().back().operands, "");
    Field("always");
    ModKey('b', UIM_ALT);
    EXPECT_EQ(ts.Dispatched().back().operands, "always");
}

// A button runs the command it was added with, and its operands come from there. The press alone
// dispatches nothing.
TEST_F(PanelFields, ButtonsRunTheirCommandsOnRelease) {
    ts.RecordDispatch();
    DLMAddObj(P(), "GO", " Go ", "backup always", POBJ_BUTTON, 7, 10, 4, 4, 0, 2);
    DLMAddObj(P(), "T", " ", "BOOLTOGGLE ZTESTFLAG", POBJ_BUTTON, 8, 10, 1, 1, 0, 2);
    Mouse(7, 11, 1, 1);
    EXPECT_TRUE(ts.Dispatched().empty());
    Mouse(7, 11, 1, 0);
    ASSERT_EQ(ts.Dispatched().size(), 1u);
    EXPECT_EQ(ts.Dispatched()[0].operands, "always");
    // Each click flips the variable and the button shows "x" for TRUE and a blank for FALSE.
    // BOOLTOGGLE leaves no dispatch record, which is why the count is still 1 at the end of the
    // test.
    Click(8, 10);
    EXPECT_EQ(VarGet(s, "ZTESTFLAG"), "TRUE");
    EXPECT_EQ(Obj("T")->value, "x");
    Click(8, 10);
    EXPECT_EQ(VarGet(s, "ZTESTFLAG"), "FALSE");
    EXPECT_EQ(Obj("T")->value, " ");
    // A release whose press the window never saw does nothing.
    Mouse(7, 11, 1, 0);
    EXPECT_EQ(ts.Dispatched().size(), 1u);
}

TEST_F(PanelFields, InsertTogglesInsertModeAndEnterEndsIt) {
    Key(UIK_INSERT);
    EXPECT_TRUE(s->insertMode);
    // With this set to FALSE, insert mode lasts until the next Enter, even one with an empty
    // command field.
    VarSet(s, "ZINSERT.PERSIST", "FALSE");
    Command("");
    EXPECT_FALSE(s->insertMode);
}

// Each RETRIEVE goes one command further back. RETRIEVE does not bring back itself, so the first
// one finds "BACKUP always" and the second "BACKUP never".
TEST_F(PanelFields, RetrieveBringsBackTheCommandsEntered) {
    Command("BACKUP never");
    Command("BACKUP always");
    Command("RETRIEVE");
    EXPECT_EQ(PanelGetCommandField(P()), "BACKUP always");
    // The cursor stands just after the retrieved text, which is 13 characters long.
    EXPECT_EQ(P()->cursorCol, 15 + 13);
    Command("RETRIEVE");
    EXPECT_EQ(PanelGetCommandField(P()), "BACKUP never");
}

// A size outside the limits is moved to the nearest limit and not refused: 30 columns become 42,
// 300 become 255 and 10 rows become 16. Width and depth are checked separately, so one call can
// give two messages.
TEST_F(PanelWindow, ResizingOutsideTheLimitsSaysSoAndKeepsTheLimit) {
    PanelResize(s, 30, 24);
    EXPECT_TRUE(Shown("At minimum VEK width."));
    EXPECT_EQ(P()->columns, 42);
    PanelResize(s, 300, 10);
    EXPECT_TRUE(Shown("At maximum VEK width."));
    EXPECT_TRUE(Shown("At minimum VEK depth."));
    EXPECT_EQ(P()->columns, 255);
    EXPECT_EQ(P()->rows, 16);
    ts.ClearMessages();
    // The same resize as the window sends it: x carries the columns and y the rows. Both are
    // within the limits, so no message comes.
    UiMsg m;
    m.code = UI_RESIZE;
    m.x = 100;
    m.y = 30;
    Send(m);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(P()->columns, 100);
    EXPECT_EQ(P()->rows, 30);
    EXPECT_EQ(P()->cursorRow, 1);
}

TEST_F(PanelWindow, AResizeLaysTheTaskOutAgain) {
    Open({"a", "b", "c"});
    UiMsg m;
    m.code = UI_RESIZE;
    m.x = 100;
    m.y = 40;
    Send(m);
    ExpectScreen(R"(
 COMMAND ===>
****** ************************************** Top of Data ************************************** ^
000001 a
000002 b
000003 c
****** ************************************ Bottom of Data *************************************
































                                                                                                 v

)");
    // The task gets the rows between the command row and the last row, 40 - 2 = 38, and 4 columns
    // fewer than the window has.
    EXPECT_EQ(s->edit.rows, 38);
    EXPECT_EQ(s->edit.columns, 96);
    EXPECT_EQ(T()->cursorRow, 0);
}

TEST_F(PanelWindow, OneWheelNotchScrollsByTheConfiguredStep) {
    Open({"a", "b", "c"});
    ts.RecordDispatch();
    VarSet(s, "ZMOUSEWHEEL.VSCROLL", "3");
    Key(UIK_WHEELDOWN);
    ASSERT_EQ(ts.Dispatched().size(), 1u);
    EXPECT_EQ(ts.Dispatched()[0].verb, "DOWN");
    EXPECT_EQ(ts.Dispatched()[0].operands, "3");
    // A step of 0 counts as 1, so a notch always asks for some movement.
    VarSet(s, "ZMOUSEWHEEL.VSCROLL", "0");
    Key(UIK_WHEELUP);
    EXPECT_EQ(ts.Dispatched().back().verb, "UP");
    EXPECT_EQ(ts.Dispatched().back().operands, "1");
}

// The notches really scroll here, so the result is read from the screen and not from recorded
// commands.
TEST_F(PanelWindow, OneWheelNotchDownShowsTheLinesThatFarOn) {
    std::vector<std::string> lines;
    for (int i = 1; i <= 60; ++i) lines.push_back("line " + std::to_string(i));
    Open(lines);
    VarSet(s, "ZMOUSEWHEEL.VSCROLL", "3");
    ExpectScreen(R"(
 COMMAND ===>
****** **************************** Top of Data **************************** ^
000001 line 1
000002 line 2
000003 line 3
000004 line 4
000005 line 5
000006 line 6
000007 line 7
000008 line 8
000009 line 9
000010 line 10
000011 line 11
000012 line 12
000013 line 13
000014 line 14
000015 line 15
000016 line 16
000017 line 17
000018 line 18
000019 line 19
000020 line 20
000021 line 21                                                               v

)");
    Key(UIK_WHEELDOWN);
    const char* fromLine3 = R"(
 COMMAND ===>
000003 line 3                                                                ^
000004 line 4
000005 line 5
000006 line 6
000007 line 7
000008 line 8
000009 line 9
000010 line 10
000011 line 11
000012 line 12
000013 line 13
000014 line 14
000015 line 15
000016 line 16
000017 line 17
000018 line 18
000019 line 19
000020 line 20
000021 line 21
000022 line 22
000023 line 23
000024 line 24                                                               v

)";
    ExpectScreen(fromLine3);
    Key(UIK_WHEELDOWN);
    ExpectScreen(R"(
 COMMAND ===>
000006 line 6                                                                ^
000007 line 7
000008 line 8
000009 line 9
000010 line 10
000011 line 11
000012 line 12
000013 line 13
000014 line 14
000015 line 15
000016 line 16
000017 line 17
000018 line 18
000019 line 19
000020 line 20
000021 line 21
000022 line 22
000023 line 23
000024 line 24
000025 line 25
000026 line 26
000027 line 27                                                               v

)");
    // One notch up undoes one notch down, so the screen is the same as after the first notch.
    Key(UIK_WHEELUP);
    ExpectScreen(fromLine3);
}

// With a task shown, the command field's text still becomes the operands of the mapped command,
// and the field is emptied once it has run. END drops the "5" here too.
TEST_F(PanelWindow, PfKeysOnATaskRunThroughItsEnter) {
    Open({"a", "b", "c"});
    ts.RecordDispatch();
    VarSet(s, "ZPF07.MAP", "UP");
    VarSet(s, "ZPF03.MAP", "END");
    Field("5");
    Key(UIK_F7);
    ASSERT_EQ(ts.Dispatched().size(), 1u);
    EXPECT_EQ(ts.Dispatched()[0].verb, "UP");
    EXPECT_EQ(ts.Dispatched()[0].operands, "5");
    EXPECT_EQ(PanelGetCommandField(P()), "");
    Field("5");
    Key(UIK_F3);
    EXPECT_EQ(ts.Dispatched().back().verb, "END");
    EXPECT_EQ(ts.Dispatched().back().operands, "");
}

TEST_F(PanelWindow, AHeldScrollBarArrowRepeatsUntilReleased) {
    Open({"a", "b", "c"});
    ts.RecordDispatch();
    PanelPaint(s);       // the painter stores the scroll bar's place
    Mouse(2, 78, 1, 1);  // the up arrow
    ASSERT_EQ(ts.Dispatched().size(), 1u);
    EXPECT_EQ(ts.Dispatched()[0].verb, "UP");
    EXPECT_EQ(ts.Dispatched()[0].operands, "1");
    EXPECT_EQ(PanelScrollRepeatCommand(s), "up 1");
    // A wait of zero or more means that a delayed message is pending, and -1 means that none is.
    // The press scrolls at once and also sets up the first repeat.
    EXPECT_GE(UiDelayedWaitMs(), 0);
    // Headless, the delayed repeat comes as soon as the queue is empty.
    UiMsg msg;
    // The loop stops at the second dispatch because each repeat sets up another and the queue
    // would not run dry. The limit of 10 ends the test if no repeat comes.
    for (int i = 0; i < 10 && ts.Dispatched().size() < 2 && UiGetMessage(&msg); ++i)
        UiDispatch(msg);
    EXPECT_EQ(ts.Dispatched().size(), 2u);
    EXPECT_GE(UiDelayedWaitMs(), 0);  // and it goes on
    Mouse(2, 78, 1, 0);
    EXPECT_EQ(UiDelayedWaitMs(), -1);
    // Any other input stops a repeat whose release never came.
    Mouse(23, 78, 1, 1);
    EXPECT_EQ(ts.Dispatched().back().operands, "1");
    EXPECT_EQ(ts.Dispatched().back().verb, "DOWN");
    // The button was never released here, yet the key press cancels the pending repeat.
    Key(UIK_LEFT);
    EXPECT_EQ(UiDelayedWaitMs(), -1);
    // The track above and below the middle pages.
    Mouse(5, 78, 1, 1);
    // A press on the track gives UP without an amount, where the arrow gives "1", and it sets up
    // no repeat.
    EXPECT_EQ(ts.Dispatched().back().verb, "UP");
    EXPECT_EQ(ts.Dispatched().back().operands, "");
    EXPECT_EQ(UiDelayedWaitMs(), -1);
}

// The file names hold a blank, a semicolon and a quote, which must reach the open function
// unchanged. Each file gets its own task in mode E, and no command is dispatched.
TEST_F(PanelWindow, DroppedFilesOpenByTheOpenFunctionNotAsCommands) {
    std::string first = ts.WriteFile("a b;c.txt", "one\n");
    std::string second = ts.WriteFile("x'y", "two\n");
    ts.RecordDispatch();
    EXPECT_EQ(PanelDropFiles(s, {first, second}), 0);
    std::vector<std::string> opened;  // most recently opened first
    for (Task* t : TaskList(s)) opened.push_back(t->mode + t->fileSpec);
    EXPECT_EQ(opened, (std::vector<std::string>{"E" + second, "E" + first}));
    EXPECT_TRUE(ts.Dispatched().empty());
}

TEST_F(PanelWindow, ALongCommandScrollsTheFieldAndEndFindsItsEnd) {
    PanelCursorToCommandField(P());
    std::string text(70, 'a');
    Chars(text);  // the field shows 65 cells
    PanelObject* field = PanelFindObject(P(), "PCMDINFIELD");
    // The offset is 70 + 1 - 65 = 6, which keeps one cell free after the text. The cursor is on
    // that cell: 15 + 70 - 6 = 79, the field's last column.
    EXPECT_EQ(field->hOffset, 6);
    EXPECT_EQ(P()->cursorCol, 79);
    EXPECT_EQ(PanelGetCommandField(P()), text);
    Key(UIK_HOME);
    EXPECT_EQ(P()->cursorCol, 15);
    Key(UIK_END);
    EXPECT_EQ(P()->cursorCol, 79);
}

// In the 3270 style plain Enter dispatches nothing and Ctrl+Enter runs the field. In the Standard
// style plain Enter does both jobs, and the field's content decides: "exit" is run, while an empty
// field sends the cursor to the next one, on row 24.
TEST_F(PanelWindow, WithNothingShownEnterRunsAFilledFieldElseMovesOn) {
    ts.RecordDispatch();
    EnterStyle("3270");
    PanelCursorToCommandField(P());
    Chars("dialog x");
    Key(UIK_ENTER);  // the new-line key: the command stays
    EXPECT_TRUE(ts.Dispatched().empty());
    EXPECT_EQ(PanelGetCommandField(P()), "dialog x");
    Key(UIK_ENTER, UIM_CTRL);
    EXPECT_EQ(ts.Dispatched(),
              std::vector<DispatchRecord>{Dispatch("general", "DIALOG", 147, "x")});
    EXPECT_EQ(PanelGetCommandField(P()), "");
    EXPECT_EQ(P()->cursorRow, 1);
    // Position 1 of the history is the command just run. It is kept as typed, in lower case,
    // though the verb is dispatched in upper case.
    EXPECT_EQ(SessionGetRetrieve(s, 1), "dialog x");
    EnterStyle("Standard");
    // Cleared because the later checks compare the whole list of dispatches.
    ts.ClearDispatched();
    Key(UIK_ENTER);
    EXPECT_TRUE(ts.Dispatched().empty());
    EXPECT_EQ(P()->cursorRow, 24);
    Key(UIK_HOME);
    Chars("exit");
    Key(UIK_ENTER);
    EXPECT_EQ(ts.Dispatched(), std::vector<DispatchRecord>{Dispatch("general", "EXIT", 156)});
}
