#include "core/edit/stand_ins.h"

#include "core/edit/cursor.h"
#include "core/edit/line.h"
#include "core/edit/task.h"
#include "core/session/msg.h"

int EditCmdUnavailable(Session* s, std::string_view verb) {
    ShowMsg(s, "EDITCMD5", "The %.*s command is not available yet.", static_cast<int>(verb.size()),
            verb.data());
    return -1;
}

int HelpCommand(Session* s, std::string_view) {
    return EditCmdUnavailable(s, "HELP");
}

int FindDialogShow(Session* s, Task*, bool change) {
    ShowMsgText(s, "",
                change ? "The CHANGE dialog is not available yet."
                       : "The FIND dialog is not available yet.");
    return -1;
}

int FlatFilePrint(Session*, const std::string&, const std::string&) {
    return 0;
}
