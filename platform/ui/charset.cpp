/*
 * Translates between the editor's bytes and Unicode, for drawing, typing and the clipboard.
 * UiGlyph is the forward map, from a table for code page 437 and by ranges for the other set;
 * UiByteFromCodePoint inverts it by searching through UiGlyph, so both directions follow the same
 * tables. The clipboard functions build on these two with the default set, and treat tab, CR, LF
 * and the codes shown as an empty box apart, so that those survive a trip out and back.
 */
#include "platform/ui/charset.h"

namespace {

// Code page 437, as the PC shows it: C0 controls as symbols, 0x7F as a house.
constexpr char32_t kCp437[256] = {
    U'\u2400', U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
    U' ',      U'!',      U'"',      U'#',      U'$',      U'%',      U'&',      U'\'',
    U'(',      U')',      U'*',      U'+',      U',',      U'-',      U'.',      U'/',
    U'0',      U'1',      U'2',      U'3',      U'4',      U'5',      U'6',      U'7',
    U'8',      U'9',      U':',      U';',      U'<',      U'=',      U'>',      U'?',
    U'@',      U'A',      U'B',      U'C',      U'D',      U'E',      U'F',      U'G',
    U'H',      U'I',      U'J',      U'K',      U'L',      U'M',      U'N',      U'O',
    U'P',      U'Q',      U'R',      U'S',      U'T',      U'U',      U'V',      U'W',
    U'X',      U'Y',      U'Z',      U'[',      U'\\',     U']',      U'^',      U'_',
    U'`',      U'a',      U'b',      U'c',      U'd',      U'e',      U'f',      U'g',
    U'h',      U'i',      U'j',      U'k',      U'l',      U'm',      U'n',      U'o',
    U'p',      U'q',      U'r',      U's',      U't',      U'u',      U'v',      U'w',
    U'x',      U'y',      U'z',      U'{',      U'|',      U'}',      U'~',      U'\u2302',
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0',
};

// 0x80-0x9F of ISO 8859-1 are controls without glyphs: they show as the Windows code page does,
// and its five unassigned codes as an empty box.
constexpr char32_t kHigh[32] = {
    U'\u20AC', U'\u25AF', U'\u201A', U'\u0192', U'\u201E', U'\u2026', U'\u2020', U'\u2021',
    U'\u02C6', U'\u2030', U'\u0160', U'\u2039', U'\u0152', U'\u25AF', U'\u017D', U'\u25AF',
    U'\u25AF', U'\u2018', U'\u2019', U'\u201C', U'\u201D', U'\u2022', U'\u2013', U'\u2014',
    U'\u02DC', U'\u2122', U'\u0161', U'\u203A', U'\u0153', U'\u25AF', U'\u017E', U'\u0178',
};

// Four ranges: controls move up to U+2400 and on (byte 0x01 gives U+2401), 0x7F and 0x80-0x9F have
// glyphs of their own, and the rest equal their code points, so 0xE9 gives U+00E9.
char32_t Iso8859Glyph(unsigned char b) {
    // Controls show as the control pictures, so that none looks like a byte of the set.
    if (b < 0x20) return 0x2400 + b;
    if (b == 0x7F) return U'\u2421';
    if (b >= 0x80 && b < 0xA0) return kHigh[b - 0x80];
    return b;
}

}  // namespace

char32_t UiGlyph(int charset, unsigned char byte) {
    return charset == UI_CHARSET_OEM ? kCp437[byte] : Iso8859Glyph(byte);
}

// Printable ASCII is the same in both sets and returns at once. A raw control such as U+0001 gives
// -1, since the glyph of byte 1 is a symbol and not the control itself.
int UiByteFromCodePoint(int charset, char32_t codePoint) {
    if (codePoint >= 0x20 && codePoint < 0x7F) return static_cast<int>(codePoint);
    // Only the ISO set has these code points as their own bytes; code page 437 must be searched.
    // U+00E9 is byte 0xE9 here, but 0x82 there.
    if (charset != UI_CHARSET_OEM && codePoint >= 0xA0 && codePoint <= 0xFF)
        return static_cast<int>(codePoint);
    // Tries the bytes in rising order until one draws as this character: in the default set U+20AC
    // is found at 0x80.
    for (int b = 0; b < 256; ++b) {
        // The placeholder box stands for several codes: it is never typed back to one of them.
        if (UiGlyph(charset, static_cast<unsigned char>(b)) == codePoint && codePoint != U'\u25AF')
            return b;
    }
    return -1;
}

