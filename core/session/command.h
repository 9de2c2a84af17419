// Primary-command entry: a command line is split at ';' outside quotes, queued at the front,
// each verb aliased and looked up in the command tables by the kind of the top display frame,
// and handed to its dispatcher; a verb in no table runs as a macro.
#pragma once

#include <string_view>

struct Session;

// Runs a command line and every command queued by then. Reentrant: handlers call it.
void PrimaryCommandRun(Session* s, std::string_view text);
