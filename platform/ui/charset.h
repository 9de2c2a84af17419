// The display character sets the editor's bytes are drawn through, so that every one of the 256
// byte values has a visible glyph: ISO 8859-1 (controls as control pictures, 0x80-0x9F as the
// Windows code page shows them) and code page 437 (an OEM font), and the way back for typed
// characters. Shared by every backend.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/pixel.h"

// The Unicode character drawn for a byte in a UiCharset.
char32_t UiGlyph(int charset, unsigned char byte);
// The byte a typed Unicode character stands for, or -1 when the set has none.
int UiByteFromCodePoint(int charset, char32_t codePoint);
// Appends a code point as UTF-8.
void UiAppendUtf8(char32_t codePoint, std::string* out);
// The editor's text as other programs take it from the clipboard: UTF-8, each byte through the
// display character set, except that tab, CR and LF stay themselves and a line's CR LF becomes LF.
std::string UiClipboardTextOut(std::string_view bytes);
// Text from another program's clipboard (UTF-8) as the editor's bytes: each character through the
// display character set ('?' for one the set lacks; a malformed byte counts as one), tab, CR and
// LF as themselves, and a line ended by LF alone ended by CR LF, as the editor's paste takes lines.
std::string UiClipboardTextIn(std::string_view utf8);
