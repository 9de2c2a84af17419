#include "core/edit/findcalls.h"

#include "core/files/fileload.h"
#include "core/session/msg.h"

void FindCallScrollTop(Task* task) { ScrollTop(task); }

// The dialogs' controllers fill this when they land.
int FindCallDialogShow(Session* s, Task*, bool change) {
    ShowMsgText(s, "", change ? "The CHANGE dialog is not available yet."
                              : "The FIND dialog is not available yet.");
    return -1;
}
