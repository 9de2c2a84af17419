/*
 * Asks for an external command with its switches, runs it and closes the panel, or asks again when
 * no command was given.
 */
#include "panel/dialog_xcmd.h"

#include <string>

#include "core/session/dialogs.h"
#include "core/session/extcmd.h"
#include "core/session/msg.h"
#include "core/session/ossvc.h"
#include "core/session/var.h"
#include "panel/dialog_run.h"
#include "panel/frames.h"

void XcmdShow(Session* s) {
    VarSet(s, "Xcmd.Interpret", "TRUE");
    VarSet(s, "Xcmd.Stop", "TRUE");
    VarSet(s, "Xcmd.Batch", "FALSE");
    PanelDialogRun(s, "xcmd");
}

void XcmdApply(Session* s) {
    std::string command = VarGet(s, "Xcmd.Command");
    // Normalizes a copy for the empty test only; the command runs with the text as typed.
    PathTextNormalize(&command);
    if (command.empty()) {
        ShowMsgText(s, "DLGXCMD5", "COMMAND must be specified.");
        DialogShowAgain(s, "XCMD");
        return;
    }
    SystemCommandRun(s, VarGet(s, "Xcmd.Command"), VarGet(s, "Xcmd.Interpret") == "TRUE",
                     VarGet(s, "Xcmd.Stop") == "TRUE", VarGet(s, "Xcmd.Batch") == "TRUE");
    PanelDisplayFramePop(s);
}
