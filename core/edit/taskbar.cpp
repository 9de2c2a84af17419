/*
 * Lays out the row of task buttons as plain data. TaskBarLayout gathers the task names, options
 * and sizes from the session, and TaskBarCompute turns them into positions and texts without
 * touching the session. The result replaces session->edit.taskBar whole, so the layout has to be
 * run again after tasks or sizes change.
 */
#include "core/edit/taskbar.h"

#include <algorithm>

#include "core/edit/task.h"
#include "core/session/editstate.h"
#include "core/session/session.h"
#include "core/session/tasklist.h"
#include "core/session/var.h"

namespace {

// Letters that take more room than the average character.
int WideLetters(const std::string& name) {
    int n = 0;
    for (char c : name)
        if ((c >= 'A' && c <= 'Z' && c != 'I') || c == 'm' || c == 'w') ++n;
    return n;
}

}  // namespace

TaskBarLayoutData TaskBarCompute(const TaskBarInput& in) {
    TaskBarLayoutData bar;
    const int count = static_cast<int>(in.names.size());
    // An empty list must leave here, as count is a divisor below.
    if (!in.shown || count == 0) return bar;
    bar.x = 1;
    bar.y = in.toolbar ? in.toolbarHeight : 1;
    bar.width = in.mainWidth - 2;
    bar.height = in.taskBarHeight;
    int longest = 0, wide = 0;
    for (const std::string& name : in.names) {
        longest = std::max(longest, static_cast<int>(name.size()));
        wide = std::max(wide, WideLetters(name));
    }
    const int c = std::max(in.charWidth, 1);
    // Each task's share loses one unit for the gap: width 800, 4 tasks and c 8 give 199, then 24
    // characters, but a longest name of 10 needs only 12. With wide 2 the button becomes 12 * 8 +
    // 2 * 4 = 104.
    const int perButton = std::max(0, std::min(longest + 2, ((bar.width - count) / count) / c));
    const int buttonWidth = perButton * c + wide * (c / 2);
    for (int i = 0; i < std::min(count, kTaskBarButtons); ++i) {
        // With 5 tasks and current 3 the order is 3, 4, 0, 1, 2.
        const int index = (in.current + i) % count;
        const std::string& name = in.names[static_cast<size_t>(index)];
        TaskBarButton& b = bar.buttons[static_cast<size_t>(i)];
        b.taskIndex = index;
        b.text = name.substr(0, static_cast<size_t>(perButton));
        b.x = 1 + i * (buttonWidth + 1);
        b.y = 2;
        b.width = buttonWidth;
        b.height = 17;
    }
    return bar;
}

void TaskBarLayout(Session* session) {
    TaskBarInput in;
    std::vector<Task*> tasks = TaskList(session);
    in.shown = !tasks.empty() && VarGet(session, "ZEDIT.TASKBAR") == "TRUE";
    in.toolbar = VarGet(session, "ZEDIT.TOOLBAR") == "TRUE";
    const EditSessionState& e = session->edit;
    in.mainWidth = e.mainWidth;
    in.toolbarHeight = e.toolbarHeight;
    in.taskBarHeight = e.taskBarHeight;
    in.charWidth = e.controlCharWidth;
    for (size_t i = 0; i < tasks.size(); ++i) {
        in.names.push_back(tasks[i]->fileName);
        // current stays 0 when the current task is not in the list.
        if (tasks[i] == session->currentTask) in.current = static_cast<int>(i);
    }
    session->edit.taskBar = TaskBarCompute(in);
}
