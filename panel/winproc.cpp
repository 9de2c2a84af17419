/*
 * Turns the main window's messages into Panel, task and primary-command actions.
 * PanelMainWindowProc sends each message to a key, character, mouse or timer handler, and most
 * input ends in ViewSync, which brings the shown task and the Panel's cursor together again. The
 * mouse state kept with the Panel state links a press to the moves, ticks and release that follow.
 * Repetitions are delayed UI_COMMAND messages to the same window; each tick posts the next, and
 * other input cancels them. Resizing builds a new Panel, so code that runs after a command should
 * fetch the Panel again.
 */
#include "panel/winproc.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/edit/cursor.h"
#include "core/edit/line.h"
#include "core/edit/linecmd.h"
#include "core/edit/rows.h"
#include "core/edit/task.h"
#include "core/files/dirlist.h"
#include "core/files/fileopen.h"
#include "core/session/altctrl.h"
#include "core/session/command.h"
#include "core/session/frame.h"
#include "core/session/msg.h"
#include "core/session/pfkeys.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "panel/dialog_list.h"
#include "panel/editview.h"
#include "panel/fieldedit.h"
#include "panel/fixedrows.h"
#include "panel/flist.h"
#include "panel/flist_enter.h"
#include "panel/frames.h"
#include "panel/painter.h"
#include "panel/panel.h"
#include "panel/panelstate.h"
#include "panel/profile.h"
#include "panel/tolmar.h"

namespace {

// The window's limits in cells.
constexpr int kMinCols = 42, kMaxCols = 255, kMinRows = 16, kMaxRows = 200;
// Command-message identifiers of the procedure's own repetitions.
constexpr int kRepeatTick = 901;  // a held scroll-bar arrow
// Both identifiers must stay clear of 0 and of 100 to 199, which PanelMainWindowProc takes as
// command text and popup picks.
constexpr int kDragTick = 902;    // a drag outside the data area

// What the procedure keeps of the mouse between messages.
PanelMouse& Mouse(Session* s) {
    return PanelStateGet(s)->mouse;
}

// With no frame the kind is an empty string, so callers can compare it without a test of their
// own.
std::string TopKind(Session* s) {
    const DisplayFrame* top = DisplayFrameTop(s);
    return top ? top->kind : std::string();
}

// An empty text gives '\0', which equals none of the letters PanelEnterKey looks for, so an unset
// key option matches nothing.
char FirstLetter(const std::string& text) {
    return text.empty() ? '\0'
                        : static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
}

// The delay of a repetition by ZVSCROLLSPEED: 1..5 are steps from 250 to 50 ms, any other number
// is milliseconds.
int RepeatDelayMs(Session* s) {
    int speed = std::atoi(VarGet(s, "ZVSCROLLSPEED").c_str());
    switch (speed) {
        case 1:
            return 250;
        case 2:
            return 200;
        case 3:
            return 150;
        case 4:
            return 100;
        case 5:
            return 50;
    }
    // Text without a number reads as 0 and gives 10 ms; 6 also becomes 10, 300 stays 300 and 9000
    // becomes 5000.
    return std::clamp(speed, 10, 5000);
}

void PostTick(Session* s, int id) {
    UiMsg m;
    m.window = s->mainWindow;
    m.code = UI_COMMAND;
    m.id = id;
    // An earlier tick of the same id is cancelled first, so that repeated calls don't build up
    // parallel chains of ticks.
    UiCancelDelayed(m.window, UI_COMMAND, id);
    UiPostDelayed(std::move(m), RepeatDelayMs(s));
}

// Any input other than the repetitions' own ends them.
void RepeatsStop(Session* s) {
    UiCancelDelayed(s->mainWindow, UI_COMMAND, kRepeatTick);
    UiCancelDelayed(s->mainWindow, UI_COMMAND, kDragTick);
    // Tick tests this flag, so a drag tick that still arrives after the cancel does nothing.
    Mouse(s).dragPending = false;
}

// After anything that may have changed the task shown: its rows compose again and the Panel's
// cursor follows its cursor.
void ViewSync(Session* s) {
    Panel* p = SessionGetPanel(s);
    Task* t = PanelShownTask(p);
    if (!t) return;
    EditViewSync(t);
    // Row 0 means the task's cursor is on its command line; the Panel's cursor is then left where
    // it is.
    if (t->cursorRow >= 1) PanelTaskCursorMoved(t);
}

// The last column a click on a task's data row may take.
int UsableColumns(Session* s, const Panel* p) {
    // With 80 columns this gives 79, or 77 when the vertical scroll bar is on.
    return p->columns - 1 - (VarGet(s, "ZSCROLLBAR.V") == "TRUE" ? 2 : 0);
}

// The task's cursor on a Panel cell of one of its data rows.
void TaskCursorToCell(Task* t, int row, int col) {
    // Task rows count from 1: with the first data row on Panel row 4, a click on row 6 gives task
    // row 3.
    TaskSetCursorRow(t, row - EditViewFirstDataRow(t) + 1);
    t->cursorCol = col;
    t->cursorMoved = true;
}

// ---- Keys ------------------------------------------------------------------------------------

const std::string_view kShiftedSymbols = ")!@#$%^&*(_+:~<>?{}\"|";

void AltKey(Panel* p, const UiKey& key) {
    std::string name = AltKeyName(key);
    if (name.empty()) return;
    // Single letters go on in lower case, whereas CtrlKey passes upper case; the key functions are
    // looked up by these names.
    if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0])))
        name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    // A symbol that needs Shift counts as shifted even when the modifier is not reported: Alt with
    // '!' goes to PanelAltShiftKey either way.
    bool shift = (key.mods & UIM_SHIFT) ||
                 kShiftedSymbols.find(static_cast<char>(key.ch)) != std::string_view::npos;
    if (shift)
        PanelAltShiftKey(p, name);
    else
        PanelAltKey(p, name);
}

