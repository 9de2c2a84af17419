// CONVERT's conversions on a file made of the input: the first byte picks the conversion and
// the record lengths; the rest is the old file.
#include "core/files/convert.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/support/harness.h"

// Each run has its own session and files, so no output of an earlier input is met. The converters'
// results are not looked at: a run fails by crashing or hanging.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t pick = data[0];
    TestSession ts;
    Session* s = ts.session();
    const std::string in =
        ts.WriteFile("in", std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    const std::string out = ts.root() + "/out";
    const bool ebcdic = pick & 1;
    // l1 is 1 to 16 and l2 is 1 to 8, so no length is zero. The choices share bits of one byte: 43
    // picks case 3 with ebcdic true and l2 6.
    const long l1 = 1 + (pick >> 4), l2 = 1 + ((pick >> 1) & 7);
    static const char* const kEnds[] = {"\r\n", "\n", "\r"};
    static const char* const kCharsets[] = {"CS_EBC_TO_IBMPC", "CS_EBC_TO_ISO8859",
                                            "CS_IBMPC_TO_EBCDIC", "CS_ISO8859_TO_EBCDIC"};
    switch (pick % 5) {
        case 0:
            // Both ends may be the same, as for pick 0; pick 40 turns CR into LF.
            ConvertTerminators(s, in, out, kEnds[(pick >> 3) % 3], kEnds[(pick >> 5) % 3]);
            break;
        case 1:
            ConvertCharset(s, in, out, kCharsets[(pick >> 3) % 4]);
            break;
        case 2:
            ConvertFixedLength(s, in, ebcdic, out, l1, l2);
            break;
        case 3:
            ConvertVToF(s, in, ebcdic, out, l2);
            break;
        default:
            ConvertFToV(s, in, ebcdic, l1, out);
            break;
    }
    return 0;
}
