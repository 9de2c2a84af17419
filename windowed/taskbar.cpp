/*
 * Ties the edit frame's task buttons to tasks and switches tasks when one is pressed. TaskBarPlace
 * turns the layout's task indexes into Task pointers in the frame's buttonTasks, and
 * TaskBarButtonPressed later goes by those pointers, so a task list reordered in between cannot
 * send a press to the wrong task.
 */
#include "windowed/taskbar.h"

#include "core/edit/task.h"
#include "core/edit/taskbar.h"
#include "core/session/frame.h"
#include "core/session/session.h"
#include "core/session/tasklist.h"
#include "platform/ui/controls.h"
#include "platform/ui/window.h"
#include "windowed/editframe.h"

void TaskBarPlace(Session* s, EditFrame* frame) {
    TaskBarLayout(s);
    const TaskBarLayoutData& bar = s->edit.taskBar;
    frame->taskBarShown = bar.width > 0;
    UiWindowMove(frame->taskBar, {bar.x, bar.y, bar.width, bar.height});
    const std::vector<Task*>& tasks = TaskList(s);
    for (size_t i = 0; i < frame->taskButtons.size(); ++i) {
        const TaskBarButton& b = bar.buttons[i];
        // An index outside the task list counts as not shown. Such a button gets a null task, no
        // text and an empty rectangle, and a press of it does nothing.
        const bool shown = frame->taskBarShown && b.width > 0 && b.taskIndex >= 0 &&
                           static_cast<size_t>(b.taskIndex) < tasks.size();
        frame->buttonTasks[i] = shown ? tasks[static_cast<size_t>(b.taskIndex)] : nullptr;
        UiWindowSetText(frame->taskButtons[i], shown ? b.text : "");
        // The current task's button shows held down.
        UiControlSetValue(frame->taskButtons[i], shown && frame->buttonTasks[i] == s->currentTask);
        UiWindowMove(frame->taskButtons[i], shown ? UiRect{b.x, b.y, b.width, b.height} : UiRect{});
    }
}

void TaskBarButtonPressed(Session* s, int index) {
    const DisplayFrame* top = DisplayFrameTop(s);
    // Presses count only while a task frame is on top.
    if (!top || top->kind != "task" || index < 0 || index >= kTaskBarButtons) return;
    EditFrame* frame = EditFrameGet(s);
    Task* task = frame->buttonTasks[static_cast<size_t>(index)];
    // The button may outlive its task until the next placing: only a task still open is taken.
    if (!task || !TaskIsOpen(s, task) || task == s->currentTask) return;
    SwapToTask(s, task);
    // The focus moves only if the swap really made this task current.
    if (s->currentTask != task) return;
    TaskSetFocusArea(task, 2);
    UiWindowFocus(frame->commandField);
}

// The command's id is taken as the button's index.
int TaskBarProc(UiWindow, const UiMsg& msg, void* data) {
    if (msg.code == UI_COMMAND) TaskBarButtonPressed(static_cast<Session*>(data), msg.id);
    return 0;
}
