#include "core/profiles/usercmd_run.h"

#include <string>
#include <vector>

#include "core/profiles/pathobj.h"
#include "core/session/command.h"
#include "core/session/msg.h"
#include "core/session/usercmd.h"
#include "core/session/zpath.h"

namespace {

constexpr int kUserCmdPairs = 7;

}  // namespace

void UserCmdRunControl(Session* s, std::string_view name) {
    if (name.empty()) {
        PrimaryCommandRun(s, "DIALOG USERCMD");
        return;
    }
    std::vector<PObjKeyValue> pairs(kUserCmdPairs);
    // Only a plain name reaches the file system.
    if (name.find('/') != std::string_view::npos || !FilePathNameIsSafe(name)) {
        ShowMsg(s, "POBJMGR25", "PObjRead: unable to open control file '%.*s.ucmd' for read.",
                static_cast<int>(name.size()), name.data());
        UserCmdShowTopAgain(s);
        return;
    }
    if (PObjRead(s, "ZPATH.USERCOMMANDS", name, ".ucmd", &pairs) != 0) {
        UserCmdShowTopAgain(s);
        return;
    }
    UserCmdFile cmd;
    for (const PObjKeyValue& p : pairs) {
        if (p.keyword == "Command")
            cmd.command = p.value;
        else if (p.keyword == "Mode")
            cmd.mode = p.value;
        else if (p.keyword == "Interpret")
            cmd.interpret = p.value;
        else if (p.keyword == "Stop")
            cmd.stop = p.value;
        else if (p.keyword == "Batch")
            cmd.batch = p.value;
    }
    UserCmdExecute(s, cmd);
}
