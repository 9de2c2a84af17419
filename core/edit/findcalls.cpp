#include "core/edit/findcalls.h"

#include "core/session/msg.h"

// The dialogs' controllers fill this when they land.
int FindCallDialogShow(Session* s, Task*, bool change) {
    ShowMsgText(s, "", change ? "The CHANGE dialog is not available yet."
                              : "The FIND dialog is not available yet.");
    return -1;
}
