// What the Tolmar edition does where the work behind a call is not built yet: the session's
// panel calls (PanelCalls, panel/panelstate.h) start as these, and the screen that owns each call
// puts its own function in when it is built. General commands not built yet say so.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct Session;
struct Task;

// A general command not built yet: GPCMD5 "The <verb> command is not available yet."
void StandInGeneralCommand(Session* s, std::string_view verb);
// PRINT where no menu, dialog or task is on top (a file list, whose PRINT comes with its file
// verbs): says so (GPCMD5 for PRINT).
void StandInPrint(Session* s);
// Enter on a dialog or a file list not shown: the command field's text runs as a primary command,
// the field emptied and the cursor in it.
void StandInFieldRun(Session* s);
// A file-list line command typed (Enter in the PC style): never.
bool StandInFlistLineCmdTyped(Session* s);
