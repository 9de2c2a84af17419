#include "windowed/client.h"

#include "core/edit/task.h"
#include "core/session/altctrl.h"
#include "core/session/frame.h"
#include "core/session/pfkeys.h"
#include "core/session/session.h"
#include "platform/ui/caret.h"
#include "platform/ui/draw.h"
#include "platform/ui/menu.h"
#include "platform/ui/window.h"
#include "windowed/editframe.h"
#include "windowed/menu.h"

namespace {

constexpr int kLightGrey = 2;  // palette index of the frame's background

bool TaskOnTop(Session* s) {
    const DisplayFrame* top = DisplayFrameTop(s);
    return top && top->kind == "task" && s->currentTask;
}

// The focus goes on to where the cursor is: the command line, else the data window.
void ClientFocus(Session* s, UiWindow window) {
    if (!TaskOnTop(s)) {
        UiCaretHide(window);
        return;
    }
    EditFrame* frame = EditFrameGet(s);
    Task* task = s->currentTask;
    const bool commandLine = task->cursorRow == 0;
    TaskSetFocusArea(task, commandLine ? 2 : 3);
    UiWindowFocus(commandLine ? frame->commandField : frame->dataWindow);
}

void ClientKey(Session* s, const UiKey& key) {
    if (key.code >= UIK_F1 && key.code <= UIK_F12) {
        PfKeyPress(s, key, nullptr);
        return;
    }
    // Alt and a key: its mapping, else (a letter) the menu with that mnemonic, as in the main
    // window.
    if ((key.mods & UIM_ALT) && !(key.mods & UIM_CTRL) && AltKeyCommand(s, key, nullptr) != 0 &&
        key.code == UIK_CHAR && s->mainWindow)
        UiMenuOpen(static_cast<UiWindow>(s->mainWindow), static_cast<char>(key.ch));
}

// Ctrl and a letter, but not the bytes of Backspace, Tab, line feed and Enter.
void ClientChar(Session* s, unsigned char ch) {
    if (ch < 1 || ch > 26 || ch == 8 || ch == 9 || ch == 10 || ch == 13) return;
    CtrlKeyRun(s, ch, nullptr);
}

}  // namespace

int ClientWindowProc(UiWindow window, const UiMsg& msg, void* data) {
    Session* s = static_cast<Session*>(data);
    switch (msg.code) {
        case UI_FOCUS:
            if (msg.id == 1) ClientFocus(s, window);
            return 0;
        case UI_PAINT:
            UiFill(window, {msg.x, msg.y, msg.w, msg.h}, kLightGrey);
            return 0;
        case UI_KEY:
            ClientKey(s, msg.key);
            return 0;
        case UI_CHAR:
            ClientChar(s, msg.key.ch);
            return 0;
        case UI_COMMAND:
            // A toolbar button: its id is the menu id of the same command.
            if (msg.id != 0) MenuOrTaskCommand(s, msg.id);
            return 0;
        case UI_CLOSE:  // the client window stays for the whole run
            return 0;
    }
    return 0;
}
