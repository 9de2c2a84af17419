// The edit primary commands that move or add text: COPY, CUT and DELETE of the selection (each
// refuses "No selection" while nothing is selected and the cursor is on the command line; DELETE
// with operands deletes lines), and INSERTLINE. Each returns 0, or -1 after its message.
#pragma once

#include <string_view>

struct Session;
struct Task;

// COPY, then the selection is cleared.
int CopyEntry(Session* s, Task* task, std::string_view ops);
int CutEntry(Session* s, Task* task, std::string_view ops);
int DeleteEntry(Session* s, Task* task, std::string_view ops);
// INSERTLINE line-number line-data: locates the line, then inserts through DATALINE.
int InsertLineCommand(Session* s, Task* task, std::string_view ops);
