// SETEOR: the record terminator that the next SAVE of a RECFM V file writes (CR, LF or CR+LF),
// refused for a profile that does not match the file's extension unless MIXEXTOK is given, and
// for the record formats that have no terminator.
#pragma once

#include <string_view>

struct Session;
struct Task;

// SETEOR CR | LF | CR+LF [MIXEXTOK] on the task: 0 when the terminator was changed (the task is
// then modified); -1 when it already was the one asked for, for a record format without one, or
// after a TASK135 (Tolmar: TASK110) message.
int SeteorCommand(Task* task, std::string_view operands);
// The edit-command table's entry.
int SeteorEntry(Session* s, Task* task, std::string_view operands);
