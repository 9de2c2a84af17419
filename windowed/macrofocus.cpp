/*
 * Chooses the window from the top frame's kind and the current task's focusArea, and sets the
 * focus at once.
 */
#include "windowed/macrofocus.h"

#include "core/edit/task.h"
#include "core/session/frame.h"
#include "core/session/frontend.h"
#include "core/session/session.h"
#include "platform/ui/window.h"
#include "windowed/editframe.h"

void MacroFocusRestore(Session* s) {
    const DisplayFrame* top = DisplayFrameTop(s);
    const Task* task = SessionGetCurrentTask(s);
    if (top && top->kind == "task" && task) {
        const EditFrame* frame = EditFrameGet(s);
        if (task->focusArea == 2 && frame->commandField) {
            UiWindowFocus(frame->commandField);
            return;
        }
        if (task->focusArea == 3 && frame->dataWindow) {
            UiWindowFocus(frame->dataWindow);
            return;
        }
    }
    // Also reached for a task frame whose focusArea is neither 2 nor 3, or whose wanted window is
    // null.
    MainWindowFocus(s);
}
