// Labels and the primary commands that work on labels and line numbers: LOCATE and DELETE with
// operands. The edit-command dispatcher calls the command handlers with the operand text.
#pragma once

#include <string_view>

struct Session;
struct Task;
struct LineRecord;

// The line a label names: ".ZF"/".ZFIRST" the first DATA line, ".ZL"/".ZLAST" the last,
// ".ZC"/".ZCSR" the cursor line (the top line while the cursor is on the command line); other
// ".Z" names and texts not starting with '.' give null; otherwise the first line with the label.
LineRecord* LabelResolve(Task* task, std::string_view label);

// LOCATE: without operands the locate dialog; otherwise LocateCommand. 0 or -1.
int LocateEntry(Session* session, Task* task, std::string_view operands);
// LOCATE <label> | SPECIAL | LABEL | CHANGE | <line> [<column>]: the line found becomes the top
// line (shown again when it was excluded). 0, or -1 after its LINE message.
int LocateCommand(Task* task, std::string_view operand);
// The locate dialog's OK: locates Locate.LineNumber in the current task when it is not empty.
void LocateApply(Session* session);

// DELETE [X|NX|ALL] [label [label]]: deletes the DATA lines of the range the keyword selects.
// 0, or -1 after LINE5 (browse), LINE10/15 (label not found), LINE20, LINE25.
int DeleteLinesCommand(Session* session, Task* task, std::string_view operands);
