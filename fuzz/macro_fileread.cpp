// The macro file functions reading any bytes: a macro reads the file record by record with
// FILERECREAD (splitting each with STRPARSE) and writes every record back with FILERECWRITE.
// The first input byte picks the open mode. No run may crash or fail; without zero bytes the
// copy holds the same bytes but for line ends (a long line comes back in pieces).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/macro/macro_run.h"
#include "core/session/frame.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "fuzz/support/fuzz_session.h"

namespace {

std::string WithoutLineFeeds(std::string text) {
    std::erase(text, '\n');
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const char* mode = (in.Byte() & 1) ? "rb" : "r";
    FuzzSession fs;
    Session* s = fs.session();
    VarSet(s, "ZEDIT.NEWEDITS", "");
    const std::string bytes(in.Rest());
    fs.WriteNamed("in.txt", bytes);
    fs.WriteNamed("r.c",
                  std::string("int n; char *t; char *r; int a; int b; char *w[];\n"
                              "void main(void)\n{\n"
                              "  a = FILEOPEN(\"in.txt\", \"") +
                      mode +
                      "\");\n"
                      "  b = FILEOPEN(\"out.txt\", \"w\");\n"
                      "  t = \"OK\";\n"
                      "  while (t == \"OK\") {\n"
                      "    t = FILERECREAD(a, r);\n"
                      "    if (t == \"OK\") { FILERECWRITE(b, r); n = STRPARSE(w, r, \",\"); }\n"
                      "  }\n"
                      "  FILECLOSE(a); FILECLOSE(b);\n  MSG(t);\n}\n");
    DisplayFramePush(s, "task", "f");
    VarSet(s, "ZDSNPATH", fs.NamedFolder());
    if (MacroRun(s, fs.NamedFolder() + "/R") != 0) FuzzFail("the read loop failed", "");
    if (fs.LastMessage() != "EOF") FuzzFail("the read did not end at EOF", fs.LastMessage());
    if (bytes.find('\0') == std::string::npos) {
        const std::string out = fs.ReadFile(fs.NamedFolder() + "/out.txt");
        if (WithoutLineFeeds(out) != WithoutLineFeeds(bytes))
            FuzzFail("records read differ from the file", out);
    }
    return 0;
}
