#include "windowed/editinput.h"

#include <cctype>
#include <cstdlib>
#include <string>

#include "core/edit/charedit.h"
#include "core/edit/cursor.h"
#include "core/edit/linecmd.h"
#include "core/edit/rows.h"
#include "core/edit/task.h"
#include "core/files/enterlines.h"
#include "core/session/altctrl.h"
#include "core/session/command.h"
#include "core/session/frame.h"
#include "core/session/frontend.h"
#include "core/session/history.h"
#include "core/session/pfkeys.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/ui/caret.h"
#include "platform/ui/window.h"
#include "windowed/editframe.h"
#include "windowed/profile.h"
#include "windowed/taskcommand.h"

namespace {

constexpr size_t kFieldMax = 255;  // the command field's longest text

// The right Ctrl key's press under the 3270 style, one flag for each window.
struct RightCtrl {
    bool data = false, field = false;
};
RightCtrl& RightCtrlFlags() {
    static RightCtrl flags;
    return flags;
}

Task* TaskOnTop(Session* s) {
    const DisplayFrame* top = DisplayFrameTop(s);
    return top && top->kind == "task" ? s->currentTask : nullptr;
}

char FirstUpper(const std::string& text) {
    return text.empty() ? '\0'
                        : static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
}

bool WindowsStyle(Session* s) {
    return FirstUpper(LumiraProfileState(s)->enterStyle) == 'W';
}

void ShortMsgRefresh(Session* s) {
    if (s->shortMsgShown) StatusRefresh(s);
}

// Queued for the data window: runs after the key message, in order, with the key's modifiers.
void Post(Session* s, int id, int amount = 0, int mods = 0) {
    UiMsg m;
    m.window = EditFrameGet(s)->dataWindow;
    m.code = UI_COMMAND;
    m.id = id;
    m.x = amount;
    m.key.mods = mods;
    UiPost(std::move(m));
}

std::string FieldText(Session* s) {
    std::string text = UiWindowText(EditFrameGet(s)->commandField);
    if (text.size() > kFieldMax) text.resize(kFieldMax);
    return text;
}

// A text that begins with "&" stays in the field after it runs.
void FieldEmptyAfter(Session* s, const std::string& text) {
    if (!text.empty() && text[0] != '&') UiWindowSetText(EditFrameGet(s)->commandField, "");
}

void SubmitFromData(Session* s, Task* t) {
    const std::string text = FieldText(s);
    if (text.empty() || text[0] != '&') RetrieveAdd(s, text);
    FieldEmptyAfter(s, text);
    CommandFieldSubmit(s, t, text);
}

void SubmitFromField(Session* s, Task* t) {
    const std::string text = FieldText(s);
    FieldEmptyAfter(s, text);
    CommandFieldEnter(s, t, text);
}

// The command field's move to the next row: row 1, column 1 of the data window.
void FieldToDataRow(Session* s, Task* t, int row, int column) {
    TaskSetCursorRow(t, row);
    t->cursorCol = column;
    t->cursorMoved = true;
    TaskSetFocusArea(t, 3);
    UiWindowFocus(EditFrameGet(s)->dataWindow);
    TaskWindowRefresh(s);
}

int LastFilledRow(Task* t) {
    for (int r = FrameUsableRows(t); r >= 1; --r)
        if (TaskGetFrameLine(t, r)) return r;
    return 1;
}

// The Enter key by the style and the two key letters; true when the command line was submitted.
bool EnterKey(Session* s, Task* t, const UiKey& key, bool fromField) {
    const LumiraProfile& l = *LumiraProfileState(s);
    auto submit = [&] {
        if (fromField)
            SubmitFromField(s, t);
        else
            SubmitFromData(s, t);
    };
    auto nextRow = [&] {
        if (fromField)
            FieldToDataRow(s, t, 1, 1);
        else
            Post(s, TWC_NEXT_ROW);
    };
    if (WindowsStyle(s)) {
        if (FieldText(s).empty() && !TaskHasLineCmds(t) && !t->insertFirst) {
            ShortMsgRefresh(s);
            nextRow();
            return false;
        }
        submit();
        return true;
    }
    const char k3270 = FirstUpper(l.enterKey3270), kcr = FirstUpper(l.enterKeyCr);
    const char pressed = (key.mods & UIM_CTRL) ? 'C' : key.keypad ? 'N' : 'E';
    if (k3270 == pressed) {
        submit();
        return true;
    }
    if (kcr == pressed || (pressed == 'N' && kcr == 'E')) nextRow();
    return false;
}

// The right Ctrl key's release under the 3270 style: submit and next row by the key letters.
bool RightCtrlRelease(Session* s, Task* t, bool fromField) {
    const LumiraProfile& l = *LumiraProfileState(s);
    bool submitted = false;
    if (FirstUpper(l.enterKey3270) == 'R') {
        if (fromField)
            SubmitFromField(s, t);
        else
            SubmitFromData(s, t);
        submitted = true;
    }
    if (FirstUpper(l.enterKeyCr) == 'R') {
        if (fromField)
            FieldToDataRow(s, t, 1, 1);
        else
            Post(s, TWC_NEXT_ROW);
    }
    return submitted;
}

bool RightCtrlKey(const UiKey& key) {
    return key.code == UIK_CONTROL && key.right;
}

// Home: the command line; leaving the data row keeps the cursor's line and data column for the
// command line's commands (MATCH).
void HomeKey(Session* s, Task* t) {
    TaskSetCursorRow(t, 0);
    t->cursorCol = 0;
    t->cursorMoved = true;
    UiWindowFocus(EditFrameGet(s)->commandField);
    TaskWindowRefresh(s);
}

// Page Up and Down: with Ctrl the top or bottom at once, else a page or the amount typed in the
// command field, queued after the key.
void PageKey(Session* s, const UiKey& key) {
    const bool up = key.code == UIK_PAGEUP;
    if (key.mods & UIM_CTRL) {
        TaskWindowCommand(s, up ? TWC_TOP : TWC_BOTTOM, 0);
    } else {
        ShortMsgRefresh(s);
        Post(s, up ? TWC_UP : TWC_DOWN);
    }
}

void DataKey(Session* s, Task* t, const UiKey& key) {
    // A key pressed while right Ctrl is held makes a chord (right Ctrl+C copies): the release
    // then does nothing.
    if (key.code != UIK_CONTROL) RightCtrlFlags().data = false;
    const bool ctrl = key.mods & UIM_CTRL, shift = key.mods & UIM_SHIFT;
    if (key.mods & UIM_ALT && key.code != UIK_CONTROL) {
        AltKeyCommand(s, key, nullptr);
        return;
    }
    switch (key.code) {
        case UIK_BACKSPACE:
            Post(s, TWC_BACKSPACE, 0, key.mods);
            break;
        case UIK_TAB:
            Post(s, shift ? TWC_BACKTAB : TWC_TAB);
            break;
        case UIK_BACKTAB:
            Post(s, TWC_BACKTAB);
            break;
        case UIK_ENTER:
            EnterKey(s, t, key, false);
            break;
        case UIK_PAGEUP:
        case UIK_PAGEDOWN:
            PageKey(s, key);
            break;
        case UIK_END:
            Post(s, TWC_END, 0, key.mods);
            break;
        case UIK_HOME:
            if (!shift) HomeKey(s, t);
            break;
        case UIK_LEFT:
        case UIK_UP:
        case UIK_RIGHT:
        case UIK_DOWN: {
            ShortMsgRefresh(s);
            const int id = key.code == UIK_LEFT    ? TWC_ARROW_LEFT
                           : key.code == UIK_UP    ? TWC_ARROW_UP
                           : key.code == UIK_RIGHT ? TWC_ARROW_RIGHT
                                                   : TWC_ARROW_DOWN;
            Post(s, id, 0, key.mods);
            break;
        }
        case UIK_INSERT:
            PrimaryCommandRun(s, "KEY INSERT");
            break;
        case UIK_DELETE:
            Post(s, ctrl ? TWC_DELETE_EOL : TWC_DELETE, 0, key.mods);
            break;
        case UIK_CONTROL:
            if (key.right && !WindowsStyle(s)) RightCtrlFlags().data = true;
            break;
        default:
            if (key.code >= UIK_F1 && key.code <= UIK_F12) PfKeyPress(s, key, nullptr);
            break;
    }
}

// A typed byte: Ctrl letters by their mapping (not Backspace, Tab, line feed, Enter), printable
// bytes into the record at the cursor.
void DataChar(Session* s, Task* t, unsigned char ch) {
    if (ch >= 1 && ch <= 26) {
        if (ch != 8 && ch != 9 && ch != 10 && ch != 13) CtrlKeyRun(s, ch, nullptr);
        return;
    }
    if (ch < 32) return;
    CharInXlate(t, ch);
    TaskWindowRefresh(s);
}

// The wheel: a notch (120) away from the user runs "UP n", towards "DOWN n"; what is left of a
// notch is kept for the next turn.
void Wheel(Session* s, int delta) {
    EditFrame* f = EditFrameGet(s);
    const std::string setting = VarGet(s, "ZMOUSEWHEEL.VSCROLL");
    int n = std::atoi(setting.c_str());
    if (n < 1) n = 1;
    f->wheelRest += delta;
    const std::string amount = std::to_string(n);
    while (f->wheelRest >= 120) {
        f->wheelRest -= 120;
        PrimaryCommandRun(s, "UP " + amount);
    }
    while (f->wheelRest <= -120) {
        f->wheelRest += 120;
        PrimaryCommandRun(s, "DOWN " + amount);
    }
    TaskWindowRefresh(s);
}

void ScrollBar(Session* s, const UiMsg& msg) {
    const bool vertical = msg.y == UI_SCROLLBAR_VERT;
    switch (msg.id) {
        case UI_SCROLL_LINEUP:
            Post(s, vertical ? TWC_UP : TWC_LEFT, 1);
            break;
        case UI_SCROLL_LINEDOWN:
            Post(s, vertical ? TWC_DOWN : TWC_RIGHT, 1);
            break;
        case UI_SCROLL_PAGEUP:
            Post(s, vertical ? TWC_UP : TWC_LEFT, 0);
            break;
        case UI_SCROLL_PAGEDOWN:
            Post(s, vertical ? TWC_DOWN : TWC_RIGHT, 0);
            break;
        default:
            break;
    }
}

}  // namespace

