/*
 * Turns keys, clicks and pasted text on the Panel into work on the shown edit task or on the input
 * field under the cursor. Panel and task each keep a cursor, so TaskKey copies the Panel's
 * position into the task, lets EditKeyPress act, then copies the task's position back. Field edits
 * change a PanelObject's value and its horizontal offset, then invalidate its row. Mapped keys and
 * most buttons become commands that are put into the command field and run by PanelFrameEnter,
 * which picks a handler by the kind of the top frame.
 */
#include "panel/fieldedit.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/edit/charedit.h"
#include "core/edit/cursor.h"
#include "core/edit/editkeys.h"
#include "core/edit/rows.h"
#include "core/edit/task.h"
#include "core/session/command.h"
#include "core/session/frame.h"
#include "core/session/history.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/pfkeys.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "panel/chooser.h"
#include "panel/dialog_list.h"
#include "panel/editview.h"
#include "panel/fixedrows.h"
#include "panel/panel.h"
#include "panel/panelstate.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/ui.h"

namespace {

constexpr size_t kClipboardMax = 255;  // a field's clipboard block holds 256 bytes

// Returns a reference into the session's panel state, so the scroll bar click, the reader and the
// clear function all work on the same string.
std::string& RepeatCommand(Session* s) {
    return PanelStateGet(s)->scrollRepeat;
}

// An empty string stands for no frame; it matches none of the kinds tested here, so
// PanelFrameEnter then takes its menu branch.
std::string TopKind(Session* s) {
    const DisplayFrame* top = DisplayFrameTop(s);
    return top ? top->kind : std::string();
}

// Null gives false, so a lookup result can be passed in directly. POBJ_BOOL counts here, which
// makes Tab stop on it, but PanelCursorOnEditField leaves it out of the clipboard operations.
bool IsInputField(const PanelObject* obj) {
    return obj && (obj->type == POBJ_INPUT || obj->type == POBJ_CHOICE || obj->type == POBJ_BOOL);
}

PanelObject* FieldAtCursor(Panel* p) {
    PanelObject* obj = PanelObjectAt(p, p->cursorRow, p->cursorCol);
    return IsInputField(obj) ? obj : nullptr;
}

// The value index under the cursor.
int EditIndex(const Panel* p, const PanelObject* f) {
    // With a field at column 10 scrolled by 4 and the cursor in column 12, the index is 12 - 10 +
    // 4 = 6. It is not limited to the value's size, so callers check it before using it.
    return p->cursorCol - f->column + f->hOffset;
}
bool OnLastShownCell(const Panel* p, const PanelObject* f) {
    return p->cursorCol == f->column + f->displayWidth - 1;
}
bool Scrolls(const PanelObject* f) {
    return f->contentWidth > f->displayWidth;
}

bool BodyRow(const Panel* p, int row) {
    return row >= p->firstBodyRow && row <= p->lastBodyRow;
}

void ClearShortMsgIn(Panel* p) {
    // Only a task or a file list drops the message on a cursor key; under other frames it stays
    // until something else clears it, such as PanelEnter.
    std::string kind = TopKind(p->session);
    if ((kind == "task" || kind == "filelist") && p->session->shortMsgShown)
        PanelShowShortMsg(p, "");
}

// The task's cursor on the cell of the Panel's cursor, when the Panel's cursor is on one of its
// frame rows (a click or a wrap may have put it there).
void TaskCursorFromPanel(Panel* p, Task* t) {
    // A row that shows no frame row, such as the ruler's, leaves the task's cursor where it was.
    if (!PanelRowIsTaskData(t, p->cursorRow)) return;
    // Task rows count from 1: with the first data row on Panel row 4, Panel row 6 is task row 3.
    int row = p->cursorRow - EditViewFirstDataRow(t) + 1;
    if (t->cursorRow != row) TaskSetCursorRow(t, row);
    t->cursorCol = p->cursorCol;
}

// The Panel's cursor after a task's key: on its cell, or in the command field when the task's
// cursor went to the command line.
void PanelCursorFromTask(Panel* p, Task* t) {
    if (t->cursorRow >= 1)
        PanelTaskCursorMoved(t);
    else
        PanelCursorToCommandField(p);
    // Needed in both cases, since the key may have changed the rows even when the cursor went to
    // the command line.
    EditViewInvalidate(t);
}

// A key handed to the shown task's own operations.
void TaskKey(Panel* p, int code, int mods, unsigned char ch = 0) {
    Task* t = PanelShownTask(p);
    if (!t) return;
    // Must come before the key, or the edit would happen at the task's old position instead of
    // where the user sees the cursor.
    TaskCursorFromPanel(p, t);
    UiKey key;
    key.code = code;
    key.mods = mods;
    key.ch = ch;
    EditKeyPress(p->session, key);
    // The task is looked up again because after the key it may no longer be the one shown; the
    // earlier pointer must not be used past this point.
    t = PanelShownTask(p);
    if (t) PanelCursorFromTask(p, t);
}

void Repaint(Panel* p, const PanelObject* f) {
    PanelInvalidateRow(p, f->row);
}

// The input field under the cursor, or null after DLM135.
PanelObject* FieldOrProtected(Panel* p) {
    // The message is already out when this returns null, so callers just return.
    PanelObject* f = FieldAtCursor(p);
    if (!f) PanelShowProtected(p);
    return f;
}

// After a character went into the field: on the last shown cell of a scrolling field the field
// scrolls and the cursor stays, else the cursor moves right.
void AfterTyped(Panel* p, PanelObject* f) {
    // Raising the offset makes the same cell show the next index: in a field 5 wide at offset 0,
    // typing at index 4 leaves the cursor on the last cell, now index 5. At the end of the content
    // that index is out of range, so the next character is refused as full.
    if (Scrolls(f) && OnLastShownCell(p, f))
        ++f->hOffset;
    else
        PanelKeyRight(p, 0);
    Repaint(p, f);
}

// The cursor to the first cell of the first input field at (row, col) or after it, going on
// along the rows and wrapping from the last row to row 1; rows without objects are passed over.
void NextFieldFrom(Panel* p, int row, int col) {
    // Runs rows + 1 times so that the starting row is looked at twice, the second time from column
    // 1; this finds a field to the left of the start. With no input field on the Panel the loop
    // ends and the cursor stays.
    for (int n = 0; n <= p->rows; ++n) {
        PanelObject* best = nullptr;
        // Takes the lowest column at or after col, so the objects of a row may be stored in any
        // order.
        for (const auto& obj : p->rowObjects[static_cast<size_t>(row)])
            if (IsInputField(obj.get()) && obj->column >= col &&
                (!best || obj->column < best->column))
                best = obj.get();
        if (best) {
            PanelSetCursor(p, best->row, best->column);
            return;
        }
        // Rows count from 1: with 24 rows, 5 gives 6 and 24 gives 1.
        row = row % p->rows + 1;
        col = 1;
    }
}

// Backwards: the input field covering a cell at or before (row, col), then the rows above,
// wrapping from row 1 to the last row; the cursor to its first cell.
void PrevFieldFrom(Panel* p, int row, int col) {
    for (int n = 0; n <= p->rows; ++n) {
        // Only start columns are compared: a field starting at column 10 is found from column 12
        // and also from column 40, if none starts between.
        PanelObject* best = nullptr;
        if (col >= 1)
            for (const auto& obj : p->rowObjects[static_cast<size_t>(row)])
                if (IsInputField(obj.get()) && obj->column <= col &&
                    (!best || obj->column > best->column))
                    best = obj.get();
        if (best) {
            PanelSetCursor(p, best->row, best->column);
            return;
        }
        row = row == 1 ? p->rows : row - 1;
        col = p->columns;
    }
}

// The file list's status row follows the field the cursor moved to.
void FlistStatus(Panel* p) {
    PanelStateGet(p->session)->calls.flistStatus(p->session);
}

// Puts a command into the command field and runs the frame's Enter handler.
void FieldCommandRun(Panel* p, const std::string& command) {
    // The frame's handler is run directly rather than through PanelEnter, so the command is not
    // added to the RETRIEVE list and insert mode is left as it is.
    PanelSetCommandField(p, command);
    PanelFrameEnter(p);
}

// DELEOL as a button or a key: erase to the end of the field, or in a task the command.
void DelEol(Panel* p) {
    // In a task only the command row is treated as a field; every other row leaves the erasing to
    // the task's own DELEOL command.
    if (TopKind(p->session) == "task" && p->cursorRow != p->commandRow)
        PrimaryCommandRun(p->session, "DELEOL");
    else
        PanelEraseEof(p);
}

bool InList(std::string_view verb, std::initializer_list<std::string_view> list) {
    return std::find(list.begin(), list.end(), verb) != list.end();
}

// The common road of the PF and modifier keys once a mapping is known.
void KeyMappingRun(Panel* p, std::string command, bool pf) {
    Session* s = p->session;
    std::string verb = KeyVerb(command);
    // Handled before the command field is read, because it acts at the cursor and must not pick up
    // the typed text as an operand.
    if (verb == "DELEOL") {
        DelEol(p);
        return;
    }
    // On an input or choice field these verbs work on the field; elsewhere they go on below as
    // ordinary commands.
    if (PanelCursorOnEditField(p)) {
        if (verb == "CUT") return PanelFieldCut(p);
        if (verb == "COPY") return PanelFieldCopy(p);
        if (verb == "PASTE") return PanelPaste(p);
        if (verb == "DELETE") return PanelFieldClear(p);
    }
    if (verb == "KEY") {
        PrimaryCommandRun(s, command);
        return;
    }
    // Verbs that take no operand from the command field. PASTE is among them only for the modifier
    // keys; a PF key mapped to PASTE gets the field's text appended.
    bool bare = InList(verb, {"END", "HELP", "KEYS", "RETRIEVE", "RETURN", "SPLITF", "SPLITH",
                              "SPLITV", "SWAP"}) ||
                (!pf && verb == "PASTE");
    std::string field = PanelGetCommandField(p);
    // With 5 in the command field, a key mapped to UP runs "UP 5", while one mapped to END runs
    // plain "END".
    if (!bare && !field.empty()) command += " " + field;
    // These two bypass the file list's Enter handler: the field is emptied first, since its text
    // is already part of the command, and the cursor ends in the command field.
    if (pf && TopKind(s) == "filelist" && (verb == "UP" || verb == "DOWN")) {
        PanelSetCommandField(p, "");
        PrimaryCommandRun(s, command);
        PanelCursorToCommandField(p);
        return;
    }
    // The joined command replaces what was in the field, so for a verb without operands the typed
    // text is overwritten.
    FieldCommandRun(p, command);
}

}  // namespace

