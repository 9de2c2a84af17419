// The file-profile reader on any bytes: the input is FZ.fp along ZPATH.FILEPROFILES, read as a
// file's open reads its profile, then written back as the profile dialog and BOUNDS write it.
// The first byte picks the edition (bit 0).
#include "core/profiles/profile.h"

#include <cstddef>
#include <cstdint>

#include "core/session/session.h"
#include "fuzz/support/fuzz_session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const uint8_t selector = in.Byte();
    FuzzSession fs;
    Session* s = fs.session();
    if (selector & 1) s->edition = "Lumira";
    fs.WriteNamed("FZ.fp", in.Rest());
    FileProfile* p = FileProfileRead(s, "FZ");
    FileProfileWrite(s, p, (selector & 2) != 0);
    FileProfileFree(p);
    return 0;
}
