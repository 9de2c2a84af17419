/*
 * Copies ZBACKSPACE into the dialog's field on showing and back on applying, so typing alone
 * leaves the setting unchanged.
 */
#include "panel/dialog_backspace.h"

#include "core/session/dialogs.h"
#include "core/session/var.h"
#include "panel/frames.h"

void PanelBackspaceShow(Session* s) {
    VarSet(s, "Backspace.Style", VarGet(s, "ZBACKSPACE"));
    DialogShow(s, "backspace");
}

void PanelBackspaceApply(Session* s) {
    VarSet(s, "ZBACKSPACE", VarGet(s, "Backspace.Style"));
    PanelDisplayFramePop(s);
}
