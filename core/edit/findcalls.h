// Call points of the search commands into areas built elsewhere: ending an undo interaction, the
// view to the top of the file, and the FIND and CHANGE dialogs. Each is
// one function whose body the owning area points at its own work; until then it does the least.
#pragma once

struct Session;
struct Task;

// Ends the task's undo interaction, so a whole CHANGE is one step for UNDO.
void FindCallUndoInteractionEnd(Task* task);
// TOP: the Top of File line becomes the top line, the focus goes to the command field.
void FindCallScrollTop(Task* task);
// FIND (change false) or CHANGE without operands: their dialog. 0, or -1 after a message.
int FindCallDialogShow(Session* s, Task* task, bool change);