// Can be null under a task frame too, when the session has no current task, so callers test the
// result and not the frame kind.
Task* PanelShownTask(Panel* p) {
    if (!p) return nullptr;
    Session* s = p->session;
    return TopKind(s) == "task" ? s->currentTask : nullptr;
}

bool PanelOnTaskRow(Panel* p) {
    return PanelShownTask(p) && BodyRow(p, p->cursorRow);
}

void PanelKeyUp(Panel* p, int mods) {
    if (!p) return;
    ClearShortMsgIn(p);
    // The command row is tested before the task and dialog cases, so Up there wraps to the Panel's
    // last row in any frame, keeping the column.
    if (p->cursorRow == p->commandRow) {
        PanelSetCursor(p, p->rows, p->cursorCol);
        return;
    }
    // A true result means the dialog's list has used the key; otherwise the plain cursor move
    // below applies.
    if (TopKind(p->session) == "dialog" && ListKeyUp(p->session)) return;
    if (Task* t = PanelShownTask(p)) {
        // From the rows below the body the cursor enters the data at the last row that shows a
        // line, not at an empty row under it.
        if (p->cursorRow > p->lastBodyRow) {
            EditViewCursorToLastRow(t, p->cursorCol);
            return;
        }
        if (BodyRow(p, p->cursorRow)) {
            TaskKey(p, UIK_UP, mods);
            return;
        }
    }
    PanelSetCursor(p, std::max(p->cursorRow - 1, 1), p->cursorCol);
}