void CtrlKey(Panel* p, const UiKey& key) {
    unsigned char c = static_cast<unsigned char>(std::toupper(key.ch));
    // H, I, J and M are Backspace, Tab, line feed and Enter, not key functions.
    if (c < 'A' || c > 'Z' || c == 'H' || c == 'I' || c == 'J' || c == 'M') return;
    std::string name(1, static_cast<char>(c));
    if (key.mods & UIM_SHIFT)
        PanelCtrlShiftKey(p, name);
    else
        PanelCtrlKey(p, name);
}

// The wheel works by running a scroll command, for example "DOWN 3" for a setting of 3. A missing,
// zero or negative setting scrolls by 1. Menus, choosers and an empty screen ignore the wheel.
void Wheel(Session* s, bool down) {
    std::string kind = TopKind(s);
    if (!(kind == "dialog" || kind == "filelist" || (kind == "task" && s->currentTask))) return;
    int step = std::atoi(VarGet(s, "ZMOUSEWHEEL.VSCROLL").c_str());
    if (step <= 0) step = 1;
    PrimaryCommandRun(s, std::string(down ? "DOWN " : "UP ") + std::to_string(step));
}

void KeyDown(Session* s, Panel* p, const UiKey& key) {
    // Function keys leave here before the switch, with their modifiers, because PanelPfKeyNumber
    // works out the PF number from both.
    if (key.code >= UIK_F1 && key.code <= UIK_F12) {
        PanelPfKeyNumber(s, key.code - UIK_F1 + 1, key.mods);
        return;
    }
    bool ctrl = key.mods & UIM_CTRL;
    bool shift = key.mods & UIM_SHIFT;
    switch (key.code) {
        case UIK_BACKSPACE:
            PanelBackspace(p);
            break;
        case UIK_TAB:
            // Shift+Tab may arrive as a shifted Tab or as a key code of its own, so both lead to
            // PanelFieldBackTab.
            if (shift)
                PanelFieldBackTab(p);
            else
                PanelFieldTab(p);
            break;
        case UIK_BACKTAB:
            PanelFieldBackTab(p);
            break;
        case UIK_ENTER:
            PanelEnterKey(s, key);
            break;
        case UIK_PAGEUP:
            if (ctrl)
                PanelScrollTop(p);
            else
                PanelScrollUp(p);
            break;
        case UIK_PAGEDOWN:
            if (ctrl)
                PanelScrollBottom(p);
            else
                PanelScrollDown(p);
            break;
        case UIK_END:
            PanelKeyEnd(p, key.mods);
            break;
        case UIK_HOME:
            PanelCursorToCommandField(p);
            break;
        case UIK_LEFT:
            PanelKeyLeft(p, key.mods);
            break;
        case UIK_UP:
            PanelKeyUp(p, key.mods);
            break;
        case UIK_RIGHT:
            PanelKeyRight(p, key.mods);
            break;
        case UIK_DOWN:
            PanelKeyDown(p, key.mods);
            break;
        case UIK_INSERT:
            PrimaryCommandRun(s, "KEY INSERT");
            break;
        case UIK_DELETE:
            if (ctrl)
                PanelEraseEof(p);
            else
                PanelKeyDelete(p);
            break;
        case UIK_CHAR:
            // With Alt and Ctrl both held neither branch runs. A character without either modifier
            // does nothing here as well, since typing is done from UI_CHAR messages.
            if ((key.mods & UIM_ALT) && !(key.mods & UIM_CTRL))
                AltKey(p, key);
            else if (ctrl && !(key.mods & UIM_ALT))
                CtrlKey(p, key);
            break;
        case UIK_WHEELUP:
            Wheel(s, false);
            break;
        case UIK_WHEELDOWN:
            Wheel(s, true);
            break;
        default:
            break;  // Escape and the rest
    }
}

