// Matching of FIND strings in the bytes of a line, and the not-found texts.
#include "core/edit/find_match.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/session/msg.h"

namespace {

bool IsQuote(char c) {
    return c == '\'' || c == '"';
}

// Letter and digit classes of the file's character set. EBCDIC letters are taken as whole
// ranges, the bytes between the three letter groups included.
bool IsLowerLetter(unsigned char b, bool ebcdic) {
    return ebcdic ? (b >= 0x81 && b <= 0xA9) : (b >= 'a' && b <= 'z');
}
bool IsUpperLetter(unsigned char b, bool ebcdic) {
    return ebcdic ? (b >= 0xC1 && b <= 0xE9) : (b >= 'A' && b <= 'Z');
}
bool IsLetter(unsigned char b, bool ebcdic) {
    return IsLowerLetter(b, ebcdic) || IsUpperLetter(b, ebcdic);
}
bool IsDigitByte(unsigned char b, bool ebcdic) {
    return ebcdic ? (b >= 0xF0 && b <= 0xF9) : (b >= '0' && b <= '9');
}

// strchr also finds the terminating nul of its list, so byte 0 is ruled out by hand.
bool IsPictureClass(unsigned char c) {
    return std::strchr("#@<>$-.=^", c) != nullptr && c != 0;
}

// Both callers ask IsPictureClass first, so the default is not reached from them. '$' takes what
// is neither blank, letter nor digit, while '-' takes the blank as well as letters and
// punctuation.
bool ClassMatch(bool ebcdic, unsigned char b, unsigned char pic) {
    const unsigned char blank = ebcdic ? 0x40 : 0x20;
    switch (pic) {
        case '#':
            return IsDigitByte(b, ebcdic);
        case '@':
            return IsLetter(b, ebcdic);
        case '<':
            return IsLowerLetter(b, ebcdic);
        case '>':
            return IsUpperLetter(b, ebcdic);
        case '$':
            return b != blank && !IsLetter(b, ebcdic) && !IsDigitByte(b, ebcdic);
        case '-':
            return !IsDigitByte(b, ebcdic);
        case '.':
            return b < 0x20 || b >= 0x7F;
        case '=':
            return true;
        case '^':
            return b != blank;
        default:
            return false;
    }
}

// The same byte, or the same letter in the other case (lower and upper letters of both
// character sets differ in one bit).
bool LiteralMatch(bool ebcdic, unsigned char b, unsigned char lit) {
    if (b == lit) return true;
    // 'a' and 'A' are 0x61 and 0x41 in ASCII, 0x81 and 0xC1 in EBCDIC. The letter tests keep out
    // other pairs that differ in the same bit, such as '[' (0x5B) and '{' (0x7B) in ASCII.
    return IsLetter(b, ebcdic) && IsLetter(lit, ebcdic) && (b ^ lit) == (ebcdic ? 0x40 : 0x20) &&
           IsLowerLetter(b, ebcdic) != IsLowerLetter(lit, ebcdic);
}

// Starts at byte 1: the caller's scan for the first byte has already accepted t[i]. It makes no
// length check, so i + len must lie within the text, which the candidate limits of the two line
// searches ensure.
bool RestMatches(const FindMatcher& m, const unsigned char* t, size_t i) {
    const size_t n = static_cast<size_t>(m.len);
    switch (m.mode) {
        case FindMatcher::EXACT:
            return n <= 1 || std::memcmp(t + i + 1, m.exact.data() + 1, n - 1) == 0;
        case FindMatcher::CASELESS:
            // Each position may take either form, so ab also matches aB.
            for (size_t j = 1; j < n; ++j) {
                const char b = static_cast<char>(t[i + j]);
                if (b != m.lower[j] && b != m.upper[j]) return false;
            }
            return true;
        default:
            for (size_t j = 1; j < n; ++j)
                if (!m.picture[j][t[i + j]]) return false;
            return true;
    }
}

// The neighbours are read from the whole text, not from the column range, so a byte just outside
// the range still decides. A missing neighbour counts as a delimiter. Looking for cat in "cat
// concat cats", WORD takes index 0, SUFFIX index 7 and PREFIX index 11; SUFFIX refuses 0 because
// nothing precedes it, and PREFIX because a blank follows.
bool BoundaryOk(const FindMatcher& m, const unsigned char* t, size_t n, size_t i) {
    const size_t after = i + static_cast<size_t>(m.len);
    const bool beforeMissing = i == 0;
    const bool afterMissing = after >= n;
    switch (m.matchKind) {
        case FIND_MATCH_PREFIX:
            return (beforeMissing || m.delimiter[t[i - 1]]) && !afterMissing &&
                   !m.delimiter[t[after]];
        case FIND_MATCH_SUFFIX:
            return !beforeMissing && !m.delimiter[t[i - 1]] &&
                   (afterMissing || m.delimiter[t[after]]);
        case FIND_MATCH_WORD:
            return (beforeMissing || m.delimiter[t[i - 1]]) &&
                   (afterMissing || m.delimiter[t[after]]);
        default:
            return true;
    }
}

bool MatchAt(const FindMatcher& m, const unsigned char* t, size_t n, size_t i) {
    return RestMatches(m, t, i) && BoundaryOk(m, t, n, i);
}

// The text to search: the line, or the line padded with blanks to colEnd in the matcher's
// reusable buffer.
const unsigned char* SearchText(const FindMatcher& m, const char* text, int* len, int colEnd) {
    // Only a line shorter than colEnd is copied. The result then points into the matcher, so the
    // next short line overwrites it, and *len grows so that the callers' limits cover the blanks.
    if (m.padding && *len < colEnd) {
        m.padded.assign(text, static_cast<size_t>(*len));
        m.padded.resize(static_cast<size_t>(colEnd), static_cast<char>(m.blank));
        *len = colEnd;
        return reinterpret_cast<const unsigned char*>(m.padded.data());
    }
    return reinterpret_cast<const unsigned char*>(text);
}

// The first of [from, from + n) that is a or b: one pass, 16 bytes at a time.
const unsigned char* Find2(const unsigned char* from, unsigned char a, unsigned char b, size_t n) {
    typedef unsigned char Bytes16 __attribute__((vector_size(16)));
    const Bytes16 va = {a, a, a, a, a, a, a, a, a, a, a, a, a, a, a, a};
    const Bytes16 vb = {b, b, b, b, b, b, b, b, b, b, b, b, b, b, b, b};
    size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        Bytes16 v;
        std::memcpy(&v, from + i, 16);
        // Equal bytes become 0xFF in hit, the rest 0. The lower half is tested first, and on a
        // little-endian machine a hit in byte 5 sets bits 40 to 47, so counting trailing zeros
        // gives 40 / 8 = 5.
        const auto hit = (v == va) | (v == vb);
        uint64_t lo, hi;
        std::memcpy(&lo, &hit, 8);
        std::memcpy(&hi, reinterpret_cast<const char*>(&hit) + 8, 8);
        if (lo) return from + i + static_cast<size_t>(__builtin_ctzll(lo) / 8);
        if (hi) return from + i + 8 + static_cast<size_t>(__builtin_ctzll(hi) / 8);
    }
    // The last n % 16 bytes go one by one, so nothing past n is read.
    for (; i < n; ++i)
        if (from[i] == a || from[i] == b) return from + i;
    return nullptr;
}

