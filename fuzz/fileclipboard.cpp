// The file clipboard is a file other program instances write: its bytes are split into lines as
// PASTEX splits them. Pasting itself is left out, as it would copy and delete the files the
// fuzzed lines name.
#include "core/files/fileclipboard.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view in(reinterpret_cast<const char*>(data), size);
    for (const FileClipboardLine& line : FileClipboardParse(in)) {
        // A line never carries its end into the path, nor a blank into the word.
        if (line.path.find('\n') != std::string::npos) abort();
        if (line.word.find_first_of(" \n") != std::string::npos) abort();
    }
    return 0;
}