void PanelKeyDown(Panel* p, int mods) {
    if (!p) return;
    ClearShortMsgIn(p);
    // The counterpart of the wrap in PanelKeyUp: the last row leads to the command row.
    if (p->cursorRow == p->rows) {
        PanelSetCursor(p, p->commandRow, p->cursorCol);
        return;
    }
    if (TopKind(p->session) == "dialog" && ListKeyDown(p->session)) return;
    if (Task* t = PanelShownTask(p)) {
        if (p->cursorRow == p->commandRow) {
            PanelCursorToTaskRow(t, p->cursorCol);
            return;
        }
        if (BodyRow(p, p->cursorRow)) {
            TaskKey(p, UIK_DOWN, mods);
            return;
        }
    }
    PanelSetCursor(p, std::min(p->cursorRow + 1, p->rows), p->cursorCol);
}

void PanelKeyLeft(Panel* p, int mods) {
    if (!p) return;
    ClearShortMsgIn(p);
    if (PanelOnTaskRow(p)) {
        TaskKey(p, UIK_LEFT, mods);
        return;
    }
    PanelObject* f = FieldAtCursor(p);
    // On the first cell of a scrolled field the text moves and the cursor stays; only at offset 0
    // does the cursor leave the field.
    if (f && f->type == POBJ_INPUT && p->cursorCol == f->column && f->hOffset > 0) {
        --f->hOffset;
        Repaint(p, f);
        return;
    }
    if (p->cursorCol > 1) {
        PanelSetCursor(p, p->cursorRow, p->cursorCol - 1);
        return;
    }
    // The column is set first because PanelKeyUp keeps it: in 80 columns, row 5 column 1 goes to
    // row 4 column 80. On row 1 only the column changes.
    PanelSetCursor(p, p->cursorRow, p->columns);
    if (p->cursorRow != 1) PanelKeyUp(p, 0);
}