const unsigned char* Find1(const unsigned char* from, unsigned char b, size_t n) {
    return n == 0 ? nullptr : static_cast<const unsigned char*>(std::memchr(from, b, n));
}
const unsigned char* FindLast1(const unsigned char* from, unsigned char b, size_t n) {
    return n == 0 ? nullptr : static_cast<const unsigned char*>(memrchr(from, b, n));
}

}  // namespace

// Unlike FindMatcherInit, this compares a literal as it comes, without translating it from the
// display set.
int PictureCharMatch(bool ebcdic, unsigned char textByte, unsigned char pictureByte) {
    if (IsPictureClass(pictureByte)) return ClassMatch(ebcdic, textByte, pictureByte) ? 1 : 0;
    return LiteralMatch(ebcdic, textByte, pictureByte) ? 1 : 0;
}

// The steps build on each other: the mode picks the form of string 1, and the first bytes are
// taken from that form. A picture flag outranks the exact flag.
void FindMatcherInit(FindMatcher* m, const FindParms& parms, bool ebcdic, int charsetDisplay,
                     bool padOption) {
    *m = FindMatcher{};
    m->len = std::max(0, parms.len1);
    m->matchKind = parms.matchKind;
    m->ebcdic = ebcdic;
    m->blank = ebcdic ? 0x40 : 0x20;
    const std::string_view s1(parms.string1, static_cast<size_t>(m->len));

    if (parms.picture1) {
        m->mode = FindMatcher::PICTURE;
        m->picture.resize(s1.size());
        for (size_t j = 0; j < s1.size(); ++j) {
            unsigned char pic = static_cast<unsigned char>(s1[j]);
            std::bitset<256>& accepts = m->picture[j];
            if (IsPictureClass(pic)) {
                // Deciding all 256 bytes here leaves one bit test per position for the scan.
                for (int b = 0; b < 256; ++b)
                    accepts[static_cast<size_t>(b)] =
                        ClassMatch(ebcdic, static_cast<unsigned char>(b), pic);
            } else {
                // A literal of a picture is typed in the display set: compare it in the file's.
                if (ebcdic) {
                    std::string one(1, static_cast<char>(pic));
                    FindToEbcdic(nullptr, one, charsetDisplay);
                    pic = static_cast<unsigned char>(one[0]);
                }
                for (int b = 0; b < 256; ++b)
                    accepts[static_cast<size_t>(b)] =
                        LiteralMatch(ebcdic, static_cast<unsigned char>(b), pic);
            }
        }
    } else if (parms.exact1) {
        m->mode = FindMatcher::EXACT;
        m->exact.assign(s1);
    } else {
        m->mode = FindMatcher::CASELESS;
        // Both forms come from the parse already in the file's character set, so nothing is
        // translated here.
        m->lower.assign(parms.string1Lower, s1.size());
        m->upper.assign(parms.string1Upper, s1.size());
    }
    if (m->len > 0) {
        if (m->mode == FindMatcher::EXACT) {
            // Equal first bytes send the forward search down its one-byte path.
            m->firstA = m->firstB = static_cast<unsigned char>(m->exact[0]);
        } else if (m->mode == FindMatcher::CASELESS) {
            m->firstA = static_cast<unsigned char>(m->lower[0]);
            m->firstB = static_cast<unsigned char>(m->upper[0]);
        }
        for (int b = 0; b < 256; ++b) {
            const unsigned char u = static_cast<unsigned char>(b);
            m->oneByte[u] = m->mode == FindMatcher::PICTURE ? m->picture[0][u]
                                                            : (u == m->firstA || u == m->firstB);
        }
    }

    // Word delimiters: the blank and the ASCII punctuation, in the file's character set.
    m->delimiter.set(m->blank);
    // Letters and digits are left out; '_' and '-' end a word like the other punctuation. Each
    // character is translated by itself, since its EBCDIC code depends on the display set.
    for (int c = 0x21; c <= 0x7E; ++c) {
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) continue;
        std::string one(1, static_cast<char>(c));
        if (ebcdic) FindToEbcdic(nullptr, one, charsetDisplay);
        m->delimiter.set(static_cast<unsigned char>(one[0]));
    }

    // Blanks added after a line can only help a string whose last position accepts a blank. The
    // length is tested first because s1.back() needs a character.
    if (padOption && m->len > 0) {
        const unsigned char last = static_cast<unsigned char>(s1.back());
        m->padding = parms.picture1 ? (last == '=' || last == '-') : last == m->blank;
    }
}

