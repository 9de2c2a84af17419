#include "windowed/editinput.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include "core/edit/charedit.h"
#include "core/edit/cursor.h"
#include "core/edit/linecmd.h"
#include "core/edit/rows.h"
#include "core/edit/scroll.h"
#include "core/edit/select_command.h"
#include "core/edit/task.h"
#include "core/files/enterlines.h"
#include "core/profiles/profile.h"
#include "core/session/altctrl.h"
#include "core/session/codepage.h"
#include "core/session/command.h"
#include "core/session/frame.h"
#include "core/session/frontend.h"
#include "core/session/history.h"
#include "core/session/msg.h"
#include "core/session/pfkeys.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/ui/caret.h"
#include "platform/ui/menu.h"
#include "platform/ui/window.h"
#include "windowed/editframe.h"
#include "windowed/menu.h"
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

// The refusals of a mouse selection are told once in a run.
struct SelectionWarned {
    bool lineCmds = false, hex = false;
};
SelectionWarned& SelectionWarnedFlags() {
    static SelectionWarned flags;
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

// Typed bytes from 128 up are ISO 8859 unless the task's file is in the IBM PC code page.
unsigned char TypedByte(Task* t, unsigned char ch) {
    if (ch >= 128 && TaskGetCharsetFile(t) == FP_CHARSET_IBMPC) return Iso8859ToIbmpc(ch);
    return ch;
}

int CharWidth(Session* s) {
    return std::max(s->edit.charWidth, 1);
}
int LineHeight(Session* s) {
    return std::max(s->edit.lineHeight, 1);
}

// An Alt key: its mapping, else Alt+F1 to Alt+F12 come back as PF keys, else (a letter) the menu
// with that mnemonic opens, as in the main window. False when none of them took it.
bool AltKey(Session* s, UiWindow window, const UiKey& key) {
    if (AltKeyCommand(s, key, nullptr) == 0 || SysKeyFnRepost(window, key) == 0) return true;
    if (key.code != UIK_CHAR || (key.mods & UIM_CTRL) || !s->mainWindow) return false;
    return UiMenuOpen(static_cast<UiWindow>(s->mainWindow), static_cast<char>(key.ch));
}

// Shift+Home: a right-button press at the middle of the cursor's cell opens the popup there.
void PopupAtCursor(Session* s, Task* t, UiWindow window) {
    if (t->cursorRow < 1 || t->cursorCol < 1) return;
    UiMsg m;
    m.window = window;
    m.code = UI_RBUTTONDOWN;
    m.x = (t->cursorCol - 1) * CharWidth(s) + CharWidth(s) / 2 + 2;
    m.y = (t->cursorRow - 1) * LineHeight(s) + LineHeight(s) / 2 + 2;
    UiPost(std::move(m));
}

// Shift+click: the selection grows from the cursor to the pointer, as a drag from the cursor's
// cell would make it.
void ExtendToPointer(Session* s, Task* t, UiWindow window, int x, int y, int mods) {
    t->mouseX = (t->cursorCol - 1) * CharWidth(s) + 2;
    t->mouseY = (t->cursorRow - 1) * LineHeight(s) + 2;
    t->mouseSelecting = false;  // no automatic scrolling past the edges
    SelectionAutoScroll(window, t, x, y, mods);
}

void LeftButtonDown(Session* s, Task* t, UiWindow window, const UiMsg& msg) {
    if (!MouseInDataRows(t, msg.y)) return;
    UiWindowSetPointer(window, UI_POINTER_IBEAM);
    if (!t->hexView) {
        if ((msg.key.mods & UIM_SHIFT) && t->cursorRow != 0 && t->cursorCol > t->lcmdWidth) {
            ExtendToPointer(s, t, window, msg.x, msg.y, msg.key.mods);
        } else {
            SelectionClear(t);
            FrameInvalidateRows(t, 1, FrameUsableRows(t), false);
        }
    }
    t->mouseSelecting = true;
    t->mouseX = msg.x;
    t->mouseY = msg.y;
    CursorFromPoint(s, t, msg.x, msg.y);
    t->cursorMoved = true;
    TaskSetFocusArea(t, 3);
    UiWindowFocus(window);
    TaskWindowRefreshRows(s);
}

// A drag: the selection grows to the pointer, unless typed line commands or HEX view forbid it.
void MouseMove(Session* s, Task* t, UiWindow window, const UiMsg& msg) {
    if (!t->mouseSelecting || !MouseInDataRows(t, msg.y)) return;
    SelectionWarned& warned = SelectionWarnedFlags();
    if (TaskHasLineCmds(t)) {
        if (!warned.lineCmds)
            ShowMsg(s, "PROCEDIT5",
                    "Selection is not allowed when unprocessed line commands are present.");
        warned.lineCmds = true;
        return;
    }
    if (t->hexView) {
        if (!warned.hex) ShowMsg(s, "PROCEDIT10", "Selection is not allowed in HEX view.");
        warned.hex = true;
        return;
    }
    UiWindowSetPointer(window, UI_POINTER_IBEAM);
    SelectionAutoScroll(window, t, msg.x, msg.y, msg.key.mods);
    TaskWindowRefreshRows(s);
}

void LeftButtonUp(Task* t, UiWindow window, const UiMsg& msg) {
    UiWindowSetPointer(window, UI_POINTER_ARROW);
    if (!t->mouseSelecting) return;
    t->mouseSelecting = false;
    if (MouseInDataRows(t, msg.y)) {
        t->mouseX = msg.x;
        t->mouseY = msg.y;
    }
}

void DoubleClick(Session* s, Task* t, UiWindow window) {
    if (VarGet(s, "ZEDIT.DBLCLICKMACRO") == "TRUE") {
        UiMsg m;
        m.window = window;
        m.code = UI_COMMAND;
        m.id = TWC_DBLCLICK;
        UiSend(m);
        return;
    }
    if (t->hexView) return;
    SelectWordAtCursor(t);
    TaskWindowRefreshRows(s);
}

// The edit popup menu at the pointer; a chosen item comes back as its command id.
void RightButtonDown(Session* s, Task* t, UiWindow window, const UiMsg& msg) {
    if (!TaskHasSelection(t)) {
        CursorFromPoint(s, t, msg.x, msg.y);
        t->cursorMoved = true;
        TaskWindowRefreshRows(s);
    }
    const int id = UiPopupMenu(window, LumiraProfileState(s)->editPopup, msg.x, msg.y);
    if (id <= 0) return;
    UiMsg m;
    m.window = window;
    m.code = UI_COMMAND;
    m.id = id;
    UiSend(m);
}

// The vertical thumb dragged: the line at that share of the file goes to the top.
void VerticalThumb(Session* s, Task* t, int position) {
    if (position == t->cursorState.vScrollPos) return;
    TaskScrollToVisibleLine(t, ScrollBarLinePos(t, position));
    t->cursorState.vScrollPos = position;
    TaskWindowCommand(s, TWC_REFRESH, 0);
}

// The horizontal thumb dragged: the offset for that share of the record length; the cursor keeps
// its data column where it can.
void HorizontalThumb(Session* s, Task* t, int position) {
    if (position == t->cursorState.hScrollPos) return;
    t->cursorState.hScrollPos = position;
    const int offset = std::max(ScrollBarColumn(t, position) - 1, 0);
    if (offset != t->horzOffset) {
        const int old = t->horzOffset, lw = t->lcmdWidth;
        t->horzOffset = offset;
        TaskSetFocusArea(t, 3);
        UiWindowFocus(EditFrameGet(s)->dataWindow);
        if (t->cursorCol > lw)
            t->cursorCol =
                std::clamp(t->cursorCol + old - offset, lw + 1, std::max(s->edit.columns, lw + 1));
        else
            t->cursorCol = 1;
        t->cursorMoved = true;
        t->repaintNeeded = true;
    }
    TaskWindowCommand(s, TWC_REFRESH, 0);
}

void DataKey(Session* s, Task* t, UiWindow window, const UiMsg& msg) {
    const UiKey& key = msg.key;
    // A key pressed while right Ctrl is held makes a chord (right Ctrl+C copies): the release
    // then does nothing.
    if (key.code != UIK_CONTROL) RightCtrlFlags().data = false;
    const bool ctrl = key.mods & UIM_CTRL, shift = key.mods & UIM_SHIFT;
    if (key.mods & UIM_ALT && key.code != UIK_CONTROL && msg.id != kKeyReposted) {
        AltKey(s, window, key);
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
            if (shift)
                PopupAtCursor(s, t, window);
            else
                HomeKey(s, t);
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
    CharInXlate(t, TypedByte(t, ch));
    TaskWindowRefreshRows(s);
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

void ScrollBar(Session* s, Task* t, const UiMsg& msg) {
    // The bar's own id comes from a control, its kind from a step.
    const bool vertical = msg.y == UI_SCROLLBAR_VERT || msg.y == kVScrollBarId;
    switch (msg.id) {
        case UI_SCROLL_THUMBTRACK:
        case UI_SCROLL_THUMBPOSITION:
            if (vertical)
                VerticalThumb(s, t, msg.x);
            else
                HorizontalThumb(s, t, msg.x);
            break;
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

bool MouseInDataRows(Task* task, int y) {
    const EditSessionState& e = task->session->edit;
    int filled = 0;
    for (int r = FrameUsableRows(task); r >= 1 && filled == 0; --r)
        if (TaskGetFrameLine(task, r)) filled = r;
    return y <= filled * std::max(e.lineHeight, 1) + 2;
}

void CaretCreate(UiWindow window, Session* s) {
    const std::string width =
        VarGet(s, s->insertMode ? "ZEDIT.CURSORWIDTH.INSERT" : "ZEDIT.CURSORWIDTH.OVERTYPE");
    const int pixels = width == "Thin"     ? 1
                       : width == "Narrow" ? 2
                       : width == "Medium" ? 3
                                           : std::max(s->edit.charWidth, 1);
    UiCaretSetSize(window, pixels, std::max(LumiraProfileState(s)->charHeight, 1));
}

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

int EditWindowProc(UiWindow window, const UiMsg& msg, void* data) {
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
            DataKey(s, t, window, msg);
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
                CaretCreate(window, s);
                t->cursorMoved = true;
                TaskWindowRefreshRows(s);
            } else {
                t->mouseSelecting = false;
                UiCaretHide(window);
            }
            return 0;
        case UI_WHEEL:
            Wheel(s, msg.id);
            return 0;
        case UI_SCROLL:
            ScrollBar(s, t, msg);
            return 0;
        case UI_LBUTTONDOWN:
            LeftButtonDown(s, t, window, msg);
            return 0;
        case UI_LBUTTONUP:
            LeftButtonUp(t, window, msg);
            return 0;
        case UI_LBUTTONDBL:
            DoubleClick(s, t, window);
            return 0;
        case UI_RBUTTONDOWN:
            RightButtonDown(s, t, window, msg);
            return 0;
        case UI_MOUSEMOVE:
            MouseMove(s, t, window, msg);
            return 0;
        case UI_MOUSE:
            // The next step of a drag held past the window's edge.
            if (msg.id == 1) MouseMove(s, t, window, msg);
            return 0;
    }
    return 1;
}

int CommandFieldProc(UiWindow window, const UiMsg& msg, void* data) {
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
                    if ((key.mods & UIM_ALT) && AltKey(s, window, key)) return 0;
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
        case UI_LBUTTONUP:
            t->mouseSelecting = false;
            return 1;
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
