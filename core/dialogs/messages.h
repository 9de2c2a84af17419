// The message-action dialogs, shared by both editions: MESSAGES lists the entries of the
// message-action list (the ID padded to the longest, three blanks, the action); MESSAGEEDIT
// edits one entry or makes a new one. Every change is written to OptionsMessages.txt at once.
#pragma once

#include <string>
#include <string_view>

struct Session;

// Messages.List.* and Messages.FieldHeader from the list, then the dialog "Messages".
void MessagesShow(Session* s);
// The ID of a list row: its first word.
std::string MessagesRowId(std::string_view row);
// The entry that MESSAGEEDIT edits next: the first with that ID (exact); false when none has it.
bool MessageEditSelect(Session* s, std::string_view id);
// Deletes the first entry with that ID, or moves it to the front of the list, and writes
// OptionsMessages.txt; false when no entry has it.
bool MessagesDelete(Session* s, std::string_view id);
bool MessagesMoveToFront(Session* s, std::string_view id);

// The fields from the entry MessageEditSelect chose (the Tolmar edition: only while ZMSGEDIT is
// "TRUE", which it sets back to "FALSE"), or an empty ID and "ShowPopupMsg" for a new entry;
// then the dialog "MessageEdit".
void MessageEditShow(Session* s);
// The ID (upper-cased) and the action into the edited entry, or a new one at the end; the file
// written and the dialog closed. An empty or over-long ID or action is refused with
// MESSAGEEDIT5 / MESSAGEEDIT10 and the dialog stays as typed.
void MessageEditApply(Session* s);
