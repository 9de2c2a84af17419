// The terminal's clipboard: copied bytes handed to it in the OSC 52 control sequence (set only;
// the program never asks the terminal for its clipboard back).
#pragma once

#include <string>
#include <string_view>

// Copies larger than this are not sent: a terminal drops or chokes on very long sequences.
constexpr size_t kTermClipMax = 1000000;

// ESC ] 52 ; c ; <base64 of bytes> BEL; "" for an empty copy or one above kTermClipMax.
std::string TermClipSequence(std::string_view bytes);
