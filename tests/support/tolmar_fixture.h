// A headless Tolmar edition: the main window with the panel's window procedure, an 80 x 24 Panel,
// files opened as edit tasks from a temporary folder, and helpers that press keys, click and read
// the screen back as the user would see it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/edit/task.h"
#include "core/session/frontend.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "panel/editview.h"
#include "panel/fixedrows.h"
#include "panel/flist.h"
#include "panel/flist_enter.h"
#include "panel/frames.h"
#include "panel/general_commands.h"
#include "panel/options.h"
#include "panel/panel.h"
#include "panel/panelstate.h"
#include "panel/profile.h"
#include "panel/winproc.h"
#include "platform/ui/headless/headless.h"
#include "platform/ui/ui.h"
#include "tests/support/harness.h"

class TolmarScreen : public ::testing::Test {
   protected:
    TestSession ts;
    Session* s = ts.session();
    FrontendHooks hooks{};

    void SetUp() override {
        PanelDisplayOptionsDefaults(s);
        PanelFrameHooksFill(&hooks);
        hooks.editFrameResize = EditViewFrameResize;
        EditViewHooksFill(&hooks);
        PanelFlistHooksFill(&hooks);
        FrontendSet(s, &hooks);
        PanelFlistInstall(s);
        PanelFlistEnterInstall(s);
        s->mainWindow = UiWindowCreate("VEK", PanelMainWindowProc, s);
        PanelResize(s, 80, 24);
        s->hooks.generalDispatch = PanelGeneralCommandDispatch;
        ts.ClearMessages();
    }

    void TearDown() override;

    Panel* P() const { return SessionGetPanel(s); }
    Task* T() const { return s->currentTask; }

    // Writes the lines (LF ends) as a file and opens it in an edit task; the path.
    std::string Open(const std::vector<std::string>& lines,
                     const std::string& name = "src/fixture.txt");

    void Send(UiMsg m) {
        m.window = s->mainWindow;
        UiSend(m);
    }
    void Key(int code, int mods = 0) {
        UiMsg m;
        m.code = UI_KEY;
        m.key.code = code;
        m.key.mods = mods;
        Send(m);
    }
    // A printable key with Alt or Ctrl (letters lower-case).
    void ModKey(unsigned char ch, int mods) {
        UiMsg m;
        m.code = UI_KEY;
        m.key.code = UIK_CHAR;
        m.key.ch = ch;
        m.key.mods = mods;
        Send(m);
    }
    static UiMsg CharMsg(char c) {
        UiMsg m;
        m.code = UI_CHAR;
        m.key.ch = static_cast<unsigned char>(c);
        return m;
    }
    void Chars(std::string_view text) {
        for (char c : text) Send(CharMsg(c));
    }
    // A mouse message at 1-based (row, col): button 1 left, 3 right; clicks 1, 2, 0 release, -1
    // drag.
    static UiMsg MouseMsg(int row, int col, int button, int clicks, int mods = 0) {
        UiMsg m;
        m.code = UI_MOUSE;
        m.x = col - 1;
        m.y = row - 1;
        m.id = button;
        m.key.code = clicks;
        m.key.mods = mods;
        return m;
    }
    void Mouse(int row, int col, int button, int clicks, int mods = 0) {
        Send(MouseMsg(row, col, button, clicks, mods));
    }
    void Click(int row, int col) {
        Mouse(row, col, 1, 1);
        Mouse(row, col, 1, 0);
    }
    // Input queued for a modal loop (a chooser, a popup menu), which takes it once it is shown:
    // a message for the main window, a left click (press and release), typed bytes, a key.
    void Post(UiMsg m) {
        m.window = s->mainWindow;
        UiPost(m);
    }
    void PostClick(int row, int col, bool release = true) {
        Post(MouseMsg(row, col, 1, 1));
        if (release) Post(MouseMsg(row, col, 1, 0));
    }
    void PostChars(std::string_view text) {
        for (char c : text) Post(CharMsg(c));
    }
    void PostKey(int code) {
        UiMsg m;
        m.code = UI_KEY;
        m.key.code = code;
        Post(m);
    }
    // The session's Enter settings (what the profile copies from ZENTER.*).
    void EnterStyle(const char* style, const char* key3270 = "Ctrl+Enter",
                    const char* keyCr = "Enter") {
        TolmarProfile* tp = PanelProfileState(s);
        tp->enterStyle = style;
        tp->enterKey3270 = key3270;
        tp->enterKeyCr = keyCr;
    }
    // Types a command into the command field and presses the Enter function.
    void Command(std::string_view text);
    // Puts the text into the command field (replacing it), the cursor at its start.
    void Field(std::string_view text);

    // The screen as painted now: row r (1-based) without trailing blanks.
    std::string Row(int r);
    // The whole screen as painted now: every row without its trailing blanks, each ended by '\n'.
    std::string Screen();
    // Expects the whole screen, written as Screen() gives it; a newline right after the opening
    // quote is skipped, so a raw string can start on the line below. Trailing blanks of a row are
    // not compared, in the text or on the screen; every row is, blank ones too. On a mismatch it
    // lists the rows that differ and prints the screen as a raw string to paste into the test.
    void ExpectScreen(std::string_view expected, const char* file = __builtin_FILE(),
                      int line = __builtin_LINE());
    // The cells of row r from column c (1-based), n of them.
    std::string Cells(int r, int c, int n);
    // Palette pair of cell (r, c): foreground * 16 + background.
    int ColorAt(int r, int c);
    int ElementColor(int element);
    std::vector<std::string> Messages() const { return ts.Messages(); }
    bool Shown(std::string_view text) const;
};