void TypedChar(Panel* p, unsigned char ch) {
    if (ch < 0x20) return;
    PanelFlistTypedOnRow(p->session);
    PanelObject* obj = PanelObjectAt(p, p->cursorRow, p->cursorCol);
    if (ch == ' ' && obj && obj->type == POBJ_BOOL) {
        // Only a lower-case x counts as set: an empty value, a space or X becomes x, and x becomes
        // a space. LeftUp toggles by the same rule, so change the two together.
        PanelObjectSetValue(p, obj, obj->value.empty() || obj->value[0] != 'x' ? "x" : " ");
        PanelInvalidateRow(p, obj->row);
        return;
    }
    PanelTypeChar(p, ch);
}

// ---- Mouse -----------------------------------------------------------------------------------

void LeftDown(Session* s, Panel* p, int x, int y, int mods) {
    // Set before anything can return, because LeftUp, Drag and Tick all depend on knowing that the
    // button is held.
    Mouse(s).buttonDown = true;
    if (!DisplayFrameTop(s)) return;
    if (PanelScrollBarClick(p, x, y)) {
        // The click has already scrolled once; a tick is posted only when the scroll bar names a
        // command to repeat. The text cursor does not move.
        if (!PanelScrollRepeatCommand(s).empty()) PostTick(s, kRepeatTick);
        return;
    }
    int col = PanelColumnFromX(p, x), row = PanelRowFromY(p, y);
    Task* t = PanelShownTask(p);
    // On a data row, cells past the usable columns take no click, so the cursor and the selection
    // stay as they are.
    if (t && PanelRowIsTaskData(t, row) && col > UsableColumns(s, p)) return;
    PanelSetCursor(p, row, col);
    // These objects act when the button is released, in LeftUp; the press only puts the cursor on
    // them.
    if (PanelIsButtonAt(p, row, col) || PanelIsBoolAt(p, row, col) ||
        PanelIsChoiceArrowAt(p, row, col))
        return;
    if (TopKind(s) == "filelist") {
        PanelFlistMouseDown(s, row, col, mods);
        return;
    }
    if (!t) return;
    if (PanelRowIsTaskData(t, row)) {
        TaskCursorToCell(t, row, col);
        // The old selection goes with the press, so a drag that follows starts a new one from this
        // cell.
        SelectionClear(t);
        PanelTaskCursorMoved(t);
        EditViewInvalidate(t);
    } else {
        // Off the data rows the task's cursor is on its command line; the Panel's cursor stays
        // where the click put it.
        TaskSetCursorRow(t, 0);
        t->cursorCol = 0;
    }
}

