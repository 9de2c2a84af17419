#include "core/session/command.h"

void PrimaryCommandRun(Session*, std::string_view) {}
