// The macro lexer on any bytes: the rest of the input is the source T.C beside the edited file,
// run as the command "T a b" (first byte, bit 0: ZEDIT.NEWEDITS "KeepInCurrentSession", so a
// failing source is opened for editing instead of the error file browsed). A source that gives
// no error leaves no error file.
#include <cstddef>
#include <cstdint>

#include "core/macro/macro_error.h"
#include "core/macro/macro_run.h"
#include "core/session/frame.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "fuzz/support/fuzz_session.h"
#include "platform/os/files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const uint8_t selector = in.Byte();
    FuzzSession fs;
    Session* s = fs.session();
    VarSet(s, "ZEDIT.NEWEDITS", (selector & 1) ? "KeepInCurrentSession" : "");
    fs.WriteNamed("t.c", in.Rest());
    DisplayFramePush(s, "task", "f");
    VarSet(s, "ZDSNPATH", fs.NamedFolder());
    int rc = MacroRun(s, "T a b");
    if (rc == 0 && OsExists(MacroErrorFilePath(s)))
        FuzzFail("error file left by a clean source", MacroErrorFilePath(s));
    return 0;
}
