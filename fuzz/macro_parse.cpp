// The macro compiler on any bytes, through the parser: the input is the source T.C beside the
// edited file, run as the command "T a b". Every source either compiles and runs (and leaves no
// error file) or gives an error line; deep nesting must end with an error, not a stack overflow.
// An endless loop ends at a scripted Escape.
#include <cstddef>
#include <cstdint>

#include "core/macro/macro_error.h"
#include "core/macro/macro_run.h"
#include "core/session/frame.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "fuzz/support/fuzz_session.h"
#include "platform/os/files.h"
#include "platform/ui/headless/headless.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    FuzzSession fs;
    Session* s = fs.session();
    VarSet(s, "ZEDIT.NEWEDITS", "KeepInCurrentSession");
    fs.WriteNamed("t.c", in.Rest());
    DisplayFramePush(s, "task", "f");
    VarSet(s, "ZDSNPATH", fs.NamedFolder());
    HeadlessEscapeAfterPolls(20);
    const int rc = MacroRun(s, "T a b");
    const bool errorFile = OsExists(MacroErrorFilePath(s));
    if (rc == 0 && errorFile) FuzzFail("error file left by a clean source", MacroErrorFilePath(s));
    return 0;
}
