// COPY, CUT and PASTE of a task's selection through the clipboard: the copy of the selected text
// (or of the cursor's line), CUT as a copy and then a delete of what was copied, and PASTE of the
// clipboard's text as lines or as a stream at the cursor, after an A or before a B line.
#pragma once

#include <string_view>

struct Session;
struct Task;

// COPY: 0 copied (or nothing to copy), else ClipboardCopyStream's or the block copy's result.
int CopyCommand(Task* task);
// CUT: COPY, then DELETE of what reached the clipboard. 0, or nonzero when nothing was deleted.
int CutCommand(Task* task);
// PASTE [STREAM | LINE]: 0, or -1 after a refusal (the clipboard is read and the destination
// checked before a selection is deleted), or the character insert's result for a stream.
int PasteCommand(Task* task, std::string_view operand);

// The edit table's handler of PASTE.
int PasteEntry(Session* s, Task* task, std::string_view ops);