void CommandFieldSubmit(Session* s, Task*, std::string_view text) {
    ShortMsgRefresh(s);
    if (text.empty()) {
        Post(s, TWC_ENTER_NEWLINE);
        return;
    }
    if (text[0] == '&') text.remove_prefix(1);
    TaskWindowCommand(s, TWC_RUN_LINE, 0, 0, text);
}

void CommandFieldEnter(Session* s, Task* task, std::string_view text) {
    ShortMsgRefresh(s);
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        EnterCommand(task);
        TaskWindowRefresh(s);
        return;
    }
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    if (text[0] == '&') text.remove_prefix(1);
    RetrieveAdd(s, text);
    TaskWindowCommand(s, TWC_RUN_LINE, 0, 0, text);
}

int EditWindowProc(UiWindow, const UiMsg& msg, void* data) {
    if (msg.code == UI_DESTROY) return 1;  // the windows outlive the session
    Session* s = static_cast<Session*>(data);
    Task* t = TaskOnTop(s);
    if (msg.code == UI_COMMAND) {
        TaskWindowCommand(s, msg.id, msg.x, msg.key.mods, msg.text);
        return 0;
    }
    if (!t) return 1;
    switch (msg.code) {
        case UI_KEY:
            DataKey(s, t, msg.key);
            return 0;
        case UI_KEYUP:
            if (RightCtrlKey(msg.key) && RightCtrlFlags().data) {
                RightCtrlFlags().data = false;
                if (RightCtrlRelease(s, t, false)) return 0;
            }
            return 1;
        case UI_CHAR:
            DataChar(s, t, msg.key.ch);
            return 0;
        case UI_FOCUS:
            if (msg.id == 1) {
                TaskSetFocusArea(t, 3);
                t->cursorMoved = true;
                TaskWindowRefresh(s);
            }
            return 0;
        case UI_WHEEL:
            Wheel(s, msg.id);
            return 0;
        case UI_SCROLL:
            ScrollBar(s, msg);
            return 0;
    }
    return 1;
}

