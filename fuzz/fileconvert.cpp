// The Tolmar conversion dialogs' converters on a file made of the input: the first byte picks
// the converter, its record lengths or character sets; the rest is the old file. Whatever the
// bytes, a conversion either writes its whole new file or leaves none.
#include "core/files/fileconvert.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/os/files.h"
#include "tests/support/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t pick = data[0];
    TestSession ts;
    Session* s = ts.session();
    const std::string old(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string in = ts.WriteFile("in", old);
    const std::string out = ts.root() + "/out";
    const long l1 = 1 + (pick >> 4), l2 = 1 + ((pick >> 1) & 7);
    static const char* const kEnds[] = {"\r\n", "\n"};
    int rc = 0;
    switch (pick % 5) {
        case 0:
            rc =
                FileConvertTerminator(s, in, "out", kEnds[(pick >> 3) & 1], kEnds[(pick >> 4) & 1]);
            break;
        case 1:
            rc = FileConvertCharset(s, in, "out", (pick >> 3) % 3, (pick >> 5) % 3);
            break;
        case 2:
            rc = FileConvertReclen(s, in, out, l1, l2);
            break;
        case 3:
            rc = FileConvertVtoF(s, in, out, l2);
            break;
        default:
            rc = FileConvertFtoV(s, in, out, l1);
            break;
    }
    // The old file is never changed; a failure leaves no new file.
    if (ts.ReadFile(in) != old || (rc != 0 && OsExists(out))) std::abort();
    return 0;
}
