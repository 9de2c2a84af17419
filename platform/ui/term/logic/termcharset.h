// The display character sets a terminal shows the editor's bytes through: every one of the 256
// byte values has a visible glyph, and typed characters map back to their byte.
#pragma once

#include <string>

enum TermCharset { TERM_CS_ISO8859_1, TERM_CS_CP437 };

// The Unicode character drawn for a byte.
char32_t TermGlyph(TermCharset charset, unsigned char byte);
// The byte a typed Unicode character stands for, or -1 when the set has none.
int TermByteFromCodePoint(TermCharset charset, char32_t codePoint);
// Appends a code point as UTF-8.
void TermAppendUtf8(char32_t codePoint, std::string* out);