void LeftUp(Session* s, Panel* p, int x, int y) {
    // The old state is read before it is cleared: a release without a press seen here still stops
    // the repetitions but activates nothing.
    bool wasDown = Mouse(s).buttonDown;
    Mouse(s).buttonDown = false;
    PanelScrollRepeatClear(s);
    RepeatsStop(s);
    if (!wasDown) return;
    int col = PanelColumnFromX(p, x), row = PanelRowFromY(p, y);
    PanelObject* obj = PanelObjectAt(p, row, col);
    if (!obj) return;
    if (obj->type == POBJ_BUTTON) {
        PanelMouseClick(p, row, col);
    } else if (obj->type == POBJ_BOOL) {
        PanelObjectSetValue(p, obj, obj->value.empty() || obj->value[0] != 'x' ? "x" : " ");
        PanelInvalidateRow(p, obj->row);
    } else if (PanelIsChoiceArrowAt(p, row, col)) {
        // The column is counted from the field's right end: a field at column 10 with a display
        // width of 20 gives 27.
        VarSet(s, "ZPOPUP.COL", std::to_string(obj->column + obj->displayWidth - 3));
        VarSet(s, "ZPOPUP.ROW", std::to_string(row));
        PrimaryCommandRun(s, "POPUPMENU CHOICE");
    }
}

void DoubleClick(Session* s, Panel* p, int x, int y) {
    // A double click takes the place of the second press, so it has to mark the button as held for
    // the release to count.
    Mouse(s).buttonDown = true;
    if (PanelScrollBarClick(p, x, y)) return;
    int col = PanelColumnFromX(p, x), row = PanelRowFromY(p, y);
    PanelSetCursor(p, row, col);
    if (TopKind(s) == "dialog") {
        // A LIST entry: S typed into its line-command field, then Enter.
        if (ListCellIsEntry(s, row, col) && PanelObjectAt(p, row, 2)) {
            PanelSetCursor(p, row, 2);
            PanelTypeChar(p, 'S');
            PanelEnter(p);
        }
        return;
    }
    if (TopKind(s) == "filelist") {
        PanelFlistDoubleClick(s, row, col);
        return;
    }
    Task* t = PanelShownTask(p);
    if (!t || !PanelRowIsTaskData(t, row) || col > UsableColumns(s, p)) return;
    // The cursor is placed first because both the macro and the word selection start from it.
    TaskCursorToCell(t, row, col);
    // The macro setting wins over the built-in selection and also applies in hex view, where no
    // word is selected.
    if (VarGet(s, "ZEDIT.DBLCLICKMACRO") == "TRUE")
        PrimaryCommandRun(s, "DBLCLICK");
    else if (!t->hexView)
        PanelStateGet(s)->calls.selectWord(t);
}

void RightDown(Session* s, Panel* p, int x, int y) {
    int col = PanelColumnFromX(p, x), row = PanelRowFromY(p, y);
    PanelSetCursor(p, row, col);
    // The place is stored before the branches, so that it is set whichever popup command runs.
    VarSet(s, "ZPOPUP.COL", std::to_string(col));
    VarSet(s, "ZPOPUP.ROW", std::to_string(row));
    // Input fields and check boxes are tested first, so one that lies inside a list gets the
    // field's menu and not the list's.
    if (PanelCursorOnEditField(p) || PanelIsBoolAt(p, row, col)) {
        PrimaryCommandRun(s, "POPUPMENU INPUTFIELD");
        return;
    }
    if (TopKind(s) == "dialog" && ListCellIsEntry(s, row, col) && PanelObjectAt(p, row, 2)) {
        PrimaryCommandRun(s, "POPUPMENU DLGLIST");
        return;
    }
    if (TopKind(s) == "filelist" && PanelFlistHitTest(s, row, col)) {
        DirEntry* e = PanelFlistRowEntry(s, PanelFlistListRowOf(s, row));
        // A row without an entry, or with a marker entry, opens no menu.
        if (e && !e->isMarker) PrimaryCommandRun(s, "POPUPMENU FILELIST");
        return;
    }
    Task* t = PanelShownTask(p);
    if (t && PanelRowIsTaskData(t, row) && col <= UsableColumns(s, p)) {
        TaskCursorToCell(t, row, col);
        PanelTaskCursorMoved(t);
        if (TaskGetCursorLine(t)) PrimaryCommandRun(s, "POPUPMENU EDIT");
    }
}

