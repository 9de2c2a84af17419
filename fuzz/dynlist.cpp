// A dynamic file list definition read as the list dialogs read it, in both editions.
#include "core/files/dynlist.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/session/session.h"
#include "tests/support/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TestSession ts;
    Session* s = ts.session();
    const std::string text(reinterpret_cast<const char*>(data), size);
    ts.WriteFile("rw/System/tester/FUZZ.dld", text);
    for (const char* edition : {"Lumira", "Tolmar"}) {
        s->edition = edition;
        DynListRead(s, s->rwRoot + "/System/tester", "FUZZ");
    }
    return 0;
}
