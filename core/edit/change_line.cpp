// CHANGE on the bytes of one line.
//
// A change works inside a region that ends at the right bound (or at the end of the edit
// segment of numbered and fixed records, when that comes first): text right of the region keeps
// its columns. A shorter string 2 leaves blanks at the end of the region; a longer one needs as
// many blanks there, else FIND210. A line that ends inside its region simply grows or shrinks.
#include "core/edit/change_line.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "core/edit/find_match.h"
#include "core/session/msg.h"
#include "core/session/session.h"

namespace {

constexpr long kNoEnd = LONG_MAX;

unsigned char Blank(const ChangeLineCtx& ctx) {
    return ctx.ebcdic ? 0x40 : 0x20;
}

bool Overlaps(long a1, long a2, long b1, long b2) {
    return a1 <= b2 && b1 <= a2;
}

// The number field that automatic numbering owns and columns c1..c2 reach into: 0 when none.
int TouchedNumberField(const ChangeLineCtx& ctx, long c1, long c2, int* first, int* last) {
    if (ctx.numberType == 0 || ctx.numberAuto == 0) return 0;
    if (c2 < c1) c2 = c1;
    if (Overlaps(c1, c2, ctx.numColStart, ctx.numColEnd)) {
        *first = ctx.numColStart;
        *last = ctx.numColEnd;
        return 1;
    }
    if (ctx.numberType == 3 && Overlaps(c1, c2, 73, 80)) {
        *first = 73;
        *last = 80;
        return 1;
    }
    return 0;
}

bool NumberFieldRefused(Session* s, const ChangeLineCtx& ctx, long c1, long c2) {
    int first = 0, last = 0;
    if (!TouchedNumberField(ctx, c1, c2, &first, &last)) return false;
    ShowMsg(s, "FIND60", "Not allowed to change line number field, columns %d to %d.", first, last);
    return true;
}

// The last column of the region a change at column c shifts text in: the end of its edit
// segment (fixed records, and the side of the number field it lies on), cut at the right bound
// when c lies within the bound; kNoEnd when nothing limits it.
long RegionEnd(const ChangeLineCtx& ctx, long c) {
    long segEnd = 0;
    if (ctx.numberType == 0) {
        if (ctx.recfm == 'F') segEnd = ctx.maxRecLen;
    } else if (ctx.numberType == 3) {
        segEnd =
            (c <= 6 && ctx.numberAuto == 0) ? 6 : (c < 73 ? 72 : (c <= 80 ? 80 : ctx.maxRecLen));
    } else if (c < ctx.numColStart) {
        segEnd = ctx.numColStart - 1;
    } else if (c <= ctx.numColEnd) {
        segEnd = ctx.numColEnd;
    } else {
        segEnd = ctx.maxRecLen;
    }
    long end = kNoEnd;
    if (c <= ctx.rightBound)
        end = segEnd > 0 ? std::min<long>(ctx.rightBound, segEnd) : ctx.rightBound;
    else if (segEnd > 0)
        end = segEnd;
    return end < c ? kNoEnd : end;
}

void Refuse205(Session* s, bool recordLength) {
    if (recordLength) {
        ShowMsgText(s, "FIND205",
                    s->edition == "Tolmar"
                        ? "Change would overflow max record length\n\nSee OPTIONS, item PROFILES, "
                          "dbl-click on your file type, press F1 for HELP, review field "
                          "'MaxRecLen'."
                        : "Change would overflow max record length\n\nSee OPTIONS, item FILE "
                          "PROFILES, dbl-click on your file type, press F1 for HELP, review field "
                          "'MaxRecLen'.");
    } else {
        ShowMsgText(s, "FIND205",
                    "Change would overflow right bound\n\nSee HELP, item QUICK REF, item "
                    "EDITPRMARY COMMANDS, review command BOUNDS.");
    }
}

void Refuse210(Session* s) {
    ShowMsgText(s, "FIND210",
                "BOUNDS error, change would cause non-blank to move past right bound.");
}

// String 2 as it is written: a picture's literal characters were typed in the display set
// and go into an EBCDIC file translated; its "<", ">" and "=" act on the matched bytes.
struct String2 {
    std::string& bytes;
    bool picture = false;
};

void String2Prepare(const FindParms& p, const ChangeLineCtx& ctx, String2* out) {
    out->bytes.assign(p.string2, static_cast<size_t>(std::max(0, p.len2)));
    out->picture = p.picture2 && p.len1 == p.len2;
    if (!p.picture2 || !ctx.ebcdic) return;
    for (char& c : out->bytes) {
        if (c == '<' || c == '>' || c == '=') continue;
        std::string one(1, c);
        FindToEbcdic(nullptr, one, ctx.charsetDisplay);
        c = one[0];
    }
}

unsigned char PictureByte(char pic, unsigned char b, const ChangeLineCtx& ctx) {
    switch (pic) {
        case '<':
            return FindByteLower(b, ctx.ebcdic);
        case '>':
            return FindByteUpper(b, ctx.ebcdic);
        case '=':
            return b;
        default:
            return static_cast<unsigned char>(pic);
    }
}

// The bytes that replace the matched ones.
void NewBytes(const String2& s2, const ChangeLineCtx& ctx, std::string_view matched,
              std::string* out) {
    out->assign(s2.bytes);
    if (!s2.picture) return;
    for (size_t j = 0; j < out->size(); ++j)
        (*out)[j] =
            static_cast<char>(PictureByte((*out)[j], static_cast<unsigned char>(matched[j]), ctx));
}

// One pass over the positions cols[0..count) of one region that ends at column end (kNoEnd:
// none): the text is rebuilt once, whatever the number of changes. False when a change was
// refused (message shown); the changes before it are kept.
bool ApplyRegion(Session* s, const FindParms& p, const String2& s2, const ChangeLineCtx& ctx,
                 std::string& t, const int* cols, size_t count, long end, ChangeLineResult* r) {
    const unsigned char blank = Blank(ctx);
    const long len1 = p.len1, len2 = p.len2;
    const size_t a = static_cast<size_t>(cols[0] - 1);
    const bool bounded = end != kNoEnd;
    const bool fixed = bounded && static_cast<long>(t.size()) > end;
    const size_t contentEnd = fixed ? static_cast<size_t>(end) : t.size();
    // A line ending inside its region is seen padded with blanks to the region's end.
    const long pad =
        bounded && static_cast<long>(contentEnd) < end ? end - static_cast<long>(contentEnd) : 0;
    size_t runStart = contentEnd;
    while (runStart > a && static_cast<unsigned char>(t[runStart - 1]) == blank) --runStart;
    const long runLen = static_cast<long>(contentEnd - runStart);

    std::string& out = r->out;
    out.clear();
    long outBlanks = 0;  // blanks at the end of out
    auto append = [&](const char* src, size_t n) {
        if (n == 0) return;
        out.append(src, n);
        size_t k = n;
        while (k > 0 && static_cast<unsigned char>(src[k - 1]) == blank) --k;
        outBlanks = k == 0 ? outBlanks + static_cast<long>(n) : static_cast<long>(n - k);
    };

    size_t rd = a;
    long shift = 0;  // columns the changes so far moved the text after them
    bool ok = true;
    for (size_t i = 0; i < count; ++i) {
        const size_t cc = static_cast<size_t>(cols[i] - 1);
        const long cur = static_cast<long>(cc) + shift + 1;
        const std::string_view matched(t.data() + cc, static_cast<size_t>(len1));
        std::string_view repl = s2.bytes;
        if (s2.picture) {
            NewBytes(s2, ctx, matched, &r->scratch);
            repl = r->scratch;
        }
        if (len1 == len2 && matched == repl) continue;  // nothing would change
        if (NumberFieldRefused(s, ctx, cur, cur + std::max(len1, len2) - 1)) {
            ok = false;
            break;
        }
        append(t.data() + rd, cc - rd);
        rd = cc;
        if (len2 > len1) {
            const long last = cur + len2 - 1;
            if (last > ctx.maxRecLen || last > ctx.rightBound) {
                Refuse205(s, last > ctx.maxRecLen);
                ok = false;
                break;
            }
            if (bounded) {
                // Blanks at the end of the region as it stands now.
                const long trailing =
                    (runStart > cc ? runLen : static_cast<long>(contentEnd - cc) + outBlanks) + pad;
                if (last > end || trailing - shift < len2 - len1) {
                    Refuse210(s);
                    r->errorMark = true;
                    ok = false;
                    break;
                }
            }
        }
        append(repl.data(), repl.size());
        rd = cc + static_cast<size_t>(len1);
        shift += len2 - len1;
        ++r->changes;
        if (len2 > 0) r->marks.push_back({static_cast<int>(cur), static_cast<int>(len2)});
    }
    if (rd < contentEnd) append(t.data() + rd, contentEnd - rd);
    if (fixed) {
        const size_t width = static_cast<size_t>(end) - a;
        out.resize(width, static_cast<char>(blank));  // cuts only blanks, checked above
        t.replace(a, width, out);
    } else {
        t.resize(a);
        t += out;
        if (bounded && static_cast<long>(t.size()) > end) t.resize(static_cast<size_t>(end));
    }
    return ok;
}

// Data shift: string 1 at column c (1-based) made as long as string 2 by taking blanks from,
// or giving blanks to, the first run of two blanks after it within the region. True when the
// change has become one of equal length (*len1 = len2).
bool DataShift(std::string& t, long c, long end, long* len1, long len2, unsigned char blank) {
    const size_t origLen = t.size();
    const size_t e = static_cast<size_t>(end);
    const size_t c0 = static_cast<size_t>(c - 1);
    if (t.size() < e) t.resize(e, static_cast<char>(blank));
    const char b = static_cast<char>(blank);
    bool done = false;
    if (len2 > *len1) {
        long need = len2 - *len1;
        std::string nt = t.substr(c0, static_cast<size_t>(*len1));
        nt.append(static_cast<size_t>(need), b);
        for (size_t j = c0 + static_cast<size_t>(*len1); j < e; ++j) {
            if (need > 0 && t[j] == b && (j + 1 == e || t[j + 1] == b)) {
                --need;
                continue;
            }
            nt += t[j];
        }
        if (need == 0) {
            t.replace(c0, e - c0, nt);
            done = true;
        }
    } else if (len2 < *len1) {
        const size_t gap = static_cast<size_t>(*len1 - len2);
        size_t lastBlank = e;  // none
        for (size_t j = e; j > c0 + static_cast<size_t>(len2); --j)
            if (t[j - 1] == b) {
                lastBlank = j - 1;
                break;
            }
        std::string nt = t.substr(c0, static_cast<size_t>(len2));
        size_t j = c0 + static_cast<size_t>(*len1);
        for (; j < e; ++j) {
            if (t[j] == b && ((j + 1 < e && t[j + 1] == b) || j == lastBlank)) break;
            nt += t[j];
        }
        nt.append(gap, b);
        if (j < e) nt.append(t, j, e - j);
        t.replace(c0, e - c0, nt);
        done = true;
    }
    // The padding goes again, as far as it is still blank.
    size_t padded = t.size() > origLen ? t.size() - origLen : 0;
    while (padded > 0 && !t.empty() && t.back() == b) {
        t.pop_back();
        --padded;
    }
    if (done) *len1 = len2;
    return done;
}

bool BlankThroughout(const std::string& t, unsigned char blank) {
    return std::all_of(t.begin(), t.end(),
                       [blank](char c) { return static_cast<unsigned char>(c) == blank; });
}

void UpperLine(std::string& t, bool ebcdic) {
    for (char& c : t) c = static_cast<char>(FindByteUpper(static_cast<unsigned char>(c), ebcdic));
}

}  // namespace

