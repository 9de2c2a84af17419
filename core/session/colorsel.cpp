/*
 * Keeps the colour pairs in the options state that OptionsStateGet returns. Parsing is lenient: a
 * missing number becomes 0, and the pair then goes to ColorSelectorSet, whose checks decide
 * whether it is stored. A refused pair leaves the earlier colours in place.
 */
#include "core/session/colorsel.h"

#include <cctype>

#include "core/session/msg.h"
#include "core/session/optstate.h"

namespace {

constexpr const char* kElementNames[kColorSelectorCount] = {
    "EDIT TEXT",    "BROWSE TEXT", "SELECT TEXT", "FOUND TEXT",   "LINE NUMBER", "LINE COMMAND",
    "LINE LABEL",   "CURSOR LINE", "INSERT LINE", "TOF/BOF LINE", "BNDS LINE",   "COLS LINE",
    "EXCLUDE LINE", "FIELD LINE",  "HEX LINE",    "MASK LINE",    "NOTE LINE",   "RULER LINE",
    "TABS LINE",    "DIR ENTRY",   "FILE ENTRY",  "SELECT ENTRY",
};

// A decimal number at the front of text (after blanks), 0 when there is none; text moves past it.
// Capped so that no digit string can overflow.
int TakeNumber(std::string_view* text) {
    while (!text->empty() && text->front() == ' ') text->remove_prefix(1);
    // The sign is read so that -3 arrives as a negative number and is refused by the range check,
    // where otherwise it would pass as 0.
    bool negative = !text->empty() && text->front() == '-';
    if (negative) text->remove_prefix(1);
    long n = 0;
    // Digits are consumed even after the value stops growing: "1234567" gives 123456, and the text
    // then starts after the 7.
    while (!text->empty() && std::isdigit(static_cast<unsigned char>(text->front()))) {
        if (n < 100000) n = n * 10 + (text->front() - '0');
        text->remove_prefix(1);
    }
    return static_cast<int>(negative ? -n : n);
}

}  // namespace

int ColorSelectorGet(Session* s, int element, int* fg, int* bg) {
    // On -1 the two outputs keep their old values.
    if (element < 0 || element >= kColorSelectorCount) return -1;
    const ColorPair& p = OptionsStateGet(s).colorSelectors[static_cast<size_t>(element)];
    *fg = p.fg;
    *bg = p.bg;
    return 0;
}

int ColorSelectorSet(Session* s, int element, int fg, int bg) {
    if (element < 0 || element >= kColorSelectorCount) return -1;
    const char* name = kElementNames[element];
    if (fg < 0 || fg > 15) {
        ShowMsg(s, "", "'%s' foreground color must be between 0 and 15.", name);
        return -1;
    }
    if (bg < 0 || bg > 15) {
        ShowMsg(s, "", "'%s' background color must be between 0 and 15.", name);
        return -1;
    }
    if (fg == bg) {
        ShowMsg(s, "", "'%s' foreground color must be different than background color.", name);
        return -1;
    }
    OptionsStateGet(s).colorSelectors[static_cast<size_t>(element)] = ColorPair{fg, bg};
    return 0;
}

void ColorSelectorParse(Session* s, int element, std::string_view text) {
    int fg = TakeNumber(&text);
    // Anything between the first number and the comma is skipped: "4 x,7" gives 4,7. Without a
    // comma the background is 0, so "7" gives 7,0, and an empty text gives 0,0, which counts as
    // equal.
    size_t comma = text.find(',');
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    int bg = TakeNumber(&text);
    if (fg != bg) {
        ColorSelectorSet(s, element, fg, bg);
        return;
    }
    ColorSelectorSet(s, element, 0, 3);
    ShowMsg(s, "",
            "For color selector %d, FG = %d, BG = %d\n\n"
            "Not allowed to set 'Foreground' color equal to 'Background' color.\n\n"
            "Default color set:  FG = 0(Black), BG = 3(White)",
            element, fg, bg);
}
