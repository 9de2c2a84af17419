// The last-edit checkpoint on any bytes, read as a start without files reads it.
#include "core/files/checkpoint.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/session/var.h"
#include "fuzz/support/fuzz_session.h"
#include "platform/os/tempfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSession fs;
    Session* s = fs.session();
    VarSet(s, "ZEDIT.STICKY.TOPEDIT", "TRUE");
    OsWriteFileWhole(CheckpointPath(s),
                     std::string_view(reinterpret_cast<const char*>(data), size));
    std::string path;
    long line = 0;
    char mode = 0;
    CheckpointRead(s, &path, &line, &mode);
    return 0;
}
