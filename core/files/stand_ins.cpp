#include "core/files/stand_ins.h"

#include "core/edit/stand_ins.h"
#include "core/edit/task.h"
#include "core/session/msg.h"

void SaveAsCommand(Session* s, std::string_view) {
    EditCmdUnavailable(s, "SAVEAS");
}