// Each continuation byte carries six bits under the mark 0x80, and the first byte holds what is
// left above them: U+20AC becomes E2 82 AC.
void UiAppendUtf8(char32_t cp, std::string* out) {
    if (cp < 0x80) {
        *out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        *out += static_cast<char>(0xC0 | (cp >> 6));
        *out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *out += static_cast<char>(0xE0 | (cp >> 12));
        *out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *out += static_cast<char>(0xF0 | (cp >> 18));
        *out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

namespace {

constexpr char32_t kNoGlyph = U'\u25AF';  // the empty box of the unassigned codes

// The characters that lay out text. Both clipboard directions must test for them before using the
// glyph tables, which would turn a tab into the picture U+2409.
bool TextControl(char32_t cp) {
    return cp == '\t' || cp == '\r' || cp == '\n';
}

// One UTF-8 character from at: its code point and length (a malformed byte: itself, length 1).
char32_t Utf8Next(std::string_view text, size_t at, size_t* length) {
    const auto b = static_cast<unsigned char>(text[at]);
    // The number of continuation bytes the first byte announces; -1 for a byte that cannot start a
    // character, such as a stray 0x80.
    const int extra = b < 0x80             ? 0
                      : (b & 0xE0) == 0xC0 ? 1
                      : (b & 0xF0) == 0xE0 ? 2
                      : (b & 0xF8) == 0xF0 ? 3
                                           : -1;
    // at + extra is the index of the character's last byte, so a sequence cut off by the end of
    // the text is refused before anything past it is read. ASCII leaves here too, as itself.
    if (extra <= 0 || at + static_cast<size_t>(extra) >= text.size()) {
        *length = 1;
        return b;
    }
    // The mask drops the length mark: 0x1F, 0x0F or 0x07 for one, two or three continuation bytes.
    // E2 82 AC starts with 2, then grows to 0x82 and 0x20AC.
    char32_t cp = b & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        const auto c = static_cast<unsigned char>(text[at + static_cast<size_t>(i)]);
        if ((c & 0xC0) != 0x80) {
            *length = 1;
            // Length 1 makes the caller go on at the very next byte, so a character starting
            // inside the broken sequence is still read.
            return b;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    *length = static_cast<size_t>(extra) + 1;
    return cp;
}

}  // namespace

std::string UiClipboardTextOut(std::string_view bytes) {
    std::string utf8;
    utf8.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        // Only a CR directly before an LF is dropped; a lone CR goes out as it is.
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        const char32_t glyph = UiGlyph(UI_CHARSET_DEFAULT, c);
        // The five codes the display shows as one empty box go out as themselves (C1 codes), so
        // that they come back.
        if (TextControl(c))
            utf8.push_back(static_cast<char>(c));
        else
            UiAppendUtf8(glyph == kNoGlyph ? char32_t{c} : glyph, &utf8);
    }
    return utf8;
}

// Each pass takes at least one byte, so the loop ends on malformed input too. A stray byte 0xE9 is
// read as U+00E9 and so stays 0xE9.
std::string UiClipboardTextIn(std::string_view utf8) {
    std::string text;
    text.reserve(utf8.size());
    for (size_t at = 0; at < utf8.size();) {
        size_t length = 1;
        const char32_t cp = Utf8Next(utf8, at, &length);
        at += length;
        if (TextControl(cp)) {
            // Looks at the text already written, so a CR LF in the input is not given a second CR:
            // "a\nb" and "a\r\nb" both give "a\r\nb".
            if (cp == '\n' && (text.empty() || text.back() != '\r')) text.push_back('\r');
            text.push_back(static_cast<char>(cp));
            continue;
        }
        int b = UiByteFromCodePoint(UI_CHARSET_DEFAULT, cp);
        // The other half of what UiClipboardTextOut does for the empty-box codes: byte 0x81 goes
        // out as U+0081, has no match in the search, and becomes 0x81 again here.
        if (b < 0 && cp >= 0x80 && cp < 0xA0) b = static_cast<int>(cp);  // a C1 code as itself
        text.push_back(b < 0 ? '?' : static_cast<char>(b));
    }
    return text;
}
