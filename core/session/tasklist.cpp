/*
 * Keeps the open tasks as a vector of pointers, newest in front, and moves the current-task
 * pointer through it. The swap commands share one path: the checks, for SWAP and SWAPBACK perhaps
 * the task list instead, then hiding the edit frame and activating the target. Adding and removing
 * change only the list and the pointer; the screen and title follow when TaskActivate runs. Tasks
 * are not freed here.
 */
#include "core/session/tasklist.h"

#include <algorithm>

#include "core/session/command.h"
#include "core/session/frame.h"
#include "core/session/frontend.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/title.h"
#include "core/session/var.h"

namespace {

constexpr const char* kNotTopText = "SWAP only allowed when Edit/Browse is top dialog.";
constexpr const char* kNoOtherText =
    "No other Edit/Browse tasks in this session.\n\n"
    "To SWAP between independent VEK sessions use the Windows task bar.";

enum class SwapKind { Next, Prev, Direct };

// Message IDs of the two refusals. The Tolmar edition numbers SWAP and SWAPBACK alike and writes
// the top-frame refusal without its final period.
bool SwapAllowed(Session* s, SwapKind kind) {
    // A direct switch uses the common message IDs in either edition: SESSION20 when no task is on
    // top, SESSION15 when there is no other task.
    bool tolmar = s->edition == "Tolmar" && kind != SwapKind::Direct;
    const DisplayFrame* top = DisplayFrameTop(s);
    if (!top || top->kind != "task") {
        if (tolmar) {
            std::string_view text(kNotTopText);
            ShowMsgText(s, "SESSION25", text.substr(0, text.size() - 1));
        } else {
            ShowMsgText(s, kind == SwapKind::Next ? "SESSION10" : "SESSION20", kNotTopText);
        }
        return false;
    }
    if (s->views.tasks.size() < 2) {
        ShowMsgText(s,
                    tolmar                   ? "SESSION20"
                    : kind == SwapKind::Next ? "SESSION7"
                                             : "SESSION15",
                    kNoOtherText);
        return false;
    }
    return true;
}

bool TaskListWanted(Session* s) {
    // With two tasks there is only one other to go to, so no list is offered. A true result means
    // the list command has been run in place of the swap, and the caller must stop.
    if (s->views.tasks.size() <= 2 || VarGet(s, "ZWANTTASKLIST") != "TRUE") return false;
    PrimaryCommandRun(s, s->edition == "Tolmar" ? "TASKLIST" : "DIALOG TASKLIST");
    return true;
}

// Position counted from 0, or -1 for a task not in the list. Null gives -1 too, since TaskAdd
// admits no null.
long IndexOf(Session* s, Task* task) {
    const auto& tasks = s->views.tasks;
    auto it = std::find(tasks.begin(), tasks.end(), task);
    return it == tasks.end() ? -1 : static_cast<long>(it - tasks.begin());
}

void SwapBy(Session* s, SwapKind kind) {
    // The order matters: TaskListWanted runs a command, so it may be asked only after the refusals
    // have passed.
    if (!SwapAllowed(s, kind) || TaskListWanted(s)) return;
    const auto& tasks = s->views.tasks;
    long n = static_cast<long>(tasks.size());
    long at = IndexOf(s, s->currentTask);
    // With three tasks, Next goes 0, 1, 2, 0 and Prev goes 0, 2, 1, 0. A current task missing from
    // the list (-1) sends Next to the front and Prev to the end. SwapAllowed has made sure that n
    // is at least 2.
    long to = kind == SwapKind::Next ? (at < 0 ? 0 : (at + 1) % n) : (at <= 0 ? n - 1 : at - 1);
    EditFrameHide(s);
    TaskActivate(s, tasks[static_cast<size_t>(to)]);
}

// A missing hook and a hook that returns false look alike to the caller: there is no view to read.
bool ViewOf(Session* s, Task* task, TaskView* out) {
    auto view = s->views.taskHooks.view;
    return view && view(task, out);
}

}  // namespace

void TaskHooksSet(Session* s, const TaskHooks* hooks) {
    s->views.taskHooks = hooks ? *hooks : TaskHooks{};
}

void TaskAdd(Session* s, Task* task) {
    // Duplicates are not looked for, so a task is to be added once; TaskUnlink erases a single
    // entry.
    if (!task) return;
    s->views.tasks.insert(s->views.tasks.begin(), task);
    s->currentTask = task;
}

void TaskRemove(Session* s) {
    auto& tasks = s->views.tasks;
    long at = IndexOf(s, s->currentTask);
    if (at < 0) return;
    // Erasing closes the gap, so the same index now holds the following task. Of three tasks,
    // removing index 1 makes the former index 2 current; removing index 2 wraps to the front.
    tasks.erase(tasks.begin() + at);
    if (tasks.empty())
        s->currentTask = nullptr;
    else if (static_cast<size_t>(at) < tasks.size())
        s->currentTask = tasks[static_cast<size_t>(at)];
    else
        s->currentTask = tasks.front();
}

void TaskUnlink(Session* s, Task* task) {
    if (s->currentTask == task) {
        TaskRemove(s);
        return;
    }
    long at = IndexOf(s, task);
    if (at >= 0) s->views.tasks.erase(s->views.tasks.begin() + at);
}

bool TaskIsOpen(Session* s, Task* task) {
    return task && IndexOf(s, task) >= 0;
}

// The reference is to the live list, so adding or removing a task while walking it invalidates the
// iterators.
const std::vector<Task*>& TaskList(Session* s) {
    return s->views.tasks;
}

int TaskCount(Session* s) {
    return static_cast<int>(s->views.tasks.size());
}

Task* TaskFirst(Session* s) {
    return s->views.tasks.empty() ? nullptr : s->views.tasks.front();
}

int TaskOrdinal(Session* s, Task* task) {
    long at = IndexOf(s, task);
    return at < 0 ? TaskCount(s) + 1 : static_cast<int>(at) + 1;
}

bool TaskFileEdited(Session* s, std::string_view path) {
    for (Task* task : s->views.tasks) {
        TaskView v;
        if (ViewOf(s, task, &v) && v.mode != 'B' && v.path == path) return true;
    }
    return false;
}

bool TaskProfileInUse(Session* s, std::string_view profileName) {
    // The walk runs from the newest task up to and including the current one. With A, B, C in the
    // list and B current, C is not asked.
    if (!s->currentTask) return false;
    for (Task* task : s->views.tasks) {
        TaskView v;
        if (ViewOf(s, task, &v) && v.hasProfile && v.profileName == profileName) return true;
        if (task == s->currentTask) break;
    }
    return false;
}

void TaskActivate(Session* s, Task* task) {
    if (!task) return;
    // Set before the title is updated, because the task's title text is built from currentTask.
    s->currentTask = task;
    const TaskHooks& th = s->views.taskHooks;
    if (th.setDsnVars) th.setDsnVars(s, task);
    if (th.rebuild) th.rebuild(s, task);
    EditFrameResize(s);
    MainTitleUpdate(s);
}

void SwapNext(Session* s) {
    SwapBy(s, SwapKind::Next);
}

void SwapPrev(Session* s) {
    SwapBy(s, SwapKind::Prev);
}

void SwapToTask(Session* s, Task* task) {
    // A task that has left the list is ignored without a message, and the task list is not offered
    // because the target is already chosen.
    if (!SwapAllowed(s, SwapKind::Direct) || !TaskIsOpen(s, task)) return;
    EditFrameHide(s);
    TaskActivate(s, task);
}
