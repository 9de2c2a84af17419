// The client profile as the thin-client installer reads it back: the text it writes must mark
// the client, so that reading that text again finds nothing to change.
#include "setup/client/client_profile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view old(reinterpret_cast<const char*>(data), size);
    std::string text;
    if (ClientProfileText(old, &text)) {
        std::string again;
        if (ClientProfileText(text, &again)) __builtin_trap();
    }
    return 0;
}
