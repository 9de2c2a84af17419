/*
 * Turns the bytes of one line into colour bytes, either by fixed column ranges or by a
 * left-to-right scan that splits the text into delimiters, spans, literals, one-character words
 * and longer tokens. Each scan step picks its branch from the class of the current byte, looked up
 * in tables that are derived from the definition when they are stale. When case is ignored the
 * scan matches on an upper-cased copy, so the definition's texts and words must be in upper case
 * to match. An open span lives in the caller's state, so lines must come in text order unless the
 * caller sets that state itself.
 */
#include "core/edit/color_line.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/edit/color_def.h"
#include "core/session/msg.h"

namespace {

// Character classes of the token rules, on the matching text.
enum : uint8_t {
    CL_DELIM = 1,    // blank (when it delimits) or a listed delimiter
    CL_QUOTE = 2,    // ' or " while literals are coloured
    CL_ONECHAR = 4,  // a one-character word that is not a letter
    CL_BEGIN = 8,    // first byte of the begin text
    CL_TOEND = 16,   // first byte of the to-end text
    CL_COLEND = 32,  // first byte of the column-to-end text
};

// Setting bit 0x20 maps ASCII upper case onto lower case: 'A' (0x41) is tested as 0x61. Bytes from
// 0x80 up stay above 'z'.
bool IsLetter(unsigned char c) {
    return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
}

void BuildTables(const ColorizationDef& def) {
    ClrTables& t = def.tables;
    // The tables may hold an earlier build and the classes are OR-ed in, so they must start from
    // zero.
    t.cls.fill(0);
    t.oneChar.fill(0);
    t.setMask.fill(0);
    if (def.blankIsDelimiter) t.cls[' '] |= CL_DELIM;
    for (char d : def.delimiters) t.cls[static_cast<unsigned char>(d)] |= CL_DELIM;
    if (def.literals.Set()) {
        t.cls['\''] |= CL_QUOTE;
        t.cls['"'] |= CL_QUOTE;
    }
    if (!def.beginText.empty()) t.cls[static_cast<unsigned char>(def.beginText[0])] |= CL_BEGIN;
    if (!def.toEndText.empty()) t.cls[static_cast<unsigned char>(def.toEndText[0])] |= CL_TOEND;
    if (!def.colToEndText.empty()) {
        t.cls[static_cast<unsigned char>(def.colToEndText[0])] |= CL_COLEND;
    }
    // Letters never form one-character tokens: a one-letter word only matches a whole token.
    for (int k = kClrMaxWordSets - 1; k >= 0; --k) {
        for (int b = 0; b < 256; ++b) {
            const std::vector<ClrWord>& bucket = def.sets[k].buckets[b];
            if (bucket.empty()) continue;
            t.setMask[b] |= static_cast<uint8_t>(1u << k);
            // A bucket is sorted shortest first, so a one-character word can only be at its front.
            // If sets 5 and 2 both hold "+", 5 is stored first and then overwritten by 2.
            if (bucket[0].len == 1 && !IsLetter(static_cast<unsigned char>(b))) {
                t.cls[b] |= CL_ONECHAR;
                t.oneChar[b] = static_cast<uint8_t>(k);  // the lowest set wins: filled last
            }
        }
    }
    t.ready = true;
}

// Texts and words are short: byte loops beat library calls here.
bool SameBytes(const uint8_t* a, const char* b, size_t len) {
    for (size_t i = 0; i < len; ++i) {
        if (a[i] != static_cast<uint8_t>(b[i])) return false;
    }
    return true;
}

// Needs p <= n: the subtraction is unsigned and would wrap to a huge length.
bool MatchAt(const uint8_t* m, size_t n, size_t p, const std::string& text) {
    return n - p >= text.size() && SameBytes(m + p, text.data(), text.size());
}

// Fills out[from, to) with color, eight bytes at a time.
void Fill(uint8_t* out, size_t from, size_t to, uint8_t color) {
    // The multiplication copies the colour into all eight bytes: 0x17 gives 0x1717171717171717,
    // the same in either byte order.
    const uint64_t pattern = 0x0101010101010101ull * color;
    while (from + 8 <= to) {
        std::memcpy(out + from, &pattern, 8);
        from += 8;
    }
    while (from < to) out[from++] = color;
}

// The upper-cased copy of a line for case-insensitive matching: one buffer for the program,
// grown to the longest line seen.
const uint8_t* FoldedCopy(const uint8_t* text, size_t n) {
    static std::vector<uint8_t> buf;
    static const std::array<uint8_t, 256> upper = [] {
        std::array<uint8_t, 256> u{};
        for (int c = 0; c < 256; ++c)
            u[c] = static_cast<uint8_t>(c >= 'a' && c <= 'z' ? c - 32 : c);
        return u;
    }();
    // The returned pointer is good only until the next call, which overwrites the buffer and may
    // move it.
    if (buf.size() < n) buf.resize(std::max(n, buf.size() * 2));
    for (size_t i = 0; i < n; ++i) buf[i] = upper[text[i]];
    return buf.data();
}

uint8_t SetColor(const ColorizationDef& def, int k, uint8_t defaultColor) {
    const ClrColor& c = def.sets[k].color;
    return c.Set() ? c.Byte() : defaultColor;
}

bool IsHexDigit(uint8_t c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

bool IsInteger(const uint8_t* tok, size_t len) {
    // The prefix is dropped only when something follows it: "0x1F" is judged by "1F", while a bare
    // "0x" keeps its x and fails.
    if (len > 2 && tok[0] == '0' && (tok[1] == 'x' || tok[1] == 'X')) {
        tok += 2;
        len -= 2;
    }
    for (size_t i = 0; i < len; ++i) {
        if (!IsHexDigit(tok[i])) return false;
    }
    return len > 0;
}

// The colour of a token: integer, word of a set, or the default.
uint8_t TokenColor(const ColorizationDef& def, const uint8_t* tok, size_t len, uint8_t dflt) {
    // No stored word is longer than this. The check also precedes the integer test, so a run of 32
    // digits gets the default.
    if (len > kClrMaxWordLen) return dflt;
    if (def.integers.Set() && IsInteger(tok, len)) return def.integers.Byte();
    uint8_t mask = def.tables.setMask[tok[0]];
    // Bit k stands for set k: a mask of 0x05 searches sets 0 and 2, then ends when the shifted
    // mask is zero.
    for (int k = 0; mask != 0; ++k, mask >>= 1) {
        if (!(mask & 1)) continue;
        for (const ClrWord& w : def.sets[k].buckets[tok[0]]) {
            if (w.len > len) break;
            // The first set holding the word decides, even one without a colour; later sets are
            // not asked.
            if (w.len == len && SameBytes(tok, w.text, len)) return SetColor(def, k, dflt);
        }
    }
    return dflt;
}

void ColorFields(const ColorizationDef& def, std::span<uint8_t> colors, uint8_t dflt) {
    std::fill(colors.begin(), colors.end(), dflt);
    for (const ClrField& f : def.fields) {
        if (f.to > static_cast<long long>(colors.size())) break;
        if (f.name == "Undefined") continue;
        int from = std::max(f.from, 1);
        if (from > f.to) continue;
        // Columns are inclusive: from 3 to 5 fills indexes 2, 3 and 4.
        std::fill(colors.begin() + (from - 1), colors.begin() + f.to, f.color.Byte());
    }
}

}  // namespace

void ClrLineColorize(Session* s, const ColorizationDef& def, ClrLineState& st, const void* line,
                     std::string_view text, std::span<uint8_t> colors, uint8_t dflt) {
    // The state still holds the span this same line opened last time; kept open, it would also
    // colour the text ahead of the begin text.
    if (line != nullptr && line == st.carryLine) st.inSpan = false;
    if (!def.fields.empty()) {
        ColorFields(def, colors, dflt);
        return;
    }
    const size_t n = std::min(text.size(), colors.size());
    uint8_t* out = colors.data();
    const uint8_t* raw = reinterpret_cast<const uint8_t*>(text.data());
    if (n == 0) return;
    // The span state is left alone here, so a span open before this line goes on after it.
    if (std::memchr(raw, 0, n) != nullptr) {
        Fill(out, 0, n, dflt);
        if (!st.nulWarned) {
            st.nulWarned = true;
            if (s) ShowMsg(s, "LINECLR5", "Lines with x'00' character will not be colorized.");
        }
        return;
    }
    if (!def.tables.ready) BuildTables(def);
    const ClrTables& t = def.tables;
    const uint8_t* m = def.caseSense ? raw : FoldedCopy(raw, n);
    const std::string& endText = def.endText;
    // Column 7 becomes offset 6. Without a column the value is the largest size_t, which p never
    // equals.
    const size_t colEndAt = def.colToEndColumn >= 1 ? static_cast<size_t>(def.colToEndColumn - 1)
                                                    : static_cast<size_t>(-1);
    size_t p = 0;
    while (p < n) {
        if (st.inSpan) {
            // An empty end text closes the span at the end of its line.
            const uint8_t* hit = nullptr;
            if (!endText.empty()) {
                hit = static_cast<const uint8_t*>(
                    memmem(m + p, n - p, endText.data(), endText.size()));
            }
            size_t stop = hit ? static_cast<size_t>(hit - m) + endText.size() : n;
            Fill(out, p, stop, st.spanColor);
            p = stop;
            if (hit || endText.empty()) {
                st.inSpan = false;
                st.carryLine = nullptr;
            }
            continue;
        }
        const uint8_t c = m[p];
        const uint8_t cls = t.cls[c];
        if (cls & CL_DELIM) {
            size_t q = p + 1;
            while (q < n && (t.cls[m[q]] & CL_DELIM)) ++q;
            Fill(out, p, q, dflt);
            p = q;
            continue;
        }
        if ((cls & CL_COLEND) && p == colEndAt && MatchAt(m, n, p, def.colToEndText)) {
            Fill(out, p, n, def.colToEnd.Byte());
            break;
        }
        // Tested ahead of the begin text: with to-end "--" and begin "--[[", the to-end text wins.
        if ((cls & CL_TOEND) && MatchAt(m, n, p, def.toEndText)) {
            Fill(out, p, n, def.toEnd.Byte());
            break;
        }
        if ((cls & CL_BEGIN) && MatchAt(m, n, p, def.beginText)) {
            st.inSpan = true;
            st.carryLine = line;
            st.spanColor = def.begEnd.Byte();
            size_t stop = p + def.beginText.size();
            Fill(out, p, stop, st.spanColor);
            p = stop;
            continue;
        }
        if (cls & CL_QUOTE) {
            // Only the same quote character closes a literal; an unclosed one runs to the end of
            // the line and does not carry over.
            const uint8_t* close =
                static_cast<const uint8_t*>(std::memchr(m + p + 1, c, n - p - 1));
            size_t stop = close ? static_cast<size_t>(close - m) + 1 : n;
            uint8_t color = def.literals.Byte();
            // A closed literal right after an x, such as X'1F', takes the integer colour if its
            // content is all hex digits. The x itself was already coloured as part of the token
            // before it.
            if (close && def.integers.Set() && p > 0 && (m[p - 1] == 'x' || m[p - 1] == 'X') &&
                std::all_of(m + p + 1, close, IsHexDigit)) {
                color = def.integers.Byte();
            }
            Fill(out, p, stop, color);
            p = stop;
            continue;
        }
        if (cls & CL_ONECHAR) {
            out[p++] = SetColor(def, t.oneChar[c], dflt);
            continue;
        }
        // Starting at p + 1 guarantees progress, even when the byte at p begins a span text that
        // did not match in full.
        size_t q = p + 1;
        while (q < n) {
            const uint8_t k = t.cls[m[q]];
            if (k != 0) {
                if (k & (CL_DELIM | CL_QUOTE | CL_ONECHAR)) break;
                if ((k & CL_BEGIN) && MatchAt(m, n, q, def.beginText)) break;
                if ((k & CL_TOEND) && MatchAt(m, n, q, def.toEndText)) break;
                if ((k & CL_COLEND) && q == colEndAt && MatchAt(m, n, q, def.colToEndText)) break;
            }
            ++q;
        }
        Fill(out, p, q, TokenColor(def, m + p, q - p, dflt));
        p = q;
    }
}
