#include "core/commands/stand_ins.h"

#include "core/session/msg.h"

void GeneralCommandUnavailable(Session* s, std::string_view verb) {
    ShowMsg(s, "GPCMD5", "The %.*s command is not available yet.", static_cast<int>(verb.size()),
            verb.data());
}
