// The task list of the session (most recently opened first) with its current task, and task
// switching (SWAP, SWAPBACK, a chosen task). The list holds Task pointers only; what the session
// reads of a task comes through the task hooks that the edit task's owner installs.
#pragma once

#include <string_view>
#include <vector>

struct Session;
struct Task;
struct TaskHooks;

// Installs the edit task's hooks (copied; null clears them).
void TaskHooksSet(Session* s, const TaskHooks* hooks);

// Inserts the task at the front of the list and makes it current.
void TaskAdd(Session* s, Task* task);
// Unlinks the current task; the one after it becomes current, after the last the first; none
// when the list is then empty.
void TaskRemove(Session* s);
// Unlinks the given task; when it was current, the current task moves as TaskRemove moves it.
void TaskUnlink(Session* s, Task* task);
// True while the task is in the list.
bool TaskIsOpen(Session* s, Task* task);
// The tasks, most recently opened first.
const std::vector<Task*>& TaskList(Session* s);
int TaskCount(Session* s);
Task* TaskFirst(Session* s);
// 1-based position in the list; the count + 1 for a task not in it.
int TaskOrdinal(Session* s, Task* task);
// True when an edit or view task has the file open (browse tasks do not count).
bool TaskFileEdited(Session* s, std::string_view path);
// True when the current task, or one opened after it, uses the file profile of that name.
bool TaskProfileInUse(Session* s, std::string_view profileName);
// Makes the task current: data-set variables, frame of rows, edit frame and title.
void TaskActivate(Session* s, Task* task);

// SWAP: the next task, after the last the first; the task list instead with more than two tasks
// and ZWANTTASKLIST "TRUE". Refused with a message unless a task is the top frame and at least
// two tasks are open.
void SwapNext(Session* s);
// SWAPBACK: the previous task, before the first the last.
void SwapPrev(Session* s);
// Switches to the given task (task bar, task list), with the same checks.
void SwapToTask(Session* s, Task* task);