// Steps the cursor (a row or a column, pos) toward the target with its selection mode; a step
// that does not move ends the walk.
void WalkTo(Task* t, int mode, const int* pos, int target, void (*forward)(Task*, int),
            void (*back)(Task*, int)) {
    // pos points at the task's own cursor field, so each pass sees what the last step did. Single
    // steps let the cursor functions extend the selection as they go, and the guard ends the walk
    // even if steps keep jumping over the target and back.
    for (int guard = 0; guard < kPanelMaxCols && *pos != target; ++guard) {
        int before = *pos;
        (*pos < target ? forward : back)(t, mode);
        if (*pos == before) break;
    }
}

// A move with the left button held: the selection follows the pointer over the data rows; out
// of the data area the view moves one step and repeats while the button stays down.
void Drag(Session* s, Panel* p, int x, int y, int mods) {
    PanelMouse& m = Mouse(s);
    m.dragPending = false;
    if (!m.buttonDown) return;
    Task* t = PanelShownTask(p);
    // The Panel's cursor still shows where the press or the last drag left it, so a drag that
    // began outside the data rows selects nothing.
    if (!t || !PanelRowIsTaskData(t, p->cursorRow)) return;
    if (TaskHasLineCmds(t)) {
        // Each mouse move comes through here, and the flag keeps the message from being shown
        // again for every one.
        if (!m.pendingMsgShown)
            ShowMsg(s, "", "Selection is not allowed when unprocessed line commands are present.");
        m.pendingMsgShown = true;
        return;
    }
    if (t->hexView) {
        if (!m.hexMsgShown) ShowMsg(s, "", "Selection is not allowed in HEX view.");
        m.hexMsgShown = true;
        return;
    }
    // The mode is taken from the cursor's column before the walk moves it. Mode 3 applies within
    // the line-command width whatever keys are held; beyond it Ctrl gives 1 and no Ctrl gives 2.
    int mode = t->cursorCol <= t->lcmdWidth ? 3 : (mods & UIM_CTRL) ? 1 : 2;
    int first = EditViewFirstDataRow(t), last = p->lastBodyRow;
    int row = PanelRowFromY(p, y), col = PanelColumnFromX(p, x);
    int usable = UsableColumns(s, p);
    // With data rows 4 to 20, a pointer on row 25 is held at 20 and gives task row 17; one on row
    // 2 gives task row 1.
    int targetRow = std::clamp(row, first, last) - first + 1;
    int targetCol = std::clamp(col, 1, usable);
    // Row by row, then column by column.
    WalkTo(t, mode, &t->cursorRow, targetRow, CursorDown, CursorUp);
    WalkTo(t, mode, &t->cursorCol, targetCol, CursorRight, CursorLeft);
    // Outside the data area: one step further that way, again after the delay.
    bool step = false;
    // At most one direction is taken, rows before columns: a pointer both below and to the right
    // only moves down. The row tests also require that the walk reached the edge row, so the extra
    // step starts from there.
    if (row < first && t->cursorRow == 1) {
        CursorUp(t, mode);
        step = true;
    } else if (row > last && t->cursorRow == targetRow) {
        CursorDown(t, mode);
        step = true;
    } else if (col > usable) {
        CursorRight(t, mode);
        step = true;
    } else if (col <= t->lcmdWidth && t->horzOffset > 0 && t->cursorCol == t->lcmdWidth + 1) {
        CursorLeft(t, mode);
        step = true;
    }
    if (t->cursorRow >= 1) PanelTaskCursorMoved(t);
    EditViewInvalidate(t);
    // The pointer may now rest without sending more moves, so its place is kept and the tick calls
    // Drag with it again. Drag clears dragPending on entry, so the chain lasts only while each
    // call takes another outside step.
    if (step) {
        m.dragPending = true;
        m.dragX = x;
        m.dragY = y;
        m.dragMods = mods;
        PostTick(s, kDragTick);
    }
}