void PanelKeyRight(Panel* p, int mods) {
    if (!p) return;
    ClearShortMsgIn(p);
    if (PanelOnTaskRow(p)) {
        TaskKey(p, UIK_RIGHT, mods);
        return;
    }
    PanelObject* f = FieldAtCursor(p);
    if (f && f->type == POBJ_INPUT && Scrolls(f) && OnLastShownCell(p, f)) {
        // The field scrolls only while non-blank text lies beyond the shown part. Ten cells wide
        // with the last non-blank at index 11, it scrolls at offsets 0 and 1 (11 < 12); at offset
        // 2, 12 < 12 fails and the cursor moves out.
        size_t last = f->value.find_last_not_of(' ');
        if (last != std::string::npos &&
            static_cast<size_t>(f->hOffset + f->displayWidth) < last + 1) {
            ++f->hOffset;
            Repaint(p, f);
            return;
        }
    }
    if (p->cursorCol < p->columns) {
        PanelSetCursor(p, p->cursorRow, p->cursorCol + 1);
        return;
    }
    PanelSetCursor(p, p->cursorRow, 1);
    if (p->cursorRow != p->rows) PanelKeyDown(p, 0);
}

void PanelFieldTab(Panel* p) {
    if (!p) return;
    if (Task* t = PanelShownTask(p)) {
        if (p->cursorRow == p->commandRow) {
            PanelCursorToTaskRow(t, 1);
            return;
        }
        if (BodyRow(p, p->cursorRow)) {
            TaskKey(p, UIK_TAB, 0);
            return;
        }
    }
    PanelObject* cur = FieldAtCursor(p);
    // The search starts just past the current field so that it is not found again at once: column
    // 10 and width 5 give a start at column 15.
    NextFieldFrom(p, p->cursorRow, cur ? cur->column + cur->displayWidth : p->cursorCol);
    FlistStatus(p);
}

void PanelFieldBackTab(Panel* p) {
    if (!p) return;
    // Unlike Tab, this hands the key to the task from any row, the command row included.
    if (PanelShownTask(p)) {
        TaskKey(p, UIK_BACKTAB, 0);
        return;
    }
    int row = p->cursorRow, col = p->cursorCol;
    PanelObject* cur = FieldAtCursor(p);
    // On a field's first cell the search starts one cell to the left, so it finds an earlier
    // field; from inside a field it finds that field's own first cell.
    if (cur && cur->column == col) {
        if (--col < 1) {
            row = row == 1 ? p->rows : row - 1;
            col = p->columns;
        }
    }
    PrevFieldFrom(p, row, col);
    FlistStatus(p);
}

