// IMPORT and COPYL: the records of another file, read under that file's own profile, inserted as
// lines of the task before the insertion line (the cursor line, or an A or B destination).
#pragma once

#include <string_view>

struct Session;
struct Task;

// IMPORT [file] [ASNOTES] [start [end]]. 0, or -1 after its message (TASK85 keeps the lines
// already inserted).
int TaskImport(Task* task, std::string_view operands);
// COPYL: IMPORT at the pending A or B destination. 0 or -1.
int CopylCommand(Task* task, std::string_view operands);

int ImportEntry(Session* s, Task* task, std::string_view ops);
int CopylEntry(Session* s, Task* task, std::string_view ops);
