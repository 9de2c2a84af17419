/*
 * Checks and stores colour pairs and palette entries in the session's edit state. A text goes
 * through ColorSelectorParse, which reads two numbers and settles equal colours, and then through
 * ColorSelectorSet, which checks the ranges and stores the pair. Reading with a bad index gives a
 * default value, not an error.
 */
#include "core/session/color_selectors.h"

#include "core/session/msg.h"
#include "core/session/session.h"

namespace {

// Indexed by element number, so the order must follow the element codes.
const char* const kElementNames[CLR_ELEMENT_COUNT] = {
    "EDIT TEXT",    "BROWSE TEXT", "SELECT TEXT", "FOUND TEXT",   "LINE NUMBER", "LINE COMMAND",
    "LINE LABEL",   "CURSOR LINE", "INSERT LINE", "TOF/BOF LINE", "BNDS LINE",   "COLS LINE",
    "EXCLUDE LINE", "FIELD LINE",  "HEX LINE",    "MASK LINE",    "NOTE LINE",   "RULER LINE",
    "TABS LINE",    "DIR ENTRY",   "FILE ENTRY",  "SELECT ENTRY"};

// A decimal number from text[*pos] on, leading blanks skipped; false when there is none.
bool ReadInt(std::string_view text, size_t* pos, int* value) {
    while (*pos < text.size() && text[*pos] == ' ') ++*pos;
    size_t start = *pos;
    // The cap in the loop keeps v below a million. Digits beyond it stay unread: in "1234567,3"
    // the 7 is met where the comma is expected, and the text is refused.
    long v = 0;
    while (*pos < text.size() && text[*pos] >= '0' && text[*pos] <= '9' && v < 100000)
        v = v * 10 + (text[(*pos)++] - '0');
    *value = static_cast<int>(v);
    return *pos > start;
}

}  // namespace

int ColorSelectorSet(Session* session, int element, int fg, int bg) {
    if (element < 0 || element >= CLR_ELEMENT_COUNT) return -1;
    const char* name = kElementNames[element];
    if (fg > 15 || fg < 0) {
        ShowMsg(session, "", "'%s' foreground color must be between 0 and 15.", name);
        return -1;
    }
    if (bg > 15 || bg < 0) {
        ShowMsg(session, "", "'%s' background color must be between 0 and 15.", name);
        return -1;
    }
    if (fg == bg) {
        ShowMsg(session, "", "'%s' foreground color must be different than background color.",
                name);
        return -1;
    }
    session->edit.selectors[static_cast<size_t>(element)] = ColorPair{fg, bg};
    return 0;
}

void ColorSelectorGet(const Session* session, int element, int* fg, int* bg) {
    ColorPair p = element >= 0 && element < CLR_ELEMENT_COUNT
                      ? session->edit.selectors[static_cast<size_t>(element)]
                      : ColorPair{};
    *fg = p.fg;
    *bg = p.bg;
}

int ColorSelectorParse(Session* session, int element, std::string_view text) {
    size_t pos = 0;
    int fg = 0, bg = 0;
    if (!ReadInt(text, &pos, &fg)) return -1;
    while (pos < text.size() && text[pos] == ' ') ++pos;
    if (pos >= text.size() || text[pos] != ',') return -1;
    ++pos;
    // Whatever follows the second number is ignored, so "3,7x" stores 3,7.
    if (!ReadInt(text, &pos, &bg)) return -1;
    // Handled before ColorSelectorSet, which would refuse equal colours. "20,20" therefore stores
    // 0,3 and returns 0 for a valid element.
    if (fg == bg) {
        ShowMsg(session, "",
                "For color selector %d, FG = %d, BG = %d\n\nNot allowed to set 'Foreground' color "
                "equal to 'Background' color.\n\nDefault color set:  FG = 0(Black), BG = 3(White)",
                element, fg, bg);
        fg = 0;
        bg = 3;
    }
    return ColorSelectorSet(session, element, fg, bg);
}

uint32_t SessionGetPaletteColor(const Session* session, int index) {
    return index >= 0 && index < 16 ? session->edit.palette[static_cast<size_t>(index)] : 0;
}

void SessionSetPaletteColor(Session* session, int index, uint32_t color) {
    if (index >= 0 && index < 16) session->edit.palette[static_cast<size_t>(index)] = color;
}

// Swaps the outer bytes, keeps green in place and drops bits 24-31: 0x00332211 becomes 0x112233.
uint32_t PaletteRgbFromColorRef(uint32_t colorRef) {
    return (colorRef & 0xFFu) << 16 | (colorRef & 0xFF00u) | (colorRef >> 16 & 0xFFu);
}
