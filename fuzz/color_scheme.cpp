// The colour-scheme reader on any bytes: the input is fz.cs along ZPATH.COLORIZATION, read over
// the built-in scheme. It must report and never crash, and every display element it leaves must
// name two different palette entries of 0..15.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/session/var.h"
#include "fuzz/support/fuzz_session.h"
#include "panel/colorscheme.h"
#include "panel/panel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    FuzzSession fs;
    Session* s = fs.session();
    fs.WriteNamed("fz.cs", in.Rest());
    VarSet(s, "ZPATH.COLORIZATION", fs.NamedFolder());
    PanelNew(s, 24, 80);
    if (ColorSchemeRead(s, "FZ") == 0) {
        for (const auto& pair : ColorSchemeCurrent(s).elements)
            if (pair[0] > 15 || pair[1] > 15 || pair[0] == pair[1])
                FuzzFail("a display element outside the palette", std::string(in.Rest()));
    }
    FuzzCloseAll(fs);
    return 0;
}
