/*
 * Turns key and character messages into cursor moves and field edits on the panel. PanelKeyInput
 * filters each message and passes characters to PanelTypeChar and keys to Key, which picks a
 * handler; Enter either runs the command field through PanelEnterCommand or moves to the next
 * line's field. The handlers share the panel's cursor, each field's value and hOffset (how far it
 * is scrolled), and the session's insert mode. Rows and columns count from 1, value indexes from
 * 0. Edits keep a value's length and pad it with blanks.
 */
#include "panel/tkeys.h"

#include <cctype>
#include <string>

#include "core/session/command.h"
#include "core/session/history.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "panel/fixedrows.h"
#include "panel/panel.h"
#include "panel/panelstate.h"
#include "panel/tprofile.h"
#include "platform/ui/ui.h"

namespace {

// Choice and yes/no fields take typing as well, but KeyLeft and KeyRight scroll only POBJ_INPUT
// fields. Null is accepted and gives false.
bool IsInputField(const PanelObject* obj) {
    return obj && (obj->type == POBJ_INPUT || obj->type == POBJ_CHOICE || obj->type == POBJ_BOOL);
}

// The input field under the cursor, or null.
PanelObject* FieldAtCursor(Panel* p) {
    PanelObject* obj = PanelObjectAt(p, p->cursorRow, p->cursorCol);
    return IsInputField(obj) ? obj : nullptr;
}

// Index of the value character under the cursor.
size_t EditIndex(const Panel* p, const PanelObject* f) {
    // For a field at column 10 scrolled by 3, the cursor in column 14 is on index 14 - 10 + 3 = 7.
    // The cursor must be inside the field: a negative result would become a huge size_t.
    return static_cast<size_t>(p->cursorCol - f->column + f->hOffset);
}

bool OnLastShownCell(const Panel* p, const PanelObject* f) {
    return p->cursorCol == f->column + f->displayWidth - 1;
}

void Protected(Panel* p) { ShowMsg(p->session, "DLM135", "PROTECTED"); }

void KeyLeft(Panel* p) {
    PanelObject* f = FieldAtCursor(p);
    // On the first cell of a scrolled field the text moves and the cursor stays. Otherwise the
    // cursor steps left, going from column 1 to the end of the row above and stopping at row 1,
    // column 1.
    if (f && f->type == POBJ_INPUT && p->cursorCol == f->column && f->hOffset > 0) {
        --f->hOffset;
        PanelInvalidateRow(p, f->row);
        return;
    }
    if (p->cursorCol > 1)
        PanelSetCursor(p, p->cursorRow, p->cursorCol - 1);
    else if (p->cursorRow > 1)
        PanelSetCursor(p, p->cursorRow - 1, p->columns);
}

void KeyRight(Panel* p) {
    PanelObject* f = FieldAtCursor(p);
    if (f && f->type == POBJ_INPUT && f->contentWidth > f->displayWidth && OnLastShownCell(p, f)) {
        // Scrolling goes on only while text lies beyond the right edge. With 8 cells shown and 10
        // characters of text the offset goes to 1 and then 2; at 2, 2 + 8 is no longer below 10,
        // and the next press moves the cursor out of the field.
        size_t last = f->value.find_last_not_of(' ');
        if (last != std::string::npos &&
            static_cast<size_t>(f->hOffset + f->displayWidth) < last + 1) {
            ++f->hOffset;
            PanelInvalidateRow(p, f->row);
            return;
        }
    }
    if (p->cursorCol < p->columns)
        PanelSetCursor(p, p->cursorRow, p->cursorCol + 1);
    else if (p->cursorRow < p->rows)
        PanelSetCursor(p, p->cursorRow + 1, 1);
}

void KeyDelete(Panel* p) {
    PanelObject* f = FieldAtCursor(p);
    if (!f) {
        Protected(p);
        return;
    }
    size_t at = EditIndex(p, f);
    if (at < f->value.size()) {
        f->value.erase(at, 1);
        // The blank at the end makes up for the erased character, so the value keeps its length.
        f->value.push_back(' ');
    }
    PanelInvalidateRow(p, f->row);
}

void Backspace(Panel* p) {
    PanelObject* left = p->cursorCol > 1 ? PanelObjectAt(p, p->cursorRow, p->cursorCol - 1) : nullptr;
    PanelObject* here = FieldAtCursor(p);
    // In a scrolled field the first cell still has a character before it, hidden to the left, so
    // Backspace is allowed there although the cell to the left may be protected.
    bool scrolled = here && here->hOffset > 0;
    if (!IsInputField(left) && !scrolled) {
        Protected(p);
        return;
    }
    // Moves first and deletes after, so the character removed is the one before the old position.
    // Outside insert mode, a ZBACKSPACE other than DESTRUCTIVE only moves the cursor.
    KeyLeft(p);
    if (p->session->insertMode || VarGet(p->session, "ZBACKSPACE") == "DESTRUCTIVE") KeyDelete(p);
}

void KeyEnd(Panel* p) {
    PanelObject* f = FieldAtCursor(p);
    if (!f) {
        Protected(p);
        return;
    }
    size_t last = f->value.find_last_not_of(' ');
    int end = last == std::string::npos ? 0 : static_cast<int>(last) + 1;  // index after it
    int maxCursor = f->displayWidth - 1;
    int offset = f->hOffset;
    // Scrolls just enough to show the cell after the text. With 8 cells and 10 characters, end is
    // 10 and maxCursor 7, so the offset becomes 3 and the cursor stands on the last cell. If the
    // text ends left of the view, the next line scrolls back to its end.
    if (end - offset > maxCursor) offset = end - maxCursor;
    if (end < offset) offset = end;
    if (offset != f->hOffset) {
        f->hOffset = offset;
        PanelInvalidateRow(p, f->row);
    }
    PanelSetCursor(p, f->row, f->column + std::min(end - offset, maxCursor));
}

// The cursor to the first cell of the first input field from (row, col) on, wrapping from the
// last row to row 1.
void NextField(Panel* p, int row, int col) {
    // One pass more than there are rows: the last returns to the starting row from column 1 and
    // finds fields left of the starting column. With no input field at all the cursor stays put.
    for (int n = 0; n <= p->rows; ++n) {
        PanelObject* best = nullptr;
        // The whole row is searched for the smallest matching column, so the order of the row's
        // objects does not matter.
        for (const auto& obj : p->rowObjects[static_cast<size_t>(row)])
            if (IsInputField(obj.get()) && obj->column >= col && (!best || obj->column < best->column))
                best = obj.get();
        if (best) {
            PanelSetCursor(p, best->row, best->column);
            return;
        }
        row = row % p->rows + 1;
        col = 1;
    }
}

// Tab: the next input field after the one under the cursor.
void FieldTab(Panel* p) {
    PanelObject* cur = FieldAtCursor(p);
    // From a field at column 10 with 8 cells the search starts at column 18, past the field
    // itself. Off a field it starts at the cursor's own column.
    NextField(p, p->cursorRow, cur ? cur->column + cur->displayWidth : p->cursorCol);
}

// New line: the first input field from the next row on.
void NewLine(Panel* p) { NextField(p, p->cursorRow % p->rows + 1, 1); }

// Whether this Enter key is the Enter function (else it is the new-line key): in the 3270 style
// the key that ZENTER.KEY.3270 names (C Ctrl+Enter, E Enter); in the PC style Enter with text in
// the command field.
bool IsEnterFunction(Session* s, Panel* p, const UiKey& key) {
    const TolmarProfile* tp = PanelProfileState(s);
    if (tp->enterStyle != "3270") return !PanelGetCommandField(p).empty();
    // An empty setting counts as C. With "Ctrl+Enter", Ctrl+Enter runs the command and plain Enter
    // goes to a new line; with E or N it is the other way round. Any other letter makes both keys
    // new-line keys.
    char which = tp->enterKey3270.empty() ? 'C' : static_cast<char>(std::toupper(
                                                      static_cast<unsigned char>(tp->enterKey3270[0])));
    return (key.mods & UIM_CTRL) ? which == 'C' : which == 'E' || which == 'N';
}

void InsertToggle(Session* s) {
    s->insertMode = !s->insertMode;
    // The caret is made again after the flag has changed, so that it can follow the new mode.
    PanelCaretCreate(SessionGetPanel(s));
}

bool Key(Session* s, Panel* p, const UiKey& key) {
    switch (key.code) {
        case UIK_ENTER:
            if (IsEnterFunction(s, p, key))
                PanelEnterCommand(s);
            else
                NewLine(p);
            return true;
        case UIK_LEFT: KeyLeft(p); return true;
        case UIK_RIGHT: KeyRight(p); return true;
        case UIK_UP: PanelSetCursor(p, p->cursorRow > 1 ? p->cursorRow - 1 : p->rows, p->cursorCol); return true;
        // Down from the last row goes to the command row, not to row 1, while Up from row 1 goes
        // to the last row.
        case UIK_DOWN: PanelSetCursor(p, p->cursorRow < p->rows ? p->cursorRow + 1 : p->commandRow, p->cursorCol); return true;
        case UIK_HOME: PanelCursorToCommandField(p); return true;
        case UIK_END: KeyEnd(p); return true;
        case UIK_DELETE: KeyDelete(p); return true;
        case UIK_BACKSPACE: Backspace(p); return true;
        case UIK_TAB: FieldTab(p); return true;
        case UIK_INSERT: InsertToggle(s); return true;
        default: return false;
    }
}

}  // namespace

