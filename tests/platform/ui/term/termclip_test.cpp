// The terminal's clipboard sequence: copied bytes as base64 in OSC 52, nothing for an empty or
// oversized copy.
#include "platform/ui/term/logic/termclip.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TermClip, BytesGoOutAsBase64InTheSequence) {
    struct Case {
        std::string bytes;
        std::string sequence;
    } cases[] = {
        {"", ""},
        {"a", "\x1b]52;c;YQ==\x07"},
        {"ab", "\x1b]52;c;YWI=\x07"},
        {"l1\r\nl2\r\n", "\x1b]52;c;bDENCmwyDQo=\x07"},
        {std::string("\xff\x00\x01", 3), "\x1b]52;c;/wAB\x07"},
        {std::string(kTermClipMax + 1, 'x'), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(TermClipSequence(c.bytes), c.sequence);
}

}  // namespace
