// Keys and clicks on the Panel: on the body rows of an edit task they act on the task (its cursor
// moves and character edits); elsewhere on the Panel itself: the cursor between cells and input
// fields, editing the value of the input field under the cursor, the field clipboard, buttons, and
// the PF, ALT and CTRL key maps, whose commands go into the command field and run through the
// Enter handler of the top frame. Every operation does nothing on a null Panel; refusals are
// messages (DLM...) and change nothing.
#pragma once

#include <string>
#include <string_view>

struct Panel;
struct Session;
struct Task;

// The task the Panel shows: the current task under a task frame, else null.
Task* PanelShownTask(Panel* p);
// True while the cursor is on a body row of a shown task.
bool PanelOnTaskRow(Panel* p);

// Cursor keys; mods are the UiKeyMods held (they choose the move on a task's rows).
void PanelKeyUp(Panel* p, int mods = 0);
void PanelKeyDown(Panel* p, int mods = 0);
void PanelKeyLeft(Panel* p, int mods = 0);
void PanelKeyRight(Panel* p, int mods = 0);
// Tab and Back-tab between input fields (the task's own Tab on its rows).
void PanelFieldTab(Panel* p);
void PanelFieldBackTab(Panel* p);
// The new-line key: the task's next row, or the first input field of the next row on.
void PanelNewLine(Panel* p);
// The cursor to the command field's first cell; a shown task's cursor to its command line.
void PanelCursorToCommandField(Panel* p);
// End: the task's End (Shift: SELECT EOL), or after the last non-blank of the field; else DLM135.
void PanelKeyEnd(Panel* p, int mods = 0);
// Ctrl+PgUp, Ctrl+PgDn, PgUp, PgDn: TOP, BOTTOM, and UP / DOWN with the command field's text.
void PanelScrollTop(Panel* p);
void PanelScrollBottom(Panel* p);
void PanelScrollUp(Panel* p);
void PanelScrollDown(Panel* p);
void PanelScrollCommand(Panel* p, std::string_view verb);
// A left press at cell (x, y) (0-based): on the scroll bar runs "up 1", "up", "down" or "down 1"
// and remembers the arrows' command for repeating; 1 when the point was on the bar, else 0.
int PanelScrollBarClick(Panel* p, int x, int y);
// The command the held scroll-bar arrow repeats; "" for none.
const std::string& PanelScrollRepeatCommand(Session* s);
void PanelScrollRepeatClear(Session* s);

// Field editing (on a task's rows the task's own edits).
void PanelTypeChar(Panel* p, unsigned char ch);
void PanelInsertChar(Panel* p, unsigned char ch);
void PanelOvertypeChar(Panel* p, unsigned char ch);
void PanelKeyDelete(Panel* p);
void PanelBackspace(Panel* p);
void PanelEraseEof(Panel* p);
// Text typed as one piece (a paste from the terminal): up to its first line end into a field,
// line by line onto a task's rows.
void PanelTypeText(Panel* p, std::string_view text);
void PanelShowProtected(Panel* p);

// The field clipboard: on an INPUT or CHOICE under the cursor.
bool PanelCursorOnEditField(Panel* p);
void PanelFieldCopy(Panel* p);
void PanelFieldClear(Panel* p);
void PanelFieldCut(Panel* p);
void PanelPaste(Panel* p);

// Insert mode ends (unless ZINSERT.PERSIST is "TRUE") and the caret takes the mode's shape.
void PanelInsertModeEnd(Session* s);
// Enter: insert mode ends, a short message goes, the command field's text is kept for RETRIEVE,
// then the Enter handler of the top frame (menu, dialog, file list, task) runs.
void PanelEnter(Panel* p);
// The Enter handler of the top frame, without the steps above.
void PanelFrameEnter(Panel* p);
// A left release on a button: its command (ENTER, DELEOL, BOOLTOGGLE <var>, MENUBARBTN<id>, or a
// command run through the frame's Enter handler).
void PanelMouseClick(Panel* p, int row, int column);
// PF1..PF48 (others ignored): DLM110 without a mapping.
void PanelPfKeyExecute(Panel* p, int pf);
// A modifier key map ("ALT", "ALTSHIFT", "CTRL", "CTRLSHIFT") and a key name: DLM120 without a
// mapping.
void PanelModifierKey(Panel* p, std::string_view map, std::string_view key);
inline void PanelAltKey(Panel* p, std::string_view key) {
    PanelModifierKey(p, "ALT", key);
}
inline void PanelAltShiftKey(Panel* p, std::string_view key) {
    PanelModifierKey(p, "ALTSHIFT", key);
}
inline void PanelCtrlKey(Panel* p, std::string_view key) {
    PanelModifierKey(p, "CTRL", key);
}
inline void PanelCtrlShiftKey(Panel* p, std::string_view key) {
    PanelModifierKey(p, "CTRLSHIFT", key);
}
