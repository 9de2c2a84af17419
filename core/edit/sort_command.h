// SORT: the records of a range of lines put in order by one or more column fields, each ascending
// or descending. The line records stay where they are (labels, flags and numbers keep their
// places); only their texts move. Long sorts show their progress in the main title and stop on
// ESC.
#pragma once

#include <string_view>

struct Session;
struct Task;

// SORT [A|D] [start [end]] ... [X|EX|NX] [label [label]] on the task. 0 after "Sort complete.";
// 1 when nothing was reordered (fewer than two lines qualify, or ESC: SORT160); -1 after its
// SORT message, the lines untouched. The undo journal is dropped, as every SORT does.
int TaskSort(Task* task, std::string_view operands);

// The edit-command table's entry.
int SortCommand(Session* s, Task* task, std::string_view operands);