void PanelNewLine(Panel* p) {
    if (!p) return;
    if (Task* t = PanelShownTask(p)) {
        if (BodyRow(p, p->cursorRow)) {
            // Calls CursorNextRow without going through EditKeyPress, so it has to do the same
            // copying of the cursor before and after as TaskKey.
            TaskCursorFromPanel(p, t);
            CursorNextRow(t);
            PanelCursorFromTask(p, t);
            return;
        }
        if (p->cursorRow == p->commandRow) {
            PanelCursorToTaskRow(t, 1);
            return;
        }
    }
    NextFieldFrom(p, p->cursorRow % p->rows + 1, 1);
}

void PanelCursorToCommandField(Panel* p) {
    if (!p) return;
    PanelObject* field = PanelFindObject(p, "PCMDINFIELD");
    if (field) PanelSetCursor(p, field->row, field->column);
    // Row 0 is the task's command line, and PanelCursorFromTask relies on that. It is set even
    // when no command field object was found.
    if (Task* t = PanelShownTask(p)) {
        TaskSetCursorRow(t, 0);
        t->cursorCol = 0;
    }
}

void PanelKeyEnd(Panel* p, int mods) {
    if (!p) return;
    if (PanelOnTaskRow(p)) {
        // Other modifiers are masked out, so only Shift can change what End does in the task.
        TaskKey(p, UIK_END, mods & UIM_SHIFT);
        return;
    }
    PanelObject* f = FieldAtCursor(p);
    if (!f || f->type == POBJ_BOOL) {
        PanelShowProtected(p);
        return;
    }
    size_t last = f->value.find_last_not_of(' ');
    // The index just after the last non-blank character, or 0 for a blank value.
    int end = last == std::string::npos ? 0 : static_cast<int>(last) + 1;
    int maxCursor = f->displayWidth - 1;
    int offset = f->hOffset;
    // Brings the end into view with the smallest scroll. With 10 cells and 25 characters at offset
    // 0, the offset becomes 25 - 9 = 16 and the cursor takes the last cell. With 5 characters at
    // offset 12, the offset becomes 5 and the cursor takes the first cell.
    if (end - offset > maxCursor) offset = end - maxCursor;
    if (end < offset) offset = end;
    if (offset != f->hOffset) {
        f->hOffset = offset;
        Repaint(p, f);
    }
    PanelSetCursor(p, f->row, f->column + std::min(end - offset, maxCursor));
}

void PanelScrollTop(Panel* p) {
    if (p) PrimaryCommandRun(p->session, "TOP");
}

void PanelScrollBottom(Panel* p) {
    if (p) PrimaryCommandRun(p->session, "BOTTOM");
}

void PanelScrollUp(Panel* p) {
    PanelScrollCommand(p, "UP");
}
void PanelScrollDown(Panel* p) {
    PanelScrollCommand(p, "DOWN");
}

void PanelScrollCommand(Panel* p, std::string_view verb) {
    if (!p) return;
    std::string field = AsciiUpper(PanelGetCommandField(p));
    std::string command(verb);
    if (!field.empty()) command += " " + field;
    // Emptied before the command runs, as its text is now the operand: UP with 5 typed runs "UP
    // 5".
    PanelSetCommandField(p, "");
    // With C as the operand the cursor stays where it is when the command runs; with other text or
    // none it goes to the command field first.
    if (field != "C") PanelCursorToCommandField(p);
    PrimaryCommandRun(p->session, command);
}

int PanelScrollBarClick(Panel* p, int x, int y) {
    if (!p || !p->scrollBar || p->scrollBarHeight <= 0) return 0;
    if (x < p->scrollBarLeft || x >= p->scrollBarLeft + std::max(p->scrollBarWidth, 1) ||
        y < p->scrollBarTop || y >= p->scrollBarTop + p->scrollBarHeight)
        return 0;
    // With a height of 20 and arrows of 1, cell 0 gives "up 1", 1 to 9 "up", 10 to 18 "down" and
    // 19 "down 1". The split is at the middle of the bar, not at the thumb.
    int at = y - p->scrollBarTop;
    int arrow = std::max(p->arrowSize, 1);
    const char* command;
    if (at < arrow)
        command = "up 1";
    else if (at >= p->scrollBarHeight - arrow)
        command = "down 1";
    else if (at < p->scrollBarHeight / 2)
        command = "up";
    else
        command = "down";
    bool arrowCommand = at < arrow || at >= p->scrollBarHeight - arrow;
    // Presses between the arrows store an empty string, which also drops a command left from an
    // earlier arrow press.
    RepeatCommand(p->session) = arrowCommand ? command : "";
    PrimaryCommandRun(p->session, command);
    return 1;
}

