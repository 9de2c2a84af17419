// The macro interpreter on any bytes: the input is the body of the first function of a source
// with globals of every type (so more inputs compile and reach the statements), run as the
// command "T one 'two words'". No run may crash, leave a PSW taken or report success with an
// error file; an endless loop ends at a scripted Escape.
#include "core/macro/macro_run.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/macro/macro_area.h"
#include "core/macro/macro_error.h"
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
    VarSet(s, "ZEDIT.NEWEDITS", "");
    const std::string source =
        "int i; int j; char *t; char *u; BOOL ok; int n[]; char *w[];\n"
        "void main(void)\n{\n" +
        std::string(in.Rest()) +
        "\n}\nint F(int p, char *q)\n{\n  int k;\n  k = p;\n  if (p > 0) k = F(p - 1, q);\n"
        "  return k;\n}\n";
    fs.WriteNamed("t.c", source);
    DisplayFramePush(s, "task", "f");
    VarSet(s, "ZDSNPATH", fs.NamedFolder());
    HeadlessEscapeAfterPolls(20);
    const int rc = MacroRun(s, "T one 'two words'");
    if (rc == 0 && OsExists(MacroErrorFilePath(s)))
        FuzzFail("error file left by a clean run", MacroErrorFilePath(s));
    for (const Psw& p : MacroAreaGet(s)->psws)
        if (p.inUse) FuzzFail("a PSW left taken", "");
    return 0;
}
