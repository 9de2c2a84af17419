// Keys on the panel's input fields: typing in overtype and insert mode, the full field, Backspace
// and Delete, End, Tab, and Enter in the two Enter styles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/session/history.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "panel/fixedrows.h"
#include "panel/panel.h"
#include "panel/tkeys.h"
#include "panel/toptions.h"
#include "panel/tprofile.h"
#include "platform/ui/ui.h"
#include "tests/harness.h"

namespace {

// A session and a 24 x 80 panel without a window: Send hands its messages straight to
// PanelKeyInput. Commands are recorded by the test session, and Dispatched() gives them back.
struct KeysFixture {
    TestSession t;
    Session* s = t.session();
    Panel* p = nullptr;
    KeysFixture() {
        PanelDisplayOptionsDefaults(s);
        p = PanelNew(s, 24, 80);
        PanelCursorToCommandField(p);
        t.RecordDispatch();
    }
    PanelObject* Field() { return PanelFindObject(p, "PCMDINFIELD"); }
    void Char(char c) { Send(UI_CHAR, UIK_NONE, 0, static_cast<unsigned char>(c)); }
    void Chars(std::string_view text) {
        for (char c : text) Char(c);
    }
    void Key(int code, int mods = 0) { Send(UI_KEY, code, mods, 0); }
    void Send(int kind, int code, int mods, unsigned char ch) {
        UiMsg m;
        m.code = kind;
        m.key.code = code;
        m.key.mods = mods;
        m.key.ch = ch;
        PanelKeyInput(s, m);
    }
};

}  // namespace

TEST(PanelKeys, TypingOvertypesAndInsertShiftsUntilTheFieldIsFull) {
    KeysFixture f;
    f.Chars("abc");
    EXPECT_EQ(PanelGetCommandField(f.p), "abc");
    // The command field starts at column 15, so three typed characters leave the cursor at 15 + 3.
    EXPECT_EQ(f.p->cursorCol, 18);
    f.Key(UIK_HOME);
    f.Char('X');
    EXPECT_EQ(PanelGetCommandField(f.p), "Xbc");
    f.Key(UIK_INSERT);
    f.Char('Y');
    // After the X the cursor stands on the b, and Y goes in before it.
    EXPECT_EQ(PanelGetCommandField(f.p), "XYbc");
    // A field whose last character is not blank takes no inserted character.
    PanelSetCommandField(f.p, std::string(255, 'z'));
    // From the start of the field, the refusal comes from the missing room and not from the
    // cursor's place.
    f.Key(UIK_HOME);
    f.t.ClearMessages();
    f.Char('Q');
    EXPECT_EQ(f.t.Messages(), std::vector<std::string>{"DLM125:  Field is full."});
    EXPECT_EQ(PanelGetCommandField(f.p), std::string(255, 'z'));
}

TEST(PanelKeys, LongCommandScrollsTheFieldAndEndFindsItsEnd) {
    KeysFixture f;
    std::string text(70, 'a');
    f.Chars(text);  // the field shows 65 cells
    // The cursor stands after 70 characters, at offset 70. With 65 cells shown, the first visible
    // offset is 70 - 64 = 6, and the cursor is in the last cell, 15 + 64 = 79.
    EXPECT_EQ(f.Field()->hOffset, 6);
    EXPECT_EQ(f.p->cursorCol, 79);
    EXPECT_EQ(PanelGetCommandField(f.p), text);
    f.Key(UIK_HOME);
    f.Key(UIK_END);
    EXPECT_EQ(f.p->cursorCol, 79);
}

TEST(PanelKeys, BackspaceDeleteAndProtectedCells) {
    KeysFixture f;
    f.Chars("abcd");
    VarSet(f.s, "ZBACKSPACE", "DESTRUCTIVE");
    f.Key(UIK_BACKSPACE);
    EXPECT_EQ(PanelGetCommandField(f.p), "abc");
    VarSet(f.s, "ZBACKSPACE", "NONDESTRUCTIVE");
    // This Backspace just steps back onto the c, which is why the Delete below removes it and
    // leaves "ab".
    f.Key(UIK_BACKSPACE);
    EXPECT_EQ(PanelGetCommandField(f.p), "abc");
    f.Key(UIK_DELETE);
    EXPECT_EQ(PanelGetCommandField(f.p), "ab");
    f.t.ClearMessages();
    PanelSetCursor(f.p, 1, 2);  // the label
    f.Char('x');
    EXPECT_EQ(f.t.Messages(), std::vector<std::string>{"DLM135:  PROTECTED"});
}

TEST(PanelKeys, TabGoesToTheNextInputField) {
    KeysFixture f;
    // An input field between the command field in row 1 and STATUS in row 24, so that the Tab
    // order has three stops.
    DLMAddObj(f.p, "IN", "", "", POBJ_INPUT, 5, 10, 6, 6, 0, 3);
    f.Key(UIK_TAB);
    EXPECT_EQ(f.p->cursorRow, 5);
    EXPECT_EQ(f.p->cursorCol, 10);
    f.Key(UIK_TAB);  // the STATUS field, then round to the command field
    EXPECT_EQ(f.p->cursorRow, 24);
    f.Key(UIK_TAB);
    EXPECT_EQ(f.p->cursorRow, 1);
    EXPECT_EQ(f.p->cursorCol, 15);
}

TEST(PanelKeys, EnterFollowsTheEnterStyle) {
    KeysFixture f;
    TolmarProfile* tp = PanelProfileState(f.s);
    tp->enterStyle = "3270";
    tp->enterKey3270 = "Ctrl+Enter";
    f.Chars("dialog x");
    f.Key(UIK_ENTER);  // the new-line key: the command stays
    EXPECT_TRUE(f.t.Dispatched().empty());
    EXPECT_EQ(PanelGetCommandField(f.p), "dialog x");
    f.Key(UIK_ENTER, UIM_CTRL);
    // The first word is upper-cased to find the command, and the rest is passed on as its operand.
    // Running it empties the field, while the retrieve list keeps the text as typed.
    EXPECT_EQ(f.t.Dispatched(), std::vector<DispatchRecord>{Dispatch("general", "DIALOG", 147, "x")});
    EXPECT_EQ(PanelGetCommandField(f.p), "");
    EXPECT_EQ(f.p->cursorRow, 1);
    EXPECT_EQ(SessionGetRetrieve(f.s, 1), "dialog x");

    // The PC style: Enter runs a filled command field, else it is the new line.
    tp->enterStyle = "Standard";
    f.t.ClearDispatched();
    // The field is still empty after the 3270 run, so this Enter moves on to the next input field,
    // STATUS in row 24.
    f.Key(UIK_ENTER);
    EXPECT_TRUE(f.t.Dispatched().empty());
    EXPECT_EQ(f.p->cursorRow, 24);
    // Home brings the cursor back from row 24 to the command field; without it the text would not
    // be typed there.
    f.Key(UIK_HOME);
    f.Chars("exit");
    f.Key(UIK_ENTER);
    EXPECT_EQ(f.t.Dispatched(), std::vector<DispatchRecord>{Dispatch("general", "EXIT", 156)});
}
