// CHANGE over the lines of a task: the parse of CHANGE operands, the next or every occurrence
// changed line by line within the bounds and the record length (with data shift and the
// one-character fast paths), each changed line journaled once, marked and shown, the counts,
// and the whole CHANGE one step for UNDO.
#pragma once

#include <string_view>

struct Task;
struct ChangeLineCtx;

// The settings of the task a change of a line obeys (bounds, record length and format, number
// columns, ZEDIT.DATASHIFTINCHANGE, caps, character set).
ChangeLineCtx ChangeLineCtxOf(Task* task);

// CHANGE with operands on the task (which must be the session's current task): 0, or -1 when
// nothing could be done (browse mode FIND55, empty operands FIND90, operands in error, FIND60).
// Sets the found-string count (changes made) and the found-line count (lines changed).
int TextChangeByParms(Task* task, std::string_view text);