void MouseMsg(Session* s, Panel* p, const UiMsg& msg) {
    // A code of -1 is a move, and id 1 means the left button is held. Moves don't call
    // RepeatsStop, since that would end a held scroll-bar arrow at the slightest motion; only the
    // waiting drag tick is replaced.
    if (msg.key.code == -1) {
        if (msg.id == 1) {
            UiCancelDelayed(s->mainWindow, UI_COMMAND, kDragTick);
            Drag(s, p, msg.x, msg.y, msg.key.mods);
        }
        return;
    }
    RepeatsStop(s);
    if (msg.id == 1) {
        // For the left button 0 is a release, 1 a press, and 2 or more a repeated press.
        if (msg.key.code == 0)
            LeftUp(s, p, msg.x, msg.y);
        else if (msg.key.code >= 2)
            DoubleClick(s, p, msg.x, msg.y);
        else
            LeftDown(s, p, msg.x, msg.y, msg.key.mods);
    } else if (msg.id == 3 && msg.key.code >= 1) {
        RightDown(s, p, msg.x, msg.y);
    }
}

void Tick(Session* s, Panel* p, int id) {
    PanelMouse& m = Mouse(s);
    if (id == kRepeatTick) {
        std::string command = PanelScrollRepeatCommand(s);
        // The command is asked for again on each tick, so a release or a cleared command ends the
        // chain here.
        if (!m.buttonDown || command.empty()) return;
        PrimaryCommandRun(s, command);
        // Posted after the command has run, so a slow command delays the next tick and ticks don't
        // pile up behind it.
        PostTick(s, kRepeatTick);
    } else if (id == kDragTick) {
        if (m.buttonDown && m.dragPending) Drag(s, p, m.dragX, m.dragY, m.dragMods);
    }
}

}  // namespace

int PanelMainWindowProc(UiWindow, const UiMsg& msg, void* data) {
    Session* s = static_cast<Session*>(data);
    if (!s) return 0;
    Panel* p = SessionGetPanel(s);
    switch (msg.code) {
        case UI_PAINT:
            PanelPaint(s);
            return 0;
        case UI_RESIZE:
            PanelResize(s, msg.x, msg.y);
            return 0;
        case UI_CLOSE:
            if (msg.id == UI_CLOSE_LOST)
                TolmarTerminalLost(s);
            else
                TolmarCloseRequest(s);
            return 0;
        case UI_COMMAND:
            // Id 0 carries a primary command in its text. Ticks arrive as UI_COMMAND too, which is
            // why this case does not call RepeatsStop: each tick would otherwise cancel the drag
            // it continues.
            if (msg.id == 0) {
                PrimaryCommandRun(s, msg.text);
            } else if (msg.id == kRepeatTick || msg.id == kDragTick) {
                if (p) Tick(s, p, msg.id);
            } else if (msg.id >= 100 && msg.id <= 199) {
                PanelStateGet(s)->calls.popupPick(s, msg.id);
            }
            break;
        case UI_KEY:
            if (!p) return 0;
            RepeatsStop(s);
            if (msg.key.code == UIK_PASTE)
                PanelTypeText(p, msg.text);
            else
                KeyDown(s, p, msg.key);
            break;
        case UI_CHAR:
            if (!p) return 0;
            RepeatsStop(s);
            TypedChar(p, msg.key.ch);
            break;
        case UI_MOUSE:
            if (!p) return 0;
            MouseMsg(s, p, msg);
            break;
        default:
            return 0;
    }
    // Reached after commands, keys, characters and mouse messages; painting, resizing and closing
    // have returned above. ViewSync looks up the Panel itself, as the handler may have changed
    // what is shown.
    ViewSync(s);
    return 0;
}

// Returns the PF number that was run, or 0 when the key and its modifiers have none; insert mode
// is then left as it was.
int PanelPfKeyNumber(Session* s, int fkey, int mods) {
    UiKey key;
    key.code = UIK_F1 + fkey - 1;
    key.mods = mods;
    int pf = PfKeyNumber(key);
    if (pf == 0) return 0;
    PanelInsertModeEnd(s);
    PanelPfKeyExecute(SessionGetPanel(s), pf);
    return pf;
}