void PanelTypeChar(Panel* p, unsigned char ch) {
    if (!p) return;
    PanelObject* f = FieldAtCursor(p);
    if (!f) {
        Protected(p);
        return;
    }
    size_t at = EditIndex(p, f);
    // Worked out before the edit, while the cursor is still on the cell being typed into.
    bool scrolls = f->contentWidth > f->displayWidth && OnLastShownCell(p, f);
    if (p->session->insertMode) {
        // Inserting needs a blank at the end to give up. "AB  " with X at index 1 becomes "AXB ";
        // a value ending in a character is refused, so no text is pushed out.
        if (f->value.empty() || f->value.back() != ' ') {
            ShowMsg(p->session, "DLM125", "Field is full.");
            return;
        }
        f->value.pop_back();
        f->value.insert(at, 1, static_cast<char>(ch));
    } else {
        if (at >= f->value.size()) {
            ShowMsg(p->session, "DLM130", "Field is full.");
            return;
        }
        f->value[at] = static_cast<char>(ch);
    }
    // On the last cell of a wider field the view moves instead of the cursor, even with no text to
    // the right, where KeyRight would leave the field.
    if (scrolls)
        ++f->hOffset;
    else
        KeyRight(p);
    PanelInvalidateRow(p, f->row);
}

void PanelCursorToCommandField(Panel* p) {
    PanelObject* field = PanelFindObject(p, "PCMDINFIELD");
    if (field) PanelSetCursor(p, field->row, field->column);
}

