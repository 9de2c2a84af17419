// Input on an edit task's frame: the data window's keys, typed bytes, scroll bars and wheel, the
// command field's keys and the command bar's "<-", "Enter" and "x" buttons. Keys become command
// ids posted to the data window (TaskWindowCommand), so that they run in order after the key.
#pragma once

#include <string_view>

#include "platform/ui/pixel.h"

struct Session;
struct Task;

// The data window (VEKEdit) for every message but its paint; data is the session.
int EditWindowProc(UiWindow window, const UiMsg& msg, void* data);
// The command field's keys; 1 for what the field's own editing handles.
int CommandFieldProc(UiWindow window, const UiMsg& msg, void* data);
// The command bar: the clicks of its three buttons.
int CommandBarProc(UiWindow window, const UiMsg& msg, void* data);

// Whether pixel row y of the data window lies on the rows that show lines.
bool MouseInDataRows(Task* task, int y);
// The data window's caret for the typing mode: ZEDIT.CURSORWIDTH.INSERT or .OVERTYPE "Thin" 1
// pixel, "Narrow" 2, "Medium" 3, else a character wide; as high as the edit font.
void CaretCreate(UiWindow window, Session* s);

// The command line submitted from the data window: empty runs the Enter processing and moves to
// the next data line, else the text (less one leading "&") runs with the pending line commands.
void CommandFieldSubmit(Session* s, Task* task, std::string_view text);
// The command line entered in the command field: trimmed; empty runs the Enter processing; else
// it is kept for RETRIEVE (without a leading "&") and runs with the pending line commands.
void CommandFieldEnter(Session* s, Task* task, std::string_view text);
