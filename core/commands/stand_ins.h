// The command layer's stand-ins: general commands whose work is not built yet say so.
#pragma once

#include <string_view>

struct Session;

// GPCMD5 "The <verb> command is not available yet."
void GeneralCommandUnavailable(Session* s, std::string_view verb);
