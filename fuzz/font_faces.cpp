// The font readers on any text: the first byte picks the edition and the largest size; the rest
// is read both as fontconfig's list of faces (each kept face fits the list's limit) and as the
// operands of FONTSET.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/dialogs/font.h"
#include "core/session/session.h"
#include "fuzz/support/fuzz_session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const uint8_t selector = in.Byte();
    const std::string_view text = in.Rest();

    FuzzSession fs;
    Session* s = fs.session();
    s->edition = selector & 1 ? "Lumira" : "Tolmar";
    s->fontFaces = FontFacesFromList(text);
    s->fontFacesKnown = true;
    for (const std::string& face : FontFaces(s)) {
        if (face.empty() || face.size() > kFontFaceMax) __builtin_trap();
        (void)FontSizes(face, selector & 2 ? 16 : 14);
    }
    FontSet(s, text);
    return 0;
}
