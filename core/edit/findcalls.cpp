#include "core/edit/findcalls.h"

#include "core/edit/callpoints.h"
#include "core/edit/line.h"
#include "core/edit/rows.h"
#include "core/edit/task.h"
#include "core/session/msg.h"

void FindCallUndoInteractionEnd(Task* task) {
    // Lines journaled in this interaction may be journaled again in the next.
    for (LineRecord* l = task->first; l; l = l->next) l->undoSaved = false;
    TaskNextInteraction(task);
}

void FindCallScrollTop(Task* task) {
    TaskSetTopLine(task, task->first);
    task->focusArea = 2;
    EditCallFocus(task, 2);
    task->repaintNeeded = true;
}

int FindCallDialogShow(Session* s, Task*, bool change) {
    ShowMsgText(s, "", change ? "The CHANGE dialog is not available yet."
                              : "The FIND dialog is not available yet.");
    return -1;
}
