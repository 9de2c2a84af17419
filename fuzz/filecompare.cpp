// File compare on two files made of the input: the first byte picks the options, the second
// where the old file ends; the rest is the two files.
#include "core/files/filecompare.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/session/var.h"
#include "tests/support/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const uint8_t flags = data[0];
    std::string rest(reinterpret_cast<const char*>(data + 2), size - 2);
    size_t cut = rest.empty() ? 0 : data[1] * rest.size() / 256;
    TestSession ts;
    Session* s = ts.session();
    ts.WriteFile("tmp/.keep", "");
    VarSet(s, "ZPATH.TEMP", ts.root() + "/tmp");
    VarSet(s, "ZCOMP.MODE", flags & 1 ? "Quick" : "Full");
    VarSet(s, "ZCOMP.TERMINATORS", flags & 2 ? "FALSE" : "TRUE");
    VarSet(s, "ZCOMP.IGNORE.WHITESPACE", flags & 4 ? "TRUE" : "FALSE");
    VarSet(s, "ZCOMP.IGNORE.EMPTYLINES", flags & 8 ? "TRUE" : "FALSE");
    VarSet(s, "ZCOMP.IGNORE.CASE", flags & 16 ? "TRUE" : "FALSE");
    VarSet(s, "ZCOMP.EBCDIC", flags & 32 ? "TRUE" : "FALSE");
    VarSet(s, "ZCOMP.MAXRECLEN", flags & 64 ? "7" : "80");
    const int start = flags & 128 ? 3 : 1;
    const int end = flags & 64 ? 7 : 80;
    FileCompare(s, ts.WriteFile("old", rest.substr(0, cut)), ts.WriteFile("new", rest.substr(cut)),
                start, end);
    FileCompareBinary(s, ts.root() + "/old", ts.root() + "/new");
    return 0;
}