int CommandFieldProc(UiWindow, const UiMsg& msg, void* data) {
    if (msg.code == UI_DESTROY) return 1;  // the windows outlive the session
    Session* s = static_cast<Session*>(data);
    Task* t = TaskOnTop(s);
    if (!t) return 1;
    switch (msg.code) {
        case UI_FOCUS:
            if (msg.id == 1) {
                TaskSetCursorRow(t, 0);
                t->cursorCol = 0;
                TaskSetFocusArea(t, 2);
                t->cursorMoved = true;
                TaskWindowRefresh(s);
            }
            return 1;
        case UI_KEY: {
            const UiKey& key = msg.key;
            const bool shift = key.mods & UIM_SHIFT;
            if (RightCtrlKey(key) && !WindowsStyle(s)) {
                RightCtrlFlags().field = true;
                return 0;
            }
            if (key.code != UIK_CONTROL) RightCtrlFlags().field = false;  // a chord
            switch (key.code) {
                case UIK_TAB:
                case UIK_BACKTAB: {
                    const bool back = shift || key.code == UIK_BACKTAB;
                    FieldToDataRow(s, t, back ? LastFilledRow(t) : 1, 1);
                    return 0;
                }
                case UIK_ENTER:
                    EnterKey(s, t, key, true);
                    return 0;
                case UIK_PAGEUP:
                case UIK_PAGEDOWN:
                    PageKey(s, key);
                    return 0;
                case UIK_UP:
                    ShortMsgRefresh(s);
                    FieldToDataRow(s, t, LastFilledRow(t), 10);
                    return 0;
                case UIK_DOWN:
                    ShortMsgRefresh(s);
                    FieldToDataRow(s, t, 1, 10);
                    return 0;
                case UIK_INSERT:
                    PrimaryCommandRun(s, "KEY INSERT");
                    return 0;
                default:
                    if (key.code >= UIK_F1 && key.code <= UIK_F12) {
                        PfKeyPress(s, key, nullptr);
                        return 0;
                    }
                    if ((key.mods & UIM_ALT) && AltKeyCommand(s, key, nullptr) == 0) return 0;
                    return 1;
            }
        }
        case UI_KEYUP:
            if (RightCtrlKey(msg.key) && RightCtrlFlags().field) {
                RightCtrlFlags().field = false;
                if (RightCtrlRelease(s, t, true)) return 0;
            }
            return 1;
        case UI_CHAR: {
            const unsigned char ch = msg.key.ch;
            if (ch == 3 || ch == 22 || ch == 24) {
                if (!TaskHasSelection(t)) return 1;  // the field's own copy, paste and cut
                CtrlKeyRun(s, ch, nullptr);
                return 0;
            }
            if (ch == 9 || ch == 10 || ch == 13) return 0;
            if (ch >= 1 && ch <= 26 && ch != 8) {
                CtrlKeyRun(s, ch, nullptr);
                return 0;
            }
            return 1;
        }
        case UI_WHEEL:
            Wheel(s, msg.id);
            return 0;
    }
    return 1;
}

int CommandBarProc(UiWindow, const UiMsg& msg, void* data) {
    if (msg.code == UI_DESTROY) return 1;  // the windows outlive the session
    Session* s = static_cast<Session*>(data);
    if (msg.code != UI_COMMAND || msg.x != UI_NOTIFY_CLICKED) return 1;
    Task* t = TaskOnTop(s);
    if (!t || !s->mainWindow) return 1;
    switch (msg.id) {
        case kRetrieveButtonId:
            UiPostCommand(static_cast<UiWindow>(s->mainWindow), "RPCMD");
            return 0;
        case kEnterButtonId:
            SubmitFromField(s, t);
            return 0;
        case kCloseButtonId:
            UiPostCommand(static_cast<UiWindow>(s->mainWindow), "END");
            return 0;
    }
    return 1;
}
