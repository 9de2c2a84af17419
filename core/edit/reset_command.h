// RESET: marks, pending line commands and special lines cleared by keyword (CHANGE, COMMAND,
// ERROR, EXCLUDED, FIND, HX, HIDE, LABELS, SELECTION, SPECIAL and their short forms) over a
// label range or the whole file. Also run with a keyword by HEX ON and the searches.
#pragma once

#include <string_view>

struct Session;
struct Task;

// RESET [keyword ...] [label [label]] on the task; no keyword resets CHANGE, COMMAND, ERROR,
// EXCLUDED, FIND and SPECIAL and clears the selection. 0, or -1 after TASK13, TASK15, TASK17 or
// TASK20 (Tolmar: TASK10, TASK15, TASK20, TASK25), no line touched.
int TaskReset(Task* task, std::string_view operands);
// The edit-command table's entry.
int ResetCommand(Session* s, Task* task, std::string_view operands);
