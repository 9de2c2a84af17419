/*
 * Loads a user command's control file by name and runs it, with PObjRead searching the path and
 * UserCmdExecute doing the work. UserCmdRunControl goes on to execute only when UserCmdReadControl
 * returns 0.
 */
#include "core/profiles/usercmd_run.h"

#include <string>
#include <utility>
#include <vector>

#include "core/profiles/pathobj.h"
#include "core/session/command.h"
#include "core/session/msg.h"
#include "core/session/usercmd.h"
#include "core/session/zpath.h"

namespace {

constexpr int kUserCmdPairs = 7;

}  // namespace

int UserCmdReadControl(Session* s, std::string_view name, UserCmdFile* out) {
    *out = UserCmdFile{};
    // Only a plain name reaches the file system.
    if (name.find('/') != std::string_view::npos || !FilePathNameIsSafe(name)) {
        ShowMsg(s, "POBJMGR25", "PObjRead: unable to open control file '%.*s.ucmd' for read.",
                static_cast<int>(name.size()), name.data());
        return -1;
    }
    // Sized beforehand, since the call to PObjRead passes no separate count.
    std::vector<PObjKeyValue> pairs(kUserCmdPairs);
    if (PObjRead(s, "ZPATH.USERCOMMANDS", name, ".ucmd", &pairs) != 0) return -1;
    const std::pair<const char*, std::string UserCmdFile::*> keys[] = {
        {"Name", &UserCmdFile::name},           {"Description", &UserCmdFile::description},
        {"Command", &UserCmdFile::command},     {"Mode", &UserCmdFile::mode},
        {"Interpret", &UserCmdFile::interpret}, {"Stop", &UserCmdFile::stop},
        {"Batch", &UserCmdFile::batch},
    };
    // Lines may come in any order: an unknown keyword is ignored, a missing one leaves its field
    // as UserCmdFile{} set it, and of a repeated one the last value stays.
    for (const PObjKeyValue& p : pairs)
        for (const auto& [key, field] : keys)
            if (p.keyword == key) out->*field = p.value;
    return 0;
}

void UserCmdRunControl(Session* s, std::string_view name) {
    if (name.empty()) {
        PrimaryCommandRun(s, "DIALOG USERCMD");
        return;
    }
    UserCmdFile cmd;
    if (UserCmdReadControl(s, name, &cmd) != 0) {
        UserCmdShowTopAgain(s);
        return;
    }
    UserCmdExecute(s, cmd);
}
