/*
 * Turns the raw bytes of a terminal into key, character, mouse and paste messages. TermKeysFeed
 * appends them to pending and calls ParseOne repeatedly, which passes escape sequences to ParseCsi
 * or ParseSs3 and other bytes to the Emit functions that push onto out. An event cut short uses 0
 * bytes and waits in pending for the next feed. A lone Escape looks like such a start, so the
 * caller uses TermKeysPending and TermKeysFlush to settle it after a pause. The parser also
 * carries the paste in progress and the last press, for counting clicks.
 */
#include "platform/ui/term/logic/termkeys.h"

#include <cctype>
#include <cstdlib>

namespace {

enum class Step { Done, NeedMore };

// The character is meaningful with UIK_CHAR; the named keys leave it at 0.
UiMsg KeyMsg(int code, int mods, unsigned char ch = 0) {
    UiMsg m;
    m.code = UI_KEY;
    m.key.code = code;
    m.key.mods = mods;
    m.key.ch = ch;
    return m;
}

UiMsg CharMsg(unsigned char ch) {
    UiMsg m;
    m.code = UI_CHAR;
    m.key.ch = ch;
    return m;
}

// xterm's modifier parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl, 8 Super).
int ModsFromParam(int param) {
    // Covers a missing parameter, read as 0, as well as 1, which means no modifier. A parameter of
    // 6 is 1 + 5 and gives Shift and Ctrl; the Super bit is dropped.
    if (param < 2) return 0;
    int bits = param - 1;
    int mods = 0;
    if (bits & 1) mods |= UIM_SHIFT;
    if (bits & 2) mods |= UIM_ALT;
    if (bits & 4) mods |= UIM_CTRL;
    return mods;
}

// A printable key with modifiers: with Ctrl or Alt a UIK_CHAR (letters lower-case with Shift
// in the modifiers), else the typed byte.
void EmitPrintable(const TermKeyParser* p, char32_t cp, int mods, std::vector<UiMsg>* out) {
    int byte = TermByteFromCodePoint(p->charset, cp);
    // A character the display set cannot show is dropped without a message.
    if (byte < 0) return;
    unsigned char b = static_cast<unsigned char>(byte);
    if (mods & (UIM_CTRL | UIM_ALT)) {
        // Shortcuts therefore compare against one form: Alt with "A" arrives as "a" with Alt and
        // Shift.
        if (b < 0x80 && std::isupper(b)) {
            b = static_cast<unsigned char>(std::tolower(b));
            mods |= UIM_SHIFT;
        }
        out->push_back(KeyMsg(UIK_CHAR, mods, b));
        return;
    }
    out->push_back(CharMsg(b));
}

// A key number of the kitty protocol or of modifyOtherKeys, with its modifiers.
void EmitKeyNumber(const TermKeyParser* p, long code, int mods, std::vector<UiMsg>* out) {
    switch (code) {
        case 13:
            out->push_back(KeyMsg(UIK_ENTER, mods));
            return;
        case 9:
            // Back-Tab already says Shift, so the bit is taken out of the modifiers. The 'Z'
            // sequence in ParseCsi is treated alike, and both ways of sending the key give the
            // same message.
            out->push_back((mods & UIM_SHIFT) ? KeyMsg(UIK_BACKTAB, mods & ~UIM_SHIFT)
                                              : KeyMsg(UIK_TAB, mods));
            return;
        case 127:
        case 8:
            out->push_back(KeyMsg(UIK_BACKSPACE, mods));
            return;
        case 27:
            out->push_back(KeyMsg(UIK_ESCAPE, mods));
            return;
        case 57414:
            out->push_back(KeyMsg(UIK_ENTER, mods));
            return;  // keypad Enter
        case 57417:
            out->push_back(KeyMsg(UIK_LEFT, mods));
            return;
        case 57418:
            out->push_back(KeyMsg(UIK_RIGHT, mods));
            return;
        case 57419:
            out->push_back(KeyMsg(UIK_UP, mods));
            return;
        case 57420:
            out->push_back(KeyMsg(UIK_DOWN, mods));
            return;
        case 57421:
            out->push_back(KeyMsg(UIK_PAGEUP, mods));
            return;
        case 57422:
            out->push_back(KeyMsg(UIK_PAGEDOWN, mods));
            return;
        case 57423:
            out->push_back(KeyMsg(UIK_HOME, mods));
            return;
        case 57424:
            out->push_back(KeyMsg(UIK_END, mods));
            return;
        case 57425:
            out->push_back(KeyMsg(UIK_INSERT, mods));
            return;
        case 57426:
            out->push_back(KeyMsg(UIK_DELETE, mods));
            return;
    }
    // The number is an index into the string: 57411 - 57399 = 12 picks '*'. Shift is removed
    // because the character is already the final one.
    if (code >= 57399 && code <= 57415) {  // keypad digits and operators type their character
        static const char kKeypad[] = "0123456789./*-+\r=";
        char c = kKeypad[code - 57399];
        if (c == '\r')
            out->push_back(KeyMsg(UIK_ENTER, mods));
        else
            EmitPrintable(p, static_cast<char32_t>(c), mods & ~UIM_SHIFT, out);
        return;
    }
    // 57344 is 0xE000, where Unicode's private-use area begins.
    if (code >= 32 && code < 57344) EmitPrintable(p, static_cast<char32_t>(code), mods, out);
    // Other private-use numbers are lone modifier keys and media keys: nothing to do.
}

// A control byte, or a printable byte, as the key it is; Alt added by the caller.
void EmitByteKey(unsigned char c, int extraMods, std::vector<UiMsg>* out) {
    switch (c) {
        case 0x0D:
            out->push_back(KeyMsg(UIK_ENTER, extraMods));
            return;
        case 0x0A:
            out->push_back(KeyMsg(UIK_ENTER, extraMods | UIM_CTRL));
            return;  // Ctrl+Enter
        case 0x09:
            out->push_back(KeyMsg(UIK_TAB, extraMods));
            return;
        case 0x7F:
            out->push_back(KeyMsg(UIK_BACKSPACE, extraMods));
            return;
        case 0x08:
            out->push_back(KeyMsg(UIK_BACKSPACE, extraMods | UIM_CTRL));
            return;
        case 0x1B:
            out->push_back(KeyMsg(UIK_ESCAPE, extraMods));
            return;
        case 0x00:
            out->push_back(KeyMsg(UIK_CHAR, extraMods | UIM_CTRL, ' '));
            return;
    }
    // Control bytes 1 to 26 are the letters in order: 0x03 gives 'a' + 2, so Ctrl+C.
    if (c < 0x1B) {
        out->push_back(
            KeyMsg(UIK_CHAR, extraMods | UIM_CTRL, static_cast<unsigned char>('a' + c - 1)));
        return;
    }
    if (c < 0x20) {
        static const char kCtrl[] = "\\]^_";
        out->push_back(
            KeyMsg(UIK_CHAR, extraMods | UIM_CTRL, static_cast<unsigned char>(kCtrl[c - 0x1C])));
        return;
    }
    if (extraMods) {
        int mods = extraMods;
        if (std::isupper(c)) {
            c = static_cast<unsigned char>(std::tolower(c));
            mods |= UIM_SHIFT;
        }
        out->push_back(KeyMsg(UIK_CHAR, mods, c));
        return;
    }
    out->push_back(CharMsg(c));
}

// Length of a UTF-8 sequence from its lead byte; 0 for a byte that starts none.
int Utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

// Needs a whole sequence of 2 to 4 bytes, with the length taken from the view. The lead byte gives
// its low bits and each further byte adds six: C3 A9 is 3 * 64 + 0x29 = 0xE9.
char32_t Utf8Decode(std::string_view s) {
    unsigned char lead = static_cast<unsigned char>(s[0]);
    int n = static_cast<int>(s.size());
    char32_t cp = n == 2 ? (lead & 0x1F) : n == 3 ? (lead & 0x0F) : (lead & 0x07);
    for (int i = 1; i < n; ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    return cp;
}

// Splits "a;b:c;d" into numbers by ';' (only the first ':' part of each counts).
std::vector<long> Params(std::string_view text) {
    std::vector<long> out;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(';', start);
        std::string_view part = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        part = part.substr(0, part.find(':'));
        // An empty part counts as 0, and even an empty text gives one number, so callers may read
        // the first element unchecked. "1;5:1" gives 1 and 5.
        out.push_back(part.empty() ? 0 : std::strtol(std::string(part).c_str(), nullptr, 10));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return out;
}

void EmitMouse(TermKeyParser* p, long b, long x, long y, bool release, long long nowMs,
               std::vector<UiMsg>* out) {
    // The button number packs several things: the low two bits are the button, 4, 8 and 16 the
    // modifiers, 32 marks movement and 64 the wheel. For example, 20 is the left button with Shift
    // and Ctrl.
    int mods = 0;
    if (b & 4) mods |= UIM_SHIFT;
    if (b & 8) mods |= UIM_ALT;
    if (b & 16) mods |= UIM_CTRL;
    // The terminal counts cells from 1, the messages from 0.
    int cx = static_cast<int>(x) - 1, cy = static_cast<int>(y) - 1;
    if (b & 64) {
        if ((b & 3) > 1 || release) return;  // horizontal wheel
        // The wheel is sent as a key, not as UI_MOUSE, but still carries the cell it was turned
        // over.
        UiMsg m = KeyMsg((b & 1) ? UIK_WHEELDOWN : UIK_WHEELUP, mods);
        m.x = cx;
        m.y = cy;
        out->push_back(m);
        return;
    }
    // Gives 1 to 3 for a real button; 4 stands for none.
    int button = static_cast<int>(b & 3) + 1;
    UiMsg m;
    m.code = UI_MOUSE;
    m.x = cx;
    m.y = cy;
    m.key.mods = mods;
    if (b & 32) {
        if (button == 4) return;  // a move with no button held
        m.id = button;
        // The code tells mouse messages apart: -1 is a drag, 0 a release, and 1 to 3 a press with
        // its click count.
        m.key.code = -1;
    } else if (release || button == 4) {
        // The old report does not say which button was let go, so the last one pressed is assumed.
        m.id = button == 4 ? p->lastButton : button;
        m.key.code = 0;
    } else {
        // A press continues the count only with the same button on the same cell and soon enough
        // after the previous press. The count stops at 3, so a fourth quick press starts again at
        // 1.
        bool again = button == p->lastButton && cx == p->lastX && cy == p->lastY &&
                     nowMs - p->lastPressMs <= kTermDoubleClickMs && p->clicks < 3;
        p->clicks = again ? p->clicks + 1 : 1;
        p->lastButton = button;
        p->lastX = cx;
        p->lastY = cy;
        p->lastPressMs = nowMs;
        m.id = button;
        m.key.code = p->clicks;
    }
    out->push_back(m);
}

int TildeKey(long n) {
    // Home and End have two numbers each because terminals differ. The function key numbers have
    // gaps at 16 and 22, so they cannot be computed from an offset.
    switch (n) {
        case 1:
        case 7:
            return UIK_HOME;
        case 2:
            return UIK_INSERT;
        case 3:
            return UIK_DELETE;
        case 4:
        case 8:
            return UIK_END;
        case 5:
            return UIK_PAGEUP;
        case 6:
            return UIK_PAGEDOWN;
        case 11:
            return UIK_F1;
        case 12:
            return UIK_F2;
        case 13:
            return UIK_F3;
        case 14:
            return UIK_F4;
        case 15:
            return UIK_F5;
        case 17:
            return UIK_F6;
        case 18:
            return UIK_F7;
        case 19:
            return UIK_F8;
        case 20:
            return UIK_F9;
        case 21:
            return UIK_F10;
        case 23:
            return UIK_F11;
        case 24:
            return UIK_F12;
    }
    return UIK_NONE;
}

// rxvt's shifted function keys F3-F10 (F13-F20).
int ShiftedTildeKey(long n) {
    switch (n) {
        case 25:
            return UIK_F3;
        case 26:
            return UIK_F4;
        case 28:
            return UIK_F5;
        case 29:
            return UIK_F6;
        case 31:
            return UIK_F7;
        case 32:
            return UIK_F8;
        case 33:
            return UIK_F9;
        case 34:
            return UIK_F10;
    }
    return UIK_NONE;
}

void ParseCsi(TermKeyParser* p, std::string_view params, char final, long long nowMs,
              std::vector<UiMsg>* out) {
    char lead = params.empty() ? 0 : params[0];
    // The newer mouse report has the same form for press and release; the final letter tells them
    // apart, 'm' being the release. "<0;10;5M" is a left press at column 9, row 4.
    if (lead == '<' && (final == 'M' || final == 'm')) {
        std::vector<long> v = Params(params.substr(1));
        if (v.size() >= 3) EmitMouse(p, v[0], v[1], v[2], final == 'm', nowMs, out);
        return;
    }
    // Answers to queries change the parser's state and produce no message.
    if (lead == '?') {
        if (final == 'u') p->kittyFlags = static_cast<int>(Params(params.substr(1))[0]);
        if (final == 'c') p->deviceAttributes = true;
        return;
    }
    if (lead == '>' || lead == '=') return;  // other replies
    std::vector<long> v = Params(params);
    long first = v[0];
    // The second parameter holds the modifiers, so "1;5A" is Ctrl+Up; without one there are none.
    int mods = v.size() >= 2 ? ModsFromParam(static_cast<int>(v[1])) : 0;
    switch (final) {
        case 'A':
            out->push_back(KeyMsg(UIK_UP, mods));
            return;
        case 'B':
            out->push_back(KeyMsg(UIK_DOWN, mods));
            return;
        case 'C':
            out->push_back(KeyMsg(UIK_RIGHT, mods));
            return;
        case 'D':
            out->push_back(KeyMsg(UIK_LEFT, mods));
            return;
        case 'H':
            out->push_back(KeyMsg(UIK_HOME, mods));
            return;
        case 'F':
            out->push_back(KeyMsg(UIK_END, mods));
            return;
        case 'P':
            out->push_back(KeyMsg(UIK_F1, mods));
            return;
        case 'Q':
            out->push_back(KeyMsg(UIK_F2, mods));
            return;
        case 'R':
            out->push_back(KeyMsg(UIK_F3, mods));
            return;
        case 'S':
            out->push_back(KeyMsg(UIK_F4, mods));
            return;
        case 'Z':
            out->push_back(KeyMsg(UIK_BACKTAB, mods & ~UIM_SHIFT));
            return;
        case 'u':
            EmitKeyNumber(p, first, mods, out);
            return;
        case '~':
        case '$':
        case '^':
        case '@': {
            // From here on TermKeysFeed collects bytes itself and does not call ParseOne until the
            // end marker arrives, so pasted escape bytes are not taken for keys.
            if (final == '~' && first == 200) {
                p->inPaste = true;
                p->paste.clear();
                return;
            }
            if (final == '~' && first == 27 && v.size() >= 3) {  // modifyOtherKeys
                // The key number comes third here: "27;5;13~" is Ctrl+Enter.
                EmitKeyNumber(p, v[2], mods, out);
                return;
            }
            if (final == '$') mods |= UIM_SHIFT;
            // rxvt tells of Ctrl by the final character instead of a parameter: "5^" is
            // Ctrl+PageUp, and '@' adds Shift as well.
            if (final == '^') mods |= UIM_CTRL;
            if (final == '@') mods |= UIM_CTRL | UIM_SHIFT;
            int code = TildeKey(first);
            // Tried second, for numbers the plain table lacks: "25~" becomes F3 with Shift.
            if (code == UIK_NONE) {
                code = ShiftedTildeKey(first);
                if (code != UIK_NONE) mods |= UIM_SHIFT;
            }
            if (code != UIK_NONE) out->push_back(KeyMsg(code, mods));
            return;
        }
    }
    // Focus reports, cursor reports and anything else: nothing to do.
}

// This form has no parameters, so the keys come without modifiers. Any other letter is consumed
// and gives nothing.
void ParseSs3(char c, std::vector<UiMsg>* out) {
    switch (c) {
        case 'A':
            out->push_back(KeyMsg(UIK_UP, 0));
            return;
        case 'B':
            out->push_back(KeyMsg(UIK_DOWN, 0));
            return;
        case 'C':
            out->push_back(KeyMsg(UIK_RIGHT, 0));
            return;
        case 'D':
            out->push_back(KeyMsg(UIK_LEFT, 0));
            return;
        case 'H':
            out->push_back(KeyMsg(UIK_HOME, 0));
            return;
        case 'F':
            out->push_back(KeyMsg(UIK_END, 0));
            return;
        case 'P':
            out->push_back(KeyMsg(UIK_F1, 0));
            return;
        case 'Q':
            out->push_back(KeyMsg(UIK_F2, 0));
            return;
        case 'R':
            out->push_back(KeyMsg(UIK_F3, 0));
            return;
        case 'S':
            out->push_back(KeyMsg(UIK_F4, 0));
            return;
        case 'M':
            out->push_back(KeyMsg(UIK_ENTER, 0));
            return;
    }
}

// The pasted bytes as the editor takes them: display-set bytes, line ends as LF.
std::string PasteText(const TermKeyParser* p, std::string_view raw) {
    std::string out;
    for (size_t i = 0; i < raw.size();) {
        unsigned char c = static_cast<unsigned char>(raw[i]);
        // CR LF and a lone CR both become one LF: "a\r\nb\rc" gives three lines.
        if (c == '\r') {
            out += '\n';
            i += (i + 1 < raw.size() && raw[i + 1] == '\n') ? 2 : 1;
            continue;
        }
        int n = p->utf8 ? Utf8Length(c) : 1;
        // A stray or cut-off byte is left out and reading goes on with the next one.
        if (n == 0 || i + static_cast<size_t>(n) > raw.size()) {
            ++i;
            continue;
        }
        if (n == 1) {
            out += static_cast<char>(c);
        } else {
            int b = TermByteFromCodePoint(p->charset,
                                          Utf8Decode(raw.substr(i, static_cast<size_t>(n))));
            // Unlike a typed character, a pasted one the set lacks leaves a '?' in its place.
            out += b >= 0 ? static_cast<char>(b) : '?';
        }
        i += static_cast<size_t>(n);
    }
    return out;
}

// Parses one event at the start of s; returns the bytes used, or 0 when s is cut short.
size_t ParseOne(TermKeyParser* p, std::string_view s, long long nowMs, std::vector<UiMsg>* out) {
    unsigned char c = static_cast<unsigned char>(s[0]);
    if (c != 0x1B) {
        // Outside UTF-8 a high byte is already in the display set and is passed on as typed.
        if (c < 0x80 || !p->utf8) {
            if (c >= 0x80)
                out->push_back(CharMsg(c));
            else
                EmitByteKey(c, 0, out);
            return 1;
        }
        int n = Utf8Length(c);
        // The byte is used up without a message; returning 0 would make the parser wait on it for
        // good.
        if (n == 0) return 1;  // a stray continuation byte
        if (s.size() < static_cast<size_t>(n)) return 0;
        EmitPrintable(p, Utf8Decode(s.substr(0, static_cast<size_t>(n))), 0, out);
        return static_cast<size_t>(n);
    }
    // An Escape on its own may be the key or the start of a sequence that has not fully arrived,
    // so the decision is left to more bytes or to TermKeysFlush.
    if (s.size() < 2) return 0;
    char next = s[1];
    if (next == '[') {
        // Parameters 0x30-0x3F, intermediates 0x20-0x2F, then the final byte.
        size_t i = 2;
        while (i < s.size() && static_cast<unsigned char>(s[i]) >= 0x20 &&
               static_cast<unsigned char>(s[i]) <= 0x3F)
            ++i;
        // An unfinished sequence normally waits for more. Past 64 bytes its two opening bytes are
        // dropped instead and the rest is read as ordinary input, so endless parameters cannot
        // block the keyboard.
        if (i >= s.size()) return s.size() > 64 ? 2 : 0;
        char final = s[i];
        if (static_cast<unsigned char>(final) < 0x40 || static_cast<unsigned char>(final) > 0x7E)
            return 2;
        std::string_view params = s.substr(2, i - 2);
        // The three bytes are taken by count, since they lie outside the parameters; each has 32
        // added to it. The newer report also ends in 'M' but has parameters, so it goes on to
        // ParseCsi.
        if (final == 'M' && params.empty()) {  // the old mouse report: three more bytes
            if (s.size() < i + 4) return 0;
            long b = static_cast<unsigned char>(s[i + 1]) - 32;
            long x = static_cast<unsigned char>(s[i + 2]) - 32;
            long y = static_cast<unsigned char>(s[i + 3]) - 32;
            // Button bits 3 mean a release here, except with the wheel bit set.
            EmitMouse(p, b, x, y, (b & 3) == 3 && !(b & 64), nowMs, out);
            return i + 4;
        }
        ParseCsi(p, params, final, nowMs, out);
        return i + 1;
    }
    if (next == 'O') {
        if (s.size() < 3) return 0;
        ParseSs3(s[2], out);
        return 3;
    }
    // One byte is used, so the second Escape can still begin a sequence of its own.
    if (next == 0x1B) {
        out->push_back(KeyMsg(UIK_ESCAPE, 0));
        return 1;
    }
    // Alt + key.
    unsigned char k = static_cast<unsigned char>(next);
    if (k >= 0x80 && p->utf8) {
        int n = Utf8Length(k);
        // Drops the Escape together with the byte that starts no character.
        if (n == 0) return 2;
        if (s.size() < static_cast<size_t>(n) + 1) return 0;
        EmitPrintable(p, Utf8Decode(s.substr(1, static_cast<size_t>(n))), UIM_ALT, out);
        return static_cast<size_t>(n) + 1;
    }
    EmitByteKey(k, UIM_ALT, out);
    return 2;
}

}  // namespace

void TermKeysFeed(TermKeyParser* p, std::string_view bytes, long long nowMs,
                  std::vector<UiMsg>* out) {
    p->pending.append(bytes);
    // The view stays valid through the loop because pending is not changed until the erase at the
    // end.
    std::string_view s = p->pending;
    size_t used = 0;
    while (used < s.size()) {
        std::string_view rest = s.substr(used);
        if (p->inPaste) {
            static constexpr std::string_view kEnd = "\x1b[201~";
            size_t end = rest.find(kEnd);
            // Without the end marker, the last 6 bytes are held back because they may be its
            // beginning. Of 10 waiting bytes, 4 are moved to the paste and 6 stay for the next
            // feed.
            size_t take = end == std::string_view::npos
                              ? (rest.size() > kEnd.size() ? rest.size() - kEnd.size() : 0)
                              : end;
            // Bytes above the limit are still consumed but not kept, so an oversized paste arrives
            // shortened and does not spill over as typed keys.
            if (p->paste.size() < kTermPasteMax)
                p->paste.append(rest.substr(0, std::min(take, kTermPasteMax - p->paste.size())));
            used += take;
            if (end == std::string_view::npos) break;
            used += kEnd.size();
            p->inPaste = false;
            UiMsg m = KeyMsg(UIK_PASTE, 0);
            // Converted once the paste is whole, so a character or CR LF split between two feeds
            // is not broken.
            m.text = PasteText(p, p->paste);
            p->paste.clear();
            out->push_back(std::move(m));
            continue;
        }
        size_t n = ParseOne(p, rest, nowMs, out);
        if (n == 0) break;
        used += n;
    }
    p->pending.erase(0, used);
}

bool TermKeysPending(const TermKeyParser* p) {
    // False during a paste, where a pause means that more text is coming and not that a key is
    // complete.
    return !p->pending.empty() && !p->inPaste;
}

void TermKeysFlush(TermKeyParser* p, long long, std::vector<UiMsg>* out) {
    if (p->inPaste) return;
    // What is left is an event that never got its remaining bytes. A lone Escape is the key
    // itself, and Escape with '[' or 'O' is Alt with that key, the capital sent as 'o' with Shift.
    // Other remains are dropped.
    const std::string& s = p->pending;
    if (s == "\x1b")
        out->push_back(KeyMsg(UIK_ESCAPE, 0));
    else if (s == "\x1b[" || s == "\x1bO")
        out->push_back(KeyMsg(UIK_CHAR, UIM_ALT | (s[1] == 'O' ? UIM_SHIFT : 0),
                              static_cast<unsigned char>(s[1] == 'O' ? 'o' : '[')));
    p->pending.clear();
}

bool TermKeyIsSuspend(const UiMsg& msg) {
    // The modifiers must be exactly Ctrl, so Ctrl+Shift+Z does not match. The raw byte 0x1A
    // reaches this form through EmitByteKey as 'a' + 25.
    return msg.code == UI_KEY && msg.key.code == UIK_CHAR && msg.key.ch == 'z' &&
           msg.key.mods == UIM_CTRL;
}