int ChangeNumberFieldCheck(Session* s, FindParms* parms, const ChangeLineCtx& ctx) {
    if (ctx.numberType == 0 || ctx.numberAuto == 0) return 0;
    if (parms->colStart < ctx.numColStart || parms->colEnd > ctx.numColEnd) return 0;
    ShowMsg(s, "FIND60", "Not allowed to change line number field, columns %d to %d.",
            ctx.numColStart, ctx.numColEnd);
    parms->error = 1;
    return -1;
}

bool ChangeUsesFastPath(const FindParms& parms) {
    return parms.direction == FIND_ALL && parms.matchKind == FIND_MATCH_CHARS && parms.len1 == 1 &&
           (parms.len2 == 0 || parms.len2 == 1);
}

void ChangeLineApply(Session* s, const FindParms& parms, const ChangeLineCtx& ctx,
                     std::string* text, const std::vector<int>& cols, ChangeLineResult* r) {
    std::string& t = *text;
    const unsigned char blank = Blank(ctx);
    if (cols.empty() || parms.len1 <= 0) return;
    if (parms.blank1 && parms.blank2 && BlankThroughout(t, blank)) return;
    r->matches += static_cast<int>(cols.size());

    String2 s2{r->string2};
    String2Prepare(parms, ctx, &s2);
    const size_t origLen = t.size();
    // Fixed records are edited at their full length; a match found in the blanks a short line
    // was searched with becomes real text.
    if (ctx.recfm == 'F' && t.size() < static_cast<size_t>(ctx.maxRecLen))
        t.resize(static_cast<size_t>(ctx.maxRecLen), static_cast<char>(blank));
    const size_t reach = static_cast<size_t>(cols.back() - 1 + parms.len1);
    if (t.size() < reach) t.resize(reach, static_cast<char>(blank));
    const int changesBefore = r->changes;

    if (!ctx.dataShift && parms.len1 == parms.len2 && !s2.picture) {
        // Equal lengths: nothing moves, each change overwrites its columns in place.
        const size_t n = static_cast<size_t>(parms.len2);
        for (int col : cols) {
            char* at = t.data() + col - 1;
            if (std::memcmp(at, s2.bytes.data(), n) == 0) continue;  // nothing would change
            if (NumberFieldRefused(s, ctx, col, col + parms.len2 - 1)) {
                r->stop = true;
                break;
            }
            std::memcpy(at, s2.bytes.data(), n);
            ++r->changes;
            r->marks.push_back({col, parms.len2});
        }
    } else if (ctx.dataShift) {
        long shift = 0;
        for (int col : cols) {
            const long c = col + shift;
            const long end = RegionEnd(ctx, c);
            long len1 = parms.len1;
            const long reach2 = c + std::max<long>(len1, parms.len2) - 1;
            if (NumberFieldRefused(s, ctx, c, reach2)) {
                r->stop = true;
                break;
            }
            if (c <= ctx.rightBound && len1 != parms.len2 && end != kNoEnd && reach2 <= end &&
                DataShift(t, c, end, &len1, parms.len2, blank)) {
                const size_t c0 = static_cast<size_t>(c - 1);
                if (t.size() < c0 + s2.bytes.size())
                    t.resize(c0 + s2.bytes.size(), static_cast<char>(blank));
                for (size_t j = 0; j < s2.bytes.size(); ++j)
                    t[c0 + j] = s2.picture
                                    ? static_cast<char>(PictureByte(
                                          s2.bytes[j], static_cast<unsigned char>(t[c0 + j]), ctx))
                                    : s2.bytes[j];
                ++r->changes;
                if (parms.len2 > 0) r->marks.push_back({static_cast<int>(c), parms.len2});
                continue;
            }
            const int at = static_cast<int>(c);
            const int before = r->changes;
            if (!ApplyRegion(s, parms, s2, ctx, t, &at, 1, std::max(end, c + parms.len1 - 1), r)) {
                r->stop = true;
                break;
            }
            if (r->changes > before) shift += parms.len2 - parms.len1;
        }
    } else {
        // Positions of one region share one pass; a region ends at the first position whose
        // region end differs. A match running past its region's end stretches the region.
        size_t i = 0;
        while (i < cols.size()) {
            const long end = RegionEnd(ctx, cols[i]);
            size_t j = i + 1;
            while (j < cols.size() && RegionEnd(ctx, cols[j]) == end) ++j;
            const long stretched =
                end == kNoEnd ? kNoEnd : std::max<long>(end, cols[j - 1] + parms.len1 - 1);
            if (!ApplyRegion(s, parms, s2, ctx, t, cols.data() + i, j - i, stretched, r)) {
                r->stop = true;
                break;
            }
            i = j;
        }
    }

    if (r->changes == changesBefore) {
        if (t.size() > origLen) t.resize(origLen);  // only the padding made above
        return;
    }
    if (ctx.recfm == 'F' && t.size() < static_cast<size_t>(ctx.maxRecLen))
        t.resize(static_cast<size_t>(ctx.maxRecLen), static_cast<char>(blank));
    if (ctx.caps) UpperLine(t, ctx.ebcdic);
}

