// Tag-file lines on any bytes, as TAGFIND reads them: the first line is the key, the rest lines.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/edit/tagfind.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    size_t nl = text.find('\n');
    std::string_view key = text.substr(0, nl == std::string_view::npos ? 0 : nl);
    text.remove_prefix(nl == std::string_view::npos ? 0 : nl + 1);
    for (char sel : {'f', 'P'}) {
        std::string_view rest = text;
        while (!rest.empty()) {
            size_t end = rest.find('\n');
            TagLookupLine(rest.substr(0, end), key, sel);
            rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        }
    }
    return 0;
}
