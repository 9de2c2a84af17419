// The Tolmar edition's task list: one row per open task, "name --> path", in the order of the
// task list; S beside a row makes that task current.
#pragma once

#include <string>

struct Session;
struct Task;

// A row: the file name (the part after the last '/'; over 32 characters cut to 29 and "..."),
// padded to width, two blanks, "--> " and the full path.
std::string TaskListRow(const std::string& path, size_t width);
// TASKLIST: with fewer than two tasks DLGTASKLIST5 with the count and nothing else; otherwise
// TaskList.List.* and the panel "TaskList".
void PanelTaskListShow(Session* s);
// ENTER on the list: the first row with a line command decides. A row without "--> " gives
// DLGTASKLIST15, a command other than S DLGTASKLIST10, each with that row put on top; S hands the
// row's path to SWAPDIRECT, which makes its task current and closes the list.
void PanelTaskListApply(Session* s);