void FindLineWindow(const FindMatcher& m, const FindParms& parms, const char* text, int len,
                    int* colStart, int* colEnd) {
    if (parms.matchKind != FIND_MATCH_EOL || m.padding) {
        *colStart = parms.colStart;
        *colEnd = parms.colEnd;
        return;
    }
    // For "abc" and two blanks with a string of 2, last is 3 and the window 2..3. A blank or empty
    // line counts as ending in column 1. A string longer than the text starts at last and runs
    // past it: length 5 gives 3..7.
    int last = len;
    while (last > 0 && static_cast<unsigned char>(text[last - 1]) == m.blank) --last;
    if (last == 0) last = 1;
    *colStart = m.len <= last ? last - m.len + 1 : last;
    *colEnd = *colStart + m.len - 1;
}

int FindLineNext(const FindMatcher& m, const char* text, int len, int from, int colStart,
                 int colEnd) {
    // An empty string matches nothing; without this FindLineAll would not move on.
    if (m.len <= 0) return 0;
    int n = len;
    const unsigned char* t = SearchText(m, text, &n, colEnd);
    const int first = std::max({from, colStart, 1});
    // The last start that still fits: 10 bytes, colEnd 8 and length 3 give 6, so the 0-based
    // candidates go up to 5 and a compare cannot run past the text.
    const int lastCandidate = std::min(n, colEnd) - m.len + 1;
    if (first > lastCandidate) return 0;
    const size_t size = static_cast<size_t>(n);
    const size_t stop = static_cast<size_t>(lastCandidate);  // candidates are [i, stop)
    size_t i = static_cast<size_t>(first - 1);

    if (m.mode == FindMatcher::PICTURE) {
        for (; i < stop; ++i)
            if (m.picture[0][t[i]] && MatchAt(m, t, size, i)) return static_cast<int>(i) + 1;
        return 0;
    }
    if (m.firstA == m.firstB) {
        while (i < stop) {
            const unsigned char* hit = Find1(t + i, m.firstA, stop - i);
            if (!hit) return 0;
            i = static_cast<size_t>(hit - t);
            if (MatchAt(m, t, size, i)) return static_cast<int>(i) + 1;
            // One byte on, not len, so overlapping tries are not lost: aab in aaab fails at index
            // 0 and matches at 1.
            ++i;
        }
        return 0;
    }
    while (i < stop) {
        const unsigned char* hit = Find2(t + i, m.firstA, m.firstB, stop - i);
        if (!hit) return 0;
        i = static_cast<size_t>(hit - t);
        if (MatchAt(m, t, size, i)) return static_cast<int>(i) + 1;
        ++i;
    }
    return 0;
}