const std::string& PanelScrollRepeatCommand(Session* s) {
    return RepeatCommand(s);
}
void PanelScrollRepeatClear(Session* s) {
    RepeatCommand(s).clear();
}

void PanelTypeChar(Panel* p, unsigned char ch) {
    if (!p) return;
    if (PanelOnTaskRow(p)) {
        // UIK_NONE with a character marks typed text rather than a function key.
        TaskKey(p, UIK_NONE, 0, ch);
        return;
    }
    if (!FieldOrProtected(p)) return;
    if (p->session->insertMode)
        PanelInsertChar(p, ch);
    else
        PanelOvertypeChar(p, ch);
}

void PanelInsertChar(Panel* p, unsigned char ch) {
    if (!p) return;
    PanelObject* f = FieldOrProtected(p);
    if (!f) return;
    int at = EditIndex(p, f);
    // The value keeps a fixed length, so inserting needs a blank at its end to give up: "AB  "
    // with X at index 1 becomes "AXB ", while "ABCD" is refused. The empty test comes first
    // because back() needs at least one character.
    if (f->value.empty() || f->value.back() != ' ' || at < 0 ||
        at >= static_cast<int>(f->value.size())) {
        ShowMsg(p->session, "DLM125", "Field is full.");
        return;
    }
    f->value.pop_back();
    f->value.insert(static_cast<size_t>(at), 1, static_cast<char>(ch));
    AfterTyped(p, f);
}

void PanelOvertypeChar(Panel* p, unsigned char ch) {
    if (!p) return;
    PanelObject* f = FieldOrProtected(p);
    if (!f) return;
    int at = EditIndex(p, f);
    // No spare blank is needed as in PanelInsertChar; the index just has to lie within both the
    // content width and the stored value.
    if (at < 0 || at >= f->contentWidth || at >= static_cast<int>(f->value.size())) {
        ShowMsg(p->session, "DLM130", "Field is full.");
        return;
    }
    f->value[static_cast<size_t>(at)] = static_cast<char>(ch);
    AfterTyped(p, f);
}

void PanelKeyDelete(Panel* p) {
    if (!p) return;
    if (PanelOnTaskRow(p)) {
        TaskKey(p, UIK_DELETE, 0);
        return;
    }
    PanelObject* f = FieldOrProtected(p);
    if (!f) return;
    int at = EditIndex(p, f);
    // The blank added at the end keeps the length: "ABC " at index 1 becomes "AC  ".
    // PanelInsertChar depends on such trailing blanks for room.
    if (at >= 0 && at < static_cast<int>(f->value.size())) {
        f->value.erase(static_cast<size_t>(at), 1);
        f->value.push_back(' ');
    }
    Repaint(p, f);
}

void PanelBackspace(Panel* p) {
    if (!p) return;
    if (PanelOnTaskRow(p)) {
        TaskKey(p, UIK_BACKSPACE, 0);
        return;
    }
    PanelObject* left =
        p->cursorCol > 1 ? PanelObjectAt(p, p->cursorRow, p->cursorCol - 1) : nullptr;
    PanelObject* here = FieldAtCursor(p);
    // On the first cell of a scrolled field Backspace is allowed even with no field to the left,
    // because PanelKeyLeft then scrolls instead of leaving the field.
    bool scrolled = here && here->hOffset > 0;
    if (p->cursorCol < 2 || (!IsInputField(left) && !scrolled)) {
        PanelShowProtected(p);
        return;
    }
    Session* s = p->session;
    bool destructive = s->insertMode || VarGet(s, "ZBACKSPACE") == "DESTRUCTIVE";
    // Moving first puts the cursor on the character to the left, which PanelKeyDelete then
    // removes. In the other mode the move is all that happens.
    PanelKeyLeft(p, 0);
    if (destructive) PanelKeyDelete(p);
}