void PanelResize(Session* s, int columns, int rows) {
    // The size asked for is tested before it is clamped, so the messages tell of sizes beyond the
    // limits: 41 columns gives one, 42 does not.
    if (columns < kMinCols)
        ShowMsg(s, "", "At minimum VEK width.");
    else if (columns > kMaxCols)
        ShowMsg(s, "", "At maximum VEK width.");
    if (rows < kMinRows)
        ShowMsg(s, "", "At minimum VEK depth.");
    else if (rows > kMaxRows)
        ShowMsg(s, "", "At maximum VEK depth.");
    columns = std::clamp(columns, kMinCols, kMaxCols);
    rows = std::clamp(rows, kMinRows, kMaxRows);
    Panel* old = SessionGetPanel(s);
    // The column is saved before PanelNew, so the old Panel is not needed once the new one exists.
    // Without an old Panel it starts at 1.
    int oldCol = old ? old->cursorCol : 1;
    Panel* p = PanelNew(s, rows, columns);
    PanelSetCursor(p, p->rows, std::min(oldCol, p->columns));
    if (Task* t = PanelShownTask(p)) {
        // The task's cursor goes to its command line before the layout, so no data row from the
        // old size is carried into the new one.
        TaskSetCursorRow(t, 0);
        t->cursorCol = 0;
        EditViewLayout(s);
        FrameRebuild(t);
    }
    if (DisplayFrameTop(s)) PanelFrameRedraw(s);
    // The shown task is looked up again because redrawing the frame comes in between.
    if (Task* t = PanelShownTask(p)) EditViewRefresh(t);
    PanelCursorToCommandField(p);
    PanelCaretCreate(p);
}

void PanelEnterKey(Session* s, const UiKey& key) {
    Panel* p = SessionGetPanel(s);
    if (!p) return;
    std::string kind = TopKind(s);
    const TolmarProfile* tp = PanelProfileState(s);
    // In any style but 3270, Enter processes input when there is some and otherwise moves to a new
    // line. Menus, dialogs and choosers always take it as Enter.
    if (tp->enterStyle != "3270") {
        bool enter = false;
        if (kind == "filelist") {
            enter = PanelCommandFieldFilled(s) || PanelStateGet(s)->calls.flistLineCmdTyped(s);
        } else if (kind == "task" && s->currentTask) {
            Task* t = s->currentTask;
            enter = PanelCommandFieldFilled(s) || PanelTaskLineCmdsPending(s) ||
                    t->insertFirst != nullptr;
            // Here Enter will only move to a new line, so the short message is removed first.
            if (!enter && s->shortMsgShown) PanelShowShortMsg(p, "");
        } else if (kind == "menu" || kind == "dialog" || kind == "chooser") {
            enter = true;
        } else {
            enter = PanelCommandFieldFilled(s);  // nothing shown yet: as a task without one
        }
        if (enter)
            PanelEnter(p);
        else
            PanelNewLine(p);
        return;
    }
    char enterKey = FirstLetter(tp->enterKey3270);
    char crKey = FirstLetter(tp->enterKeyCr);
    // Ctrl+Enter also stands for the right Ctrl key, plain Enter for keypad Enter: a terminal
    // reports neither apart.
    char primary = (key.mods & UIM_CTRL) ? 'C' : 'E';
    // Both settings are tried against the primary letter before either is tried against the
    // fallback. With enterKey3270 starting with R and enterKeyCr with N, Ctrl+Enter finds no C and
    // enters through R, and plain Enter finds no E and makes a new line through N. If nothing
    // matches, the key does nothing.
    char fallback = (key.mods & UIM_CTRL) ? 'R' : 'N';
    if (enterKey == primary)
        PanelEnter(p);
    else if (crKey == primary)
        PanelNewLine(p);
    else if (enterKey == fallback)
        PanelEnter(p);
    else if (crKey == fallback)
        PanelNewLine(p);
}

// Files open in the order given and the first failure ends the work with -1; those opened before
// it stay open. An empty list gives 0.
int PanelDropFiles(Session* s, const std::vector<std::string>& paths) {
    for (const std::string& path : paths)
        if (FileOpenInEditor(s, path, 'E') != 0) return -1;
    return 0;
}

bool PanelCommandFieldFilled(Session* s) {
    return !PanelGetCommandField(SessionGetPanel(s)).empty();
}

// Without a current task the answer is false, and TaskHasLineCmds is not called.
bool PanelTaskLineCmdsPending(Session* s) {
    return s->currentTask && TaskHasLineCmds(s->currentTask);
}
