// Call points of the search commands into areas built elsewhere: the view to the top of the
// file (the loader's TOP) and the FIND and CHANGE dialogs.
#pragma once

struct Session;
struct Task;

// FIND (change false) or CHANGE without operands: their dialog. 0, or -1 after a message.
int FindCallDialogShow(Session* s, Task* task, bool change);
