// The user-command reader on any bytes: the input is FZ.ucmd along ZPATH.USERCOMMANDS, found and
// read as FOREACH and USERCMD read it. The command is not run (it could name any command).
#include "core/session/usercmd.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/session/session.h"
#include "core/session/var.h"
#include "fuzz/support/fuzz_session.h"
#include "platform/os/files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    FuzzSession fs;
    Session* s = fs.session();
    fs.WriteNamed("FZ.ucmd", in.Rest());
    VarSet(s, "ZPATH.USERCOMMANDS", fs.NamedFolder());
    std::string path = UserCmdFind(s, "FZ");
    if (path.empty()) FuzzFail("the written user command is not found", fs.NamedFolder());
    std::string text;
    if (OsFileReadAll(path, &text) != 0) return 0;
    UserCmdFile cmd;
    int bad = 0;
    if (UserCmdParse(text, &cmd, &bad) != 0) {
        if (bad < 1 || bad > 7) FuzzFail("a faulty line outside the seven read", text);
        return 0;
    }
    for (const std::string* v : {&cmd.command, &cmd.mode, &cmd.interpret, &cmd.stop, &cmd.batch})
        if (v->size() > kUserCmdValueMax) FuzzFail("a value longer than the limit", *v);
    return 0;
}
