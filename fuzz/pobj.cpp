// The control-file reader on any bytes: the input is FZ.pstl along ZPATH.PRINTSTYLES, read as a
// print run reads its style (20 pairs) and as the style list reads a description; the pairs read
// are then written back and must read back the same. The first byte picks the number of pairs.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/profiles/pathobj.h"
#include "core/session/session.h"
#include "fuzz/support/fuzz_session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const uint8_t selector = in.Byte();
    FuzzSession fs;
    Session* s = fs.session();
    fs.WriteNamed("FZ.pstl", in.Rest());
    std::vector<PObjKeyValue> pairs(selector % 32);
    int rc = PObjRead(s, "ZPATH.PRINTSTYLES", "FZ", ".pstl", &pairs);
    std::string describe;
    PObjReadKey(s, "ZPATH.PRINTSTYLES", "FZ", ".pstl", "Describe", &describe);
    if (describe.size() > kPObjKeyValueMax) FuzzFail("PObjReadKey", "value past its limit");
    for (const PObjKeyValue& p : pairs)
        if (p.keyword.size() > kPObjKeywordMax || p.value.size() > kPObjValueMax)
            FuzzFail("PObjRead", "pair past its limits: " + p.keyword);
    if (rc != 0) return 0;
    // A value ending in CR (a line ending CR CR LF) loses that CR on the way back: CR LF is a
    // line end.
    for (const PObjKeyValue& p : pairs)
        if (!p.value.empty() && p.value.back() == '\r') return 0;
    for (const PObjKeyValue& p : pairs)
        if (p.value.empty() && !p.keyword.empty() && p.keyword.back() == '\r') return 0;
    if (PObjWrite(s, "ZPATH.PRINTSTYLES", "FZ", ".pstl", pairs) != 0)
        FuzzFail("PObjWrite", "a pair read could not be written");
    std::vector<PObjKeyValue> back(pairs.size());
    PObjRead(s, "ZPATH.PRINTSTYLES", "FZ", ".pstl", &back);
    for (size_t i = 0; i < pairs.size(); ++i)
        if (back[i].keyword != pairs[i].keyword || back[i].value != pairs[i].value)
            FuzzFail("PObjWrite", "pair " + std::to_string(i) + " did not read back");
    return 0;
}
