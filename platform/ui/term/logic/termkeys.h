// Terminal input to UI messages: keys (xterm function keys with modifiers, Alt as ESC + key,
// Ctrl letters, the kitty keyboard protocol and modifyOtherKeys), bracketed paste, SGR mouse.
//
// Messages made here (window left 0 for the backend to fill):
// - UI_CHAR: a typed byte in key.ch (UTF-8 input mapped to the display character set).
// - UI_KEY: key.code a UiKeyCode and key.mods; UIK_CHAR for a printable or letter key with Ctrl or
//   Alt (letters lower-case, Shift in mods); UIK_PASTE with the pasted bytes in text (line ends
//   as LF); UIK_WHEELUP / UIK_WHEELDOWN with the cell in x, y.
// - UI_MOUSE: x, y the 0-based cell; id the button (1 left, 2 middle, 3 right); key.code the click
//   count (1, 2, 3) on a press, 0 on a release, -1 for a move with the button held; key.mods.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/term/logic/termcharset.h"
#include "platform/ui/ui.h"

inline constexpr size_t kTermPasteMax = 4 << 20;  // bytes of one paste kept; the rest is dropped
inline constexpr long long kTermDoubleClickMs = 400;

struct TermKeyParser {
    TermCharset charset = TERM_CS_ISO8859_1;
    bool utf8 = true;     // the terminal sends UTF-8 (else bytes of the locale's own set)
    std::string pending;  // bytes of a sequence not yet complete
    bool inPaste = false;
    std::string paste;
    // Replies to the start-up queries.
    int kittyFlags = -1;  // the kitty keyboard protocol's flags, -1 when it did not answer
    bool deviceAttributes = false;  // the primary device attributes reply came
    // Double clicks: the last press.
    int lastButton = 0, lastX = -1, lastY = -1, clicks = 0;
    long long lastPressMs = 0;
};

// Parses bytes from the terminal; a sequence cut short stays pending for the next call.
void TermKeysFeed(TermKeyParser* p, std::string_view bytes, long long nowMs,
                  std::vector<UiMsg>* out);
// True while pending bytes may still start a longer sequence (a lone ESC waits for more).
bool TermKeysPending(const TermKeyParser* p);
// After a pause: a lone ESC is the Escape key, ESC and '[' or 'O' Alt with that key; any other
// unfinished sequence is dropped.
void TermKeysFlush(TermKeyParser* p, long long nowMs, std::vector<UiMsg>* out);
// True for the Ctrl+Z key, which suspends the program.
bool TermKeyIsSuspend(const UiMsg& msg);
