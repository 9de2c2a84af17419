// The colorization reader on any bytes: the input is FZ.clr along ZPATH.COLORIZATION, read as a
// profile's Color key reads it. A definition it takes is written out and read again: that must
// give the same text (the writer promises that reading its text back loses nothing).
#include <cstddef>
#include <cstdint>

#include "core/edit/color_def.h"
#include "core/session/session.h"
#include "fuzz/support/fuzz_session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    FuzzSession fs;
    Session* s = fs.session();
    fs.WriteNamed("FZ.clr", in.Rest());
    ClrDefPtr def(ClrDefRead(s, "FZ"));
    if (!def) return 0;
    std::string text = ClrDefFormat(*def);
    ClrDefPtr again(ClrDefParse(s, "FZ", "FZ.clr", text));
    if (!again) FuzzFail("the written definition is refused when read back", text);
    std::string second = ClrDefFormat(*again);
    if (second != text)
        FuzzFail("the written definition reads back as another", text + "\n----\n" + second);
    ClrDefWrite(s, def.get());
    return 0;
}
