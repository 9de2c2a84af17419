// MATCH: the partner of the bracket, comment delimiter or BEGIN/END word under the cursor,
// counting nesting; the span between them is shown and marked found. Typed on the command line,
// it takes the cursor back to the data position it left.
#pragma once

#include <string_view>

struct Session;
struct Task;

// 0 when the span was marked or the cursor went back to its data position; -1 after TASK25,
// TASK30 or TASK35 (Tolmar: TASK30, TASK35, TASK40).
int TaskMatch(Task* task);
// The edit-command table's entries: MATCH, and CURSOR (the cursor to the command line).
int MatchCommand(Session* s, Task* task, std::string_view operands);
int CursorCommand(Session* s, Task* task, std::string_view operands);
