// Other programs' clipboard text (any bytes as UTF-8) as the editor takes it for a paste, and the
// editor's bytes as they go out: every line of the text comes in ended by CR LF, and what comes
// in goes out again as the same characters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/ui/charset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view in(reinterpret_cast<const char*>(data), size);
    const std::string text = UiClipboardTextIn(in);
    // No LF without its CR before it; never more bytes than came in, with one CR per LF.
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) abort();
    if (text.size() > 2 * size) abort();
    // Out and in again: the same bytes (a CR just before a line's CR LF is one with it: out,
    // both are one LF).
    if (text.find("\r\r\n") == std::string::npos &&
        UiClipboardTextIn(UiClipboardTextOut(text)) != text)
        abort();
    return 0;
}
