// SELECT: ALL, EOL (also Shift+End), WORD (also a double click on a word), or a selection given by
// mode, first line, first column, last line and last column; and the edit table's handlers of the
// commands that work on a selection (SELECT, STOLOWER, STOUPPER, SXCLUDE).
#pragma once

#include <string_view>

struct Session;
struct Task;

// 0, or -1 after its message (SELECT5 .. SELECT80).
int SelectCommand(Task* task, std::string_view operand);
int SelectAll(Task* task);
void SelectToEndOfLine(Task* task);
void SelectWordAtCursor(Task* task);

int SelectEntry(Session* s, Task* task, std::string_view ops);
int StoLowerEntry(Session* s, Task* task, std::string_view ops);
int StoUpperEntry(Session* s, Task* task, std::string_view ops);
int SXcludeEntry(Session* s, Task* task, std::string_view ops);
