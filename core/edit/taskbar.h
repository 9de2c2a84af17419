// The task bar of the edit frame, laid out as data (session->edit.taskBar) for the front ends.
#pragma once

#include <string>
#include <vector>

struct Session;
struct TaskBarLayoutData;

struct TaskBarInput {
    bool shown = false;    // ZEDIT.TASKBAR "TRUE" and a task open
    bool toolbar = false;  // ZEDIT.TOOLBAR "TRUE"
    int mainWidth = 0, toolbarHeight = 0, taskBarHeight = 0, charWidth = 1;
    std::vector<std::string> names;  // file names in task-list order
    int current = 0;                 // index of the current task in names
};

// The bar at x 1 below the toolbar, one button per task (at most 16) from the current task on,
// wrapping round; buttons share the width and show the names cut to fit.
TaskBarLayoutData TaskBarCompute(const TaskBarInput& in);
// Lays out the session's task bar from its tasks and options and records the button texts.
void TaskBarLayout(Session* session);