void ChangeLineAllChars(Session* s, const FindParms& parms, const FindMatcher& m,
                        const ChangeLineCtx& ctx, std::string* text, ChangeLineResult* r) {
    std::string& t = *text;
    const unsigned char blank = Blank(ctx);
    const long from = std::max(parms.colStart, 1);
    const long to = parms.colEnd;
    const bool anyByte = parms.picture1 && parms.string1[0] == '=';
    const long size = static_cast<long>(t.size());

    if (parms.len2 == 0) {
        if (size < from) return;
        const long last = std::min(size, to);
        if (anyByte && ctx.dataShift) {
            // With data shift the range keeps its columns: it is blanked.
            for (long c = from; c <= last; ++c) {
                ++r->matches;
                if (static_cast<unsigned char>(t[static_cast<size_t>(c - 1)]) == blank) continue;
                if (NumberFieldRefused(s, ctx, c, c)) {
                    r->stop = true;
                    return;
                }
                t[static_cast<size_t>(c - 1)] = static_cast<char>(blank);
                ++r->changes;
            }
            return;
        }
        r->cols.clear();
        for (long c = from; c <= last; ++c)
            if (anyByte || m.oneByte[static_cast<unsigned char>(t[static_cast<size_t>(c - 1)])])
                r->cols.push_back(static_cast<int>(c));
        if (r->cols.empty()) return;
        r->matches += static_cast<int>(r->cols.size());
        r->string2.clear();
        String2 none{r->string2};
        size_t i = 0;
        while (i < r->cols.size()) {
            const long end = RegionEnd(ctx, r->cols[i]);
            size_t j = i + 1;
            while (j < r->cols.size() && RegionEnd(ctx, r->cols[j]) == end) ++j;
            if (!ApplyRegion(s, parms, none, ctx, t, r->cols.data() + i, j - i, end, r)) {
                r->stop = true;
                return;
            }
            i = j;
        }
        return;
    }

    const char pic = parms.picture2 ? parms.string2[0] : 0;
    unsigned char literal = static_cast<unsigned char>(parms.string2[0]);
    if (parms.picture2 && ctx.ebcdic && pic != '<' && pic != '>' && pic != '=') {
        std::string one(1, parms.string2[0]);
        FindToEbcdic(nullptr, one, ctx.charsetDisplay);
        literal = static_cast<unsigned char>(one[0]);
    }
    auto replacement = [&](unsigned char b) {
        return (pic == '<' || pic == '>' || pic == '=') ? PictureByte(pic, b, ctx) : literal;
    };
    // A blank string 1 also finds the blanks a short line is seen padded with; the whole range
    // of P'=' is set, extending a short line.
    const bool reachPastEnd = anyByte || static_cast<unsigned char>(parms.string1[0]) == blank;
    const long last = reachPastEnd ? to : std::min(size, to);
    for (long c = from; c <= last; ++c) {
        const bool inLine = c <= static_cast<long>(t.size());
        const unsigned char b =
            inLine ? static_cast<unsigned char>(t[static_cast<size_t>(c - 1)]) : blank;
        if (!anyByte && !m.oneByte[b]) continue;
        ++r->matches;
        const unsigned char nb = replacement(b);
        if (nb == b && (inLine || !anyByte)) continue;  // nothing would change
        if (NumberFieldRefused(s, ctx, c, c)) {
            r->stop = true;
            return;
        }
        if (!inLine) t.resize(static_cast<size_t>(c), static_cast<char>(blank));
        t[static_cast<size_t>(c - 1)] = static_cast<char>(nb);
        ++r->changes;
    }
}
