// Keys on the panel's input fields, as far as the command row needs them: typing (insert or
// overtype), Delete, Backspace, Left and Right, Home to the command field, End, Tab to the next
// input field, Insert, and Enter, which keeps the command field's text for RETRIEVE and runs it.
// Keys on a task's rows, PF keys and key maps are the edit view's and the key maps' work.
#pragma once

#include <string_view>

struct Session;
struct Panel;
struct UiMsg;

// Handles a UI_KEY or UI_CHAR message for the session's Panel; false when the key is none of
// those above (nothing changed).
bool PanelKeyInput(Session* s, const UiMsg& msg);
// Types one character into the input field under the cursor; DLM125 / DLM130 when it is full,
// DLM135 "PROTECTED" outside any input field.
void PanelTypeChar(Panel* p, unsigned char ch);
// Enter: clears a short message, takes the command field's text (RetrieveAdd keeps it), empties
// the field, puts the cursor there and runs the text through the primary-command runner.
void PanelEnterCommand(Session* s);
// The cursor to the first cell of the command field.
void PanelCursorToCommandField(Panel* p);
