// EXPORT: the data lines of a task's selection written as records of the file's format to a file
// of their own; also how CREATE and REPLACE of a CC or MM block write it.
#pragma once

#include <string_view>

struct Session;
struct Task;

// What EXPORT does with a file that exists: refuse (CREATE), replace (REPLACE), ask.
enum ExportRule { EXPORT_REFUSE = 1, EXPORT_REPLACE = 2, EXPORT_ASK = 3 };

// Writes the whole lines from the selection's start line through its last selected line to name
// (made full against the folder of ZDSNPATH; empty: the file dialog asks for one). An existing
// file is replaced only whole, by a file written beside it and renamed. The selection is cleared.
// 0, or -1 after a refusal.
int ExportSelection(Task* task, std::string_view name, int rule);

// EXPORT [name] from the command line (the rule: ask).
int ExportEntry(Session* s, Task* task, std::string_view ops);
