// The file loader on any bytes: the first byte picks the record format (V with each terminator
// rule, F, RDP in both byte orders, EBCDIC; a byte-order mark makes UTF-16) and the mode, the
// rest is the file, opened as the program opens a file and read whole.
#include <cstddef>
#include <cstdint>

#include "core/edit/task.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "fuzz/support/fuzz_session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const uint8_t selector = in.Byte();
    FuzzSession fs;
    // Bit 6: read in chunks, the rest on demand; bit 7: browse.
    VarSet(fs.session(), "ZEDIT.VIRTUALLOAD", (selector & 0x40) ? "TRUE" : "FALSE");
    std::string path = fs.WriteFile("f/file.fz", std::string(in.Rest()));
    FuzzOpen(fs, FuzzFormatPick(selector), path, (selector & 0x80) ? 'B' : 'E');
    return 0;
}