void PanelEraseEof(Panel* p) {
    if (!p) return;
    if (Task* t = PanelShownTask(p); t && BodyRow(p, p->cursorRow)) {
        TaskCursorFromPanel(p, t);
        CharDeleteToEnd(t);
        // The cursor is copied back only if the same task is still shown after the deletion.
        if (PanelShownTask(p) == t) PanelCursorFromTask(p, t);
        return;
    }
    PanelObject* f = FieldOrProtected(p);
    if (!f) return;
    int at = std::max(EditIndex(p, f), 0);
    // Blanks overwrite the rest instead of shortening the value, whose length the insert and
    // overtype checks depend on.
    for (size_t i = static_cast<size_t>(at); i < f->value.size(); ++i) f->value[i] = ' ';
    Repaint(p, f);
}

void PanelTypeText(Panel* p, std::string_view text) {
    if (!p) return;
    if (PanelOnTaskRow(p)) {
        Task* t = PanelShownTask(p);
        int column = p->cursorCol;
        // The row is tested again for each character, since a key may take the cursor off the body
        // rows or end the task; the remaining text is then dropped.
        for (size_t i = 0; i < text.size() && PanelOnTaskRow(p); ++i) {
            unsigned char ch = static_cast<unsigned char>(text[i]);
            if (ch == '\n') {
                // The next line at the column the text began in.
                TaskKey(p, UIK_DOWN, 0);
                // Stops when the task is gone or its cursor went to the command line, so the
                // following lines are not typed there.
                if ((t = PanelShownTask(p)) == nullptr || t->cursorRow < 1) return;
                t->cursorCol = column;
                PanelTaskCursorMoved(t);
                continue;
            }
            // Control characters are skipped, so the carriage return of a two-character line end
            // has no effect.
            if (ch >= 0x20) TaskKey(p, UIK_NONE, 0, ch);
        }
        return;
    }
    for (char c : text) {
        if (c == '\n' || c == '\r') break;
        if (static_cast<unsigned char>(c) >= 0x20) PanelTypeChar(p, static_cast<unsigned char>(c));
    }
}

void PanelShowProtected(Panel* p) {
    if (p) ShowMsg(p->session, "DLM135", "PROTECTED");
}

bool PanelCursorOnEditField(Panel* p) {
    if (!p) return false;
    PanelObject* f = PanelObjectAt(p, p->cursorRow, p->cursorCol);
    return f && (f->type == POBJ_INPUT || f->type == POBJ_CHOICE);
}

void PanelFieldCopy(Panel* p) {
    if (!PanelCursorOnEditField(p)) return;
    std::string value = PanelObjectGetValue(p, FieldAtCursor(p));
    // An empty field leaves the clipboard's earlier content in place.
    if (value.empty()) return;
    UiClipboardSet(std::string_view(value).substr(0, kClipboardMax));
}

void PanelFieldClear(Panel* p) {
    if (!PanelCursorOnEditField(p)) return;
    // Cannot be null here: the test above passed, and its two types are among those FieldAtCursor
    // accepts.
    PanelObject* f = FieldAtCursor(p);
    PanelObjectSetValue(p, f, "");
    // Offset and cursor both go back to the start; otherwise the emptied field would stay scrolled
    // and the next character would land in its middle.
    f->hOffset = 0;
    Repaint(p, f);
    PanelSetCursor(p, f->row, f->column);
}

void PanelFieldCut(Panel* p) {
    // Has to come first, as clearing destroys the value.
    PanelFieldCopy(p);
    PanelFieldClear(p);
}

void PanelPaste(Panel* p) {
    if (!p) return;
    const std::string& text = UiClipboardGet();
    if (text.empty()) {
        ShowMsg(p->session, "DLM115", "Clipboard is empty.");
        return;
    }
    for (char c : text) {
        if (c == '\r' || c == '\n') break;
        // Each character goes in by the rules of typing, cursor move and full-field refusal
        // included; the field functions are called directly, so the characters are not sent to a
        // task as typed keys.
        if (p->session->insertMode)
            PanelInsertChar(p, static_cast<unsigned char>(c));
        else
            PanelOvertypeChar(p, static_cast<unsigned char>(c));
    }
}

void PanelInsertModeEnd(Session* s) {
    if (s->insertMode && VarGet(s, "ZINSERT.PERSIST") != "TRUE") s->insertMode = false;
    // Done whether or not insert mode ended, so the caret matches the mode in either case.
    PanelCaretCreate(SessionGetPanel(s));
}

