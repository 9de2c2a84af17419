// The Tolmar edition's XCMD panel: an external command with its three switches (through the
// shell, paused after it, as a batch script), run by the external-command runner.
#pragma once

struct Session;

// DIALOG XCMD: Interpret and Stop "TRUE", Batch "FALSE" (the command keeps its last text), and
// the panel "xcmd".
void XcmdShow(Session* s);
// ENTER: an empty command gives DLGXCMD5 and the panel again; otherwise the command runs
// (SystemCommandRun) and the panel closes.
void XcmdApply(Session* s);
