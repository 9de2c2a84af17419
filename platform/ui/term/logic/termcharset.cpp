/*
 * Translates the terminal's character set to the UI layer's charset value and leaves the glyph,
 * byte and UTF-8 conversions to that layer, keeping no table here.
 */
#include "platform/ui/term/logic/termcharset.h"

#include "platform/ui/charset.h"

namespace {

int UiSet(TermCharset charset) {
    return charset == TERM_CS_CP437 ? UI_CHARSET_OEM : UI_CHARSET_DEFAULT;
}

}  // namespace

char32_t TermGlyph(TermCharset charset, unsigned char byte) {
    return UiGlyph(UiSet(charset), byte);
}

int TermByteFromCodePoint(TermCharset charset, char32_t codePoint) {
    return UiByteFromCodePoint(UiSet(charset), codePoint);
}

void TermAppendUtf8(char32_t cp, std::string* out) {
    UiAppendUtf8(cp, out);
}