void PanelEnter(Panel* p) {
    if (!p) return;
    Session* s = p->session;
    PanelInsertModeEnd(s);
    if (s->shortMsgShown) PanelShowShortMsg(p, "");
    // Read and stored before the handler runs, since running the command may change the field. The
    // word ENTER itself is not stored.
    std::string field = PanelGetCommandField(p);
    if (!field.empty() && field != "ENTER") RetrieveAdd(s, field);
    PanelFrameEnter(p);
}

void PanelFrameEnter(Panel* p) {
    if (!p) return;
    Session* s = p->session;
    const PanelCalls& calls = PanelStateGet(s)->calls;
    std::string kind = TopKind(s);
    if (kind == "dialog")
        calls.dialogEnter(s);
    else if (kind == "filelist")
        calls.flistEnter(s);
    else if (kind == "chooser")
        PanelChooserEnter(s);
    else if (kind == "task" && s->currentTask)
        TaskEnter(s);
    else
        calls.menuEnter(s);  // a menu, or no frame yet: the command field's command runs
}

void PanelMouseClick(Panel* p, int row, int column) {
    if (!p) return;
    PanelObject* b = PanelObjectAt(p, row, column);
    if (!b || b->type != POBJ_BUTTON || b->command.empty()) return;
    Session* s = p->session;
    // The upper-case copy serves only for recognising the command; the original spelling is used
    // for the variable name and for the command that is run.
    std::string command = AsciiUpper(b->command);
    if (command.rfind("MENUBARBTN", 0) == 0) {
        PanelSetCursor(p, b->row, b->column);
        // The number starts after the 10 letters of the prefix: MENUBARBTN3 gives 3, and no digits
        // give 0.
        PanelStateGet(s)->calls.menuBarPulldown(s, std::atoi(command.c_str() + 10));
        return;
    }
    if (command == "ENTER") {
        PanelEnter(p);
        return;
    }
    if (command == "DELEOL") {
        DelEol(p);
        return;
    }
    if (command.rfind("BOOLTOGGLE", 0) == 0) {
        std::string var = b->command.substr(std::min<size_t>(10, b->command.size()));
        // For "BOOLTOGGLE  Wrap" this leaves "Wrap". If only blanks follow, the search finds
        // nothing, min limits the count to the whole string, and the empty name skips VarSet
        // below.
        var.erase(0, std::min(var.find_first_not_of(' '), var.size()));
        // Only a lower-case x in the first position counts as on; an empty or any other value is
        // switched on by the click.
        bool on = b->value.empty() || b->value[0] != 'x';
        PanelObjectSetValue(p, b, on ? "x" : " ");
        if (!var.empty()) VarSet(s, var, on ? "TRUE" : "FALSE");
        Repaint(p, b);
        return;
    }
    // A button of exactly two blank cells records its position, and this must happen before its
    // command runs so that the command can read it.
    if (b->displayWidth == 2 && b->contentWidth == 2 && b->value == "  ") {
        VarSet(s, "ZPOPUP.COL", std::to_string(b->column));
        VarSet(s, "ZPOPUP.ROW", std::to_string(b->row));
    }
    FieldCommandRun(p, b->command);
}

void PanelPfKeyExecute(Panel* p, int pf) {
    if (!p || pf < 1 || pf > kPfKeyCount) return;
    std::string command = VarGet(p->session, PfKeyMapVar(pf));
    if (command.empty()) {
        ShowMsg(p->session, "DLM110",
                "F%d has no mapping value, see OPTIONS, item KEYS, item PF KEYS", pf);
        return;
    }
    // The true marks a PF key, which enables the file list's direct UP and DOWN in KeyMappingRun.
    KeyMappingRun(p, command, true);
}

void PanelModifierKey(Panel* p, std::string_view map, std::string_view key) {
    if (!p) return;
    // Builds the variable name from its parts: CTRL and A give ZCTRL.A.
    std::string name(1, 'Z');
    name.append(map).append(1, '.').append(key);
    std::string command = VarGet(p->session, name);
    if (command.empty()) {
        std::string text(map);
        text.append(" + ").append(key);
        text = AsciiUpper(text).append("  has no mapping value");
        ShowMsgText(p->session, "DLM120", text);
        return;
    }
    KeyMappingRun(p, command, false);
}