int FindLinePrev(const FindMatcher& m, const char* text, int len, int from, int colStart,
                 int colEnd) {
    if (m.len <= 0) return 0;
    int n = len;
    const unsigned char* t = SearchText(m, text, &n, colEnd);
    const int low = std::max(colStart, 1);
    // A match may start at from and reach beyond it; only its start is held back.
    const int first = std::min(from, std::min(n, colEnd) - m.len + 1);
    if (first < low) return 0;
    const size_t size = static_cast<size_t>(n);
    const size_t lo = static_cast<size_t>(low - 1);
    size_t end = static_cast<size_t>(first);  // candidates are [lo, end)

    if (m.mode == FindMatcher::PICTURE) {
        while (end > lo) {
            --end;
            if (m.picture[0][t[end]] && MatchAt(m, t, size, end)) return static_cast<int>(end) + 1;
        }
        return 0;
    }
    while (end > lo) {
        const unsigned char* a = FindLast1(t + lo, m.firstA, end - lo);
        const unsigned char* b =
            m.firstA == m.firstB ? nullptr : FindLast1(t + lo, m.firstB, end - lo);
        // The later of the two last hits is nearest to from. If it fails, end moves to it, so the
        // next round looks strictly before it and the range shrinks each time.
        const unsigned char* hit = (a && (!b || a > b)) ? a : b;
        if (!hit) return 0;
        const size_t k = static_cast<size_t>(hit - t);
        if (MatchAt(m, t, size, k)) return static_cast<int>(k) + 1;
        end = k;
    }
    return 0;
}

int FindLineAll(const FindMatcher& m, const char* text, int len, int from, int colStart, int colEnd,
                std::vector<int>* cols) {
    int found = 0;
    // The next search starts after the match: aa in aaaa gives columns 1 and 3, not 2. cols is not
    // cleared first.
    for (int col = FindLineNext(m, text, len, from, colStart, colEnd); col != 0;
         col = FindLineNext(m, text, len, col + m.len, colStart, colEnd)) {
        cols->push_back(col);
        ++found;
    }
    return found;
}

std::string FindNamedString(std::string_view lastStr1, bool verbose) {
    if (!verbose) return "target string";
    // The second character is tested for forms such as c'Ab', which already carry quotes; abc
    // becomes 'abc'.
    if ((!lastStr1.empty() && IsQuote(lastStr1[0])) ||
        (lastStr1.size() > 1 && IsQuote(lastStr1[1])))
        return std::string(lastStr1);
    std::string out;
    out.reserve(lastStr1.size() + 2);
    out += '\'';
    out += lastStr1;
    out += '\'';
    return out;
}

FindMessage FindNotFoundText(const FindParms& parms, std::string_view lastStr1, bool verbose,
                             int repeatKind) {
    const std::string named = FindNamedString(lastStr1, verbose);
    // Only NEXT reads as bottom; each other direction, PREV among them, reads as top.
    const bool down = parms.direction == FIND_NEXT;
    if (repeatKind == FIND_REPEAT_RFIND)
        return {"FIND40", (down ? "RFIND at bottom, " : "RFIND at top, ") + named + " not found."};
    if (repeatKind == FIND_REPEAT_RCHANGE)
        return {"FIND45",
                (down ? "RCHANGE at bottom, " : "RCHANGE at top, ") + named + " not found."};
    const std::string cols = " not found between cols " + std::to_string(parms.colStart) + " and " +
                             std::to_string(parms.colEnd);
    // Here the name opens the sentence, hence the capital: Target string not found between cols 1
    // and 80.
    return {"FIND50", (verbose ? named : std::string("Target string")) + cols};
}

void FindNotFoundShow(Session* s, const FindParms& parms, std::string_view lastStr1, bool verbose,
                      int repeatKind) {
    const FindMessage msg = FindNotFoundText(parms, lastStr1, verbose, repeatKind);
    ShowMsgText(s, msg.id, msg.text);
}