void PanelEnterCommand(Session* s) {
    Panel* p = SessionGetPanel(s);
    if (!p) return;
    if (s->shortMsgShown) PanelShowShortMsg(p, "");
    std::string text = PanelGetCommandField(p);
    // The field is emptied and the cursor put back before the command runs, so text or a cursor
    // position the command sets is kept. Enter on an empty field still does this and clears the
    // short message.
    PanelSetCommandField(p, "");
    PanelCursorToCommandField(p);
    if (text.empty()) return;
    // Stored before it runs, so the text can be retrieved however the command turns out.
    RetrieveAdd(s, text);
    PrimaryCommandRun(s, text);
}

// False means the key was not used here and the caller may handle it.
bool PanelKeyInput(Session* s, const UiMsg& msg) {
    Panel* p = SessionGetPanel(s);
    if (!p) return false;
    if (msg.code == UI_CHAR) {
        if (msg.key.ch < 0x20) return false;
        PanelTypeChar(p, msg.key.ch);
        return true;
    }
    if (msg.code != UI_KEY || (msg.key.mods & UIM_ALT)) return false;
    // Ctrl+Enter is let through because IsEnterFunction tells it from plain Enter; other Ctrl
    // keys, and every Alt key, are left to the caller.
    if ((msg.key.mods & UIM_CTRL) && msg.key.code != UIK_ENTER) return false;
    return Key(s, p, msg.key);
}
