// The FIND/CHANGE/EXCLUDE operand parser and the remembered texts and strings.
#include "core/edit/find_parms.h"

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/session/codepage.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"

namespace {

enum KeywordCode {
    KW_ALL = 1,
    KW_DUPLINES,
    KW_EOL,
    KW_FIRST,
    KW_LAST,
    KW_NEXT,
    KW_NX,
    KW_PREFIX,
    KW_PREV,
    KW_QUIET,
    KW_SELECTION,
    KW_SUFFIX,
    KW_WORD,
    KW_X,
    KW_STAR
};

struct Keyword {
    const char* word;
    int code;
};

constexpr Keyword kKeywords[] = {
    {"ALL", KW_ALL},
    {"DUPLINES", KW_DUPLINES},
    {"EOL", KW_EOL},
    {"FIRST", KW_FIRST},
    {"LAST", KW_LAST},
    {"NEXT", KW_NEXT},
    {"NX", KW_NX},
    {"PREFIX", KW_PREFIX},
    {"PREV", KW_PREV},
    {"QUIET", KW_QUIET},
    {"SELECTION", KW_SELECTION},
    {"SUFFIX", KW_SUFFIX},
    {"WORD", KW_WORD},
    {"X", KW_X},
    {"*", KW_STAR},
};

// A rewrite by "*" may recall a text that holds "*" again (a remembered text set by a macro);
// real operands never need more than one per string.
constexpr int kStarRewritesMax = 2;

bool IsQuote(char c) {
    return c == '\'' || c == '"';
}
// C, X or P: directly followed by a quote they open a string in that notation.
bool IsNotationLetter(char c) {
    return c != '\0' && std::strchr("cCxXpP", c) != nullptr;
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
char AsciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}
char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
    return true;
}

// The whole token must match, in either case: ALL is a keyword, while AL and ALLX give 0 and are
// read as strings.
int KeywordCodeOf(std::string_view token) {
    for (const Keyword& k : kKeywords)
        if (EqualsNoCase(token, k.word)) return k.code;
    return 0;
}

bool AllDigits(std::string_view t) {
    return !t.empty() && std::all_of(t.begin(), t.end(), IsDigit);
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = AsciiUpper(c);
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Pairs of hex digits to bytes; -1 for a non-hex character or an odd count.
int HexToBytes(std::string_view hex, std::string* out) {
    if (hex.size() % 2 != 0) return -1;
    // "4A4B" gives the bytes 0x4A and 0x4B. After a bad digit the bytes made so far stay in out,
    // so a caller must drop it on -1.
    for (size_t i = 0; i < hex.size(); i += 2) {
        int hi = HexValue(hex[i]), lo = HexValue(hex[i + 1]);
        if (hi < 0 || lo < 0) return -1;
        out->push_back(static_cast<char>(hi * 16 + lo));
    }
    return 0;
}

std::string HexText(std::string_view bytes) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 2);
    // Unsigned, so that a byte from 0x80 up does not give a negative index.
    for (unsigned char b : bytes) {
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 15]);
    }
    return out;
}

// A decimal column, held at INT_MAX when it is larger (it is then past every record length).
int ColumnValue(std::string_view digits) {
    long long v = 0;
    for (char c : digits) {
        v = v * 10 + (c - '0');
        // Tested after each digit, so v is at most INT_MAX before the next step and cannot
        // overflow.
        if (v > INT_MAX) return INT_MAX;
    }
    return static_cast<int>(v);
}

// A word that reads back as itself: no blank, not a keyword, label, number or notation.
bool ReadsBackAsWord(std::string_view w) {
    // These tests mirror those in Tokens; a new notation there needs a test here, or
    // FindQuotedForm writes a word that reads back as something else. A single period passes, as
    // Tokens takes it for a word too.
    if (w.empty() || w.find(' ') != std::string_view::npos || IsQuote(w[0])) return false;
    if (w[0] == '.' && w.size() > 1) return false;
    if (w.size() > 1 && IsQuote(w[1]) && IsNotationLetter(w[0])) return false;
    if (AllDigits(w) || KeywordCodeOf(w) != 0) return false;
    return true;
}

void CopyString(char* dst, std::string_view src) {
    // dst needs kFindStringMax + 1 bytes. A longer text is cut, and bytes of 0 are copied as they
    // are, so readers must go by the length kept beside it.
    size_t n = std::min(src.size(), static_cast<size_t>(kFindStringMax));
    std::memcpy(dst, src.data(), n);
    dst[n] = '\0';
}

bool AllBlanks(std::string_view t) {
    return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c == ' '; });
}

// Replaces the first blank-delimited SELECTION keyword of the saved text by "*" and eight blanks,
// so a repeat reads the selected text back from the remembered string.
void ReplaceSelectionWord(std::string& saved) {
    static constexpr std::string_view kWord = "SELECTION";
    // The replacement is as long as the nine letters, so the saved text keeps its length:
    // "SELECTION ALL" becomes "*", nine blanks and "ALL".
    for (size_t i = 0; i + kWord.size() <= saved.size(); ++i) {
        if (i > 0 && saved[i - 1] != ' ') continue;
        size_t end = i + kWord.size();
        if (end < saved.size() && saved[end] != ' ') continue;
        if (!EqualsNoCase(std::string_view(saved).substr(i, kWord.size()), kWord)) continue;
        saved.replace(i, kWord.size(), "*        ");
        return;
    }
}

// One object serves one parse. Tokens reads work_ from the left, setting flags in the FindParms
// and collecting strings, labels and numbers; Run then deals out the numbers, checks the whole,
// derives the case forms and the columns, translates to the file's character set and fills the
// buffers. Remember comes after that, because it reads the finished strings, but before the labels
// are looked up, so a search that fails on a missing label still leaves its strings remembered.
// Fail ends a step with a message and -1.
class Parser {
   public:
    Parser(Session* s, FindParms* p, const FindParseEnv& env) : s_(s), p_(p), env_(env) {}

    int Run(std::string_view text, int expected, int kind, bool required);

   private:
    int Fail(const char* id, const char* fmt, ...) VEK_PRINTF(3, 4);
    int Tokens();
    int Rewrite(int code, size_t tokenEnd);
    int TakeString(std::string&& value, int notation, const char* tooManyId);
    void Remember(int kind);

    // The notation a string was given in.
    enum { NOTE_WORD, NOTE_C, NOTE_X, NOTE_P, NOTE_QUOTED, NOTE_NUMBER };

    Session* s_;
    FindParms* p_;
    const FindParseEnv& env_;
    // The text as typed, apart from SELECTION; this is what is remembered for a repeat.
    std::string saved_;
    std::string work_;
    size_t pos_ = 0;
    bool have1_ = false, have2_ = false;
    std::string s1_, s2_;
    int labels_ = 0;
    int stars_ = 0;
    bool selectionSaved_ = false;
    // Held back until the end, when it is known which strings are still missing.
    std::vector<std::string> numbers_;
};

// Returns -1 so that a caller can hand it straight on. A message longer than the buffer is cut by
// vsnprintf.
int Parser::Fail(const char* id, const char* fmt, ...) {
    char text[1024];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    p_->error = 1;
    ShowMsgText(s_, id, text);
    return -1;
}

// Fills string 1, then string 2; a third fails under the caller's message id. C and X make a
// string exact, while a plain word, a quoted text and a number stay case-free: abc c'Xy' gives a
// case-free string 1 and an exact string 2.
int Parser::TakeString(std::string&& value, int notation, const char* tooManyId) {
    if (!have1_) {
        have1_ = true;
        s1_ = std::move(value);
        p_->exact1 = notation == NOTE_C || notation == NOTE_X;
        p_->hex1 = notation == NOTE_X;
        p_->picture1 = notation == NOTE_P;
        return 0;
    }
    if (!have2_) {
        have2_ = true;
        s2_ = std::move(value);
        p_->exact2 = notation == NOTE_C || notation == NOTE_X;
        p_->hex2 = notation == NOTE_X;
        p_->picture2 = notation == NOTE_P;
        p_->quoted2 = notation == NOTE_C || notation == NOTE_QUOTED;
        return 0;
    }
    return Fail(tooManyId, "too many strings.");
}

// Puts the recalled or selected text in place of everything up to the token's end and starts
// reading again. The words before it have already been taken, so nothing is lost: in 'a' * ALL
// with a remembered string 2 of 'b', work_ becomes 'b' ALL.
int Parser::Rewrite(int code, size_t tokenEnd) {
    std::string front;
    if (code == KW_SELECTION) {
        if (have1_)
            return Fail("FIND105",
                        "string one already set, can not set to current text selection.");
        if (!env_.selectionText || env_.selectionText(&front) != 0)
            return Fail("FIND110",
                        "text selection must be single line (or subset), command ignored.");
        if (!selectionSaved_) {
            ReplaceSelectionWord(saved_);
            selectionSaved_ = true;
        }
    } else {
        if (have2_ || ++stars_ > kStarRewritesMax)
            return Fail("FIND100", "too many '*' specified.");
        // Which remembered text is meant depends on what is already set: string 1 first, then
        // string 2. If there is none, the * simply vanishes.
        const std::string* recalled = !have1_ ? env_.lastStr1 : env_.lastStr2;
        if (recalled) front = *recalled;
    }
    // The rewritten text is held to the same limit as a typed one.
    if (front.size() + (work_.size() - tokenEnd) > static_cast<size_t>(kFindStringMax))
        return Fail("FIND95", "parameter string too long, must be <= 255 characters.");
    work_ = front + work_.substr(tokenEnd);
    pos_ = 0;
    // Last, so that a text refused for its length leaves the selection in place.
    if (code == KW_SELECTION && env_.selectionClear) env_.selectionClear();
    return 0;
}

// The order of the tests decides how a word reads: keyword, label, notation or quote, number,
// plain word. Quoting therefore turns ALL or .A into an ordinary string. A later keyword overrides
// an earlier one of its kind, so FIRST LAST searches for the last.
int Parser::Tokens() {
    while (true) {
        while (pos_ < work_.size() && work_[pos_] == ' ') ++pos_;
        if (pos_ >= work_.size()) return 0;
        const char c = work_[pos_];
        size_t end = work_.find(' ', pos_);
        if (end == std::string::npos) end = work_.size();
        // A view into work_, no longer valid once Rewrite has replaced that string.
        std::string_view token = std::string_view(work_).substr(pos_, end - pos_);

        if (!IsQuote(c)) {
            if (int code = KeywordCodeOf(token)) {
                switch (code) {
                    case KW_ALL:
                        p_->direction = FIND_ALL;
                        break;
                    case KW_DUPLINES:
                        p_->matchKind = FIND_MATCH_DUPLINES;
                        break;
                    case KW_EOL:
                        p_->matchKind = FIND_MATCH_EOL;
                        break;
                    case KW_FIRST:
                        p_->direction = FIND_FIRST;
                        break;
                    case KW_LAST:
                        p_->direction = FIND_LAST;
                        break;
                    case KW_NEXT:
                        p_->direction = FIND_NEXT;
                        break;
                    case KW_NX:
                        p_->scope = FIND_SCOPE_NX;
                        break;
                    case KW_PREFIX:
                        p_->matchKind = FIND_MATCH_PREFIX;
                        break;
                    case KW_PREV:
                        p_->direction = FIND_PREV;
                        break;
                    case KW_QUIET:
                        p_->quiet = 1;
                        break;
                    case KW_SUFFIX:
                        p_->matchKind = FIND_MATCH_SUFFIX;
                        break;
                    case KW_WORD:
                        p_->matchKind = FIND_MATCH_WORD;
                        break;
                    case KW_X:
                        p_->scope = FIND_SCOPE_X;
                        break;
                    case KW_SELECTION:
                    case KW_STAR:
                        // Rewrite sets pos_ to 0 itself, so the step to end below must not follow.
                        if (Rewrite(code, end) != 0) return -1;
                        continue;
                }
                pos_ = end;
                continue;
            }
        }

        // A period alone is a plain word.
        if (c == '.' && pos_ + 1 < work_.size() && work_[pos_ + 1] != ' ') {
            if (labels_ == 2) return Fail("FIND115", "too many labels.");
            if (token.size() > static_cast<size_t>(kFindLabelMax)) {
                return s_->edition == "Tolmar" ? Fail("FIND120", "Label too long")
                                               : Fail("FIND120", "Label too long.");
            }
            char* label = labels_ == 0 ? p_->label1 : p_->label2;
            std::memcpy(label, token.data(), token.size());
            label[token.size()] = '\0';
            ++labels_;
            pos_ = end;
            continue;
        }

        const bool notation =
            pos_ + 1 < work_.size() && IsQuote(work_[pos_ + 1]) && IsNotationLetter(c);
        if (notation || IsQuote(c)) {
            const size_t open = notation ? pos_ + 1 : pos_;
            const char quote = work_[open];
            // There is no escape for a quote: 'a''b' reads as two strings, a and b. No blank is
            // needed after the closing one, and without a closing one the string takes the rest of
            // the text, blanks included.
            size_t close = work_.find(quote, open + 1);
            size_t next = close == std::string::npos ? work_.size() : close + 1;
            if (close == std::string::npos) close = work_.size();
            std::string body = work_.substr(open + 1, close - open - 1);
            pos_ = next;
            const char letter = AsciiUpper(c);
            if (!notation) {
                if (TakeString(std::move(body), NOTE_QUOTED, "FIND150") != 0) return -1;
            } else if (letter == 'C') {
                if (TakeString(std::move(body), NOTE_C, "FIND125") != 0) return -1;
            } else if (letter == 'X') {
                // Tested before the digits, so that a third string is reported as such even when
                // its hex is bad. It also means TakeString below cannot fail, and its result is
                // not looked at.
                if (have1_ && have2_) return Fail("FIND130", "too many strings.");
                std::string bytes;
                if (HexToBytes(body, &bytes) != 0)
                    return Fail("FIND135", "bad or unpaired hex digit, valid range 0..F.");
                TakeString(std::move(bytes), NOTE_X, "FIND130");
            } else {
                if (have1_ && have2_) return Fail("FIND140", "too many strings.");
                if (have1_) {
                    // String 2 may hold '=', '<' and '>', which are not in this list.
                    for (char b : body)
                        if (std::strchr("#$-.@^", b) != nullptr && b != '\0')
                            return Fail("FIND145", "'%c' not allowed in picture STRING2", b);
                }
                TakeString(std::move(body), NOTE_P, "FIND140");
            }
            continue;
        }

        if (AllDigits(token)) {
            numbers_.emplace_back(token);
            pos_ = end;
            continue;
        }

        std::string word(token);
        pos_ = end;
        if (TakeString(std::move(word), NOTE_WORD, "FIND155") != 0) return -1;
    }
}

void Parser::Remember(int kind) {
    // FindQuotedForm reads the buffers in the FindParms, so they must be filled before this runs.
    // A string that was not given leaves the remembered one alone.
    const bool global = VarGet(s_, "ZEDIT.FIND.GLOBAL") == "TRUE";
    if (have1_ && env_.lastStr1) {
        *env_.lastStr1 = FindQuotedForm(*p_, 1, env_.ebcdic, env_.charsetDisplay);
        if (global) VarSet(s_, "ZFIND.LAST.STR1", *env_.lastStr1);
    }
    if (kind == FIND_PARSE_CHANGE && have2_ && env_.lastStr2) {
        *env_.lastStr2 = FindQuotedForm(*p_, 2, env_.ebcdic, env_.charsetDisplay);
        if (global) VarSet(s_, "ZFIND.LAST.STR2", *env_.lastStr2);
    }
    // The strings above are remembered without this flag, the whole text only with it, and
    // FindParseParms clears it after every parse. A CHANGE is stored as the last FIND as well.
    if (VarGet(s_, "ZFIND.SAVE") != "TRUE") return;
    if (env_.lastFindParms) *env_.lastFindParms = saved_;
    if (global) VarSet(s_, "ZFIND.LAST.FIND.PARMS", saved_);
    if (kind == FIND_PARSE_CHANGE) {
        if (env_.lastChangeParms) *env_.lastChangeParms = saved_;
        if (global) VarSet(s_, "ZFIND.LAST.CHANGE.PARMS", saved_);
    }
}

int Parser::Run(std::string_view text, int expected, int kind, bool required) {
    if (text.size() > static_cast<size_t>(kFindStringMax))
        return Fail("FIND95", "parameter string too long, must be <= 255 characters.");
    // Nothing typed succeeds with the FindParms as they were set up, and nothing is remembered.
    if (text.empty()) return 0;
    p_->direction = FIND_NEXT;
    saved_ = text;
    work_ = text;

    if (Tokens() != 0) return -1;

    // Numbers fill the strings still missing, then the columns. DUPLINES compares columns and
    // needs no string: its numbers are columns.
    const bool duplines = p_->matchKind == FIND_MATCH_DUPLINES;
    int columns = 0;
    // Strings come before columns: FIND 12 34 looks for 12 in a range starting at column 34, while
    // CHANGE 5 6 10 20 changes 5 to 6 within columns 10 to 20.
    for (std::string& number : numbers_) {
        if (!have1_ && !duplines) {
            TakeString(std::move(number), NOTE_NUMBER, "");
        } else if (kind == FIND_PARSE_CHANGE && !have2_) {
            TakeString(std::move(number), NOTE_NUMBER, "");
        } else {
            if (columns == 2) return Fail("FIND160", "too many columns specified.");
            int value = ColumnValue(number);
            if (value == 0) return Fail("FIND165", "can't specify column 0.");
            (columns == 0 ? p_->colStart : p_->colEnd) = value;
            ++columns;
        }
    }
    numbers_.clear();

    const int given = (have1_ ? 1 : 0) + (have2_ ? 1 : 0);
    if (given < expected && !duplines) {
        return Fail("FIND170",
                    "Expected %d string parameters, got %d string parameters.\n\nIf you "
                    "specified a string starting with a period, put it in quotes.",
                    expected, given);
    }

    std::string lower, upper;
    p_->len1 = static_cast<int>(s1_.size());
    // An exact string has no case forms; both stay empty. The folding works on ASCII codes and so
    // must come before the translation to EBCDIC below.
    if (!p_->exact1) {
        lower = s1_;
        upper = s1_;
        for (char& c : lower) c = AsciiLower(c);
        for (char& c : upper) c = AsciiUpper(c);
    }
    p_->len2 = static_cast<int>(s2_.size());
    // Likewise before the translation. Quoted, exact and picture strings are raised too; hex bytes
    // are kept as given.
    if (env_.caps && !p_->hex2)
        for (char& c : s2_) c = AsciiUpper(c);

    p_->blank1 = AllBlanks(s1_);
    p_->blank2 = AllBlanks(s2_);
    if (p_->picture1 && p_->picture2 && p_->len1 != p_->len2)
        return Fail("FIND175", "picture STRING2 must be same length as picture STRING1");

    // Without columns the bounds apply. A single column pins the string: column 10 and length 3
    // give 10..12, where only a match starting at 10 fits. For DUPLINES it runs on to the right
    // bound, or covers just itself when it lies beyond.
    if (columns == 0) {
        p_->colStart = env_.boundsLeft;
        p_->colEnd = env_.boundsRight;
    } else if (columns == 1 && duplines) {
        p_->colEnd = std::max(p_->colStart, env_.boundsRight);
    } else if (columns == 1) {
        long end = static_cast<long>(p_->colStart) + p_->len1 - 1;
        p_->colEnd = static_cast<int>(std::min<long>(end, INT_MAX));
    }
    if (p_->colStart > env_.maxRecLen || p_->colEnd > env_.maxRecLen) {
        return Fail("FIND177",
                    "Col range for FIND/CHANGE, start %d, end %d, exceeds max rec length.\n\n"
                    "Invoke PROF command to see active File Profile, see field "
                    "'MaxRecordLength'",
                    p_->colStart, p_->colEnd);
    }

    for (char* label : {p_->label1, p_->label2})
        for (char* c = label; *c; ++c) *c = AsciiUpper(*c);
    if (required && p_->len1 == 0 && !duplines)
        return Fail("FIND180", "string length 0, may need to be enclosed in quotes");

    // Hex is already in the file's bytes, and a picture stays in the display set because
    // FindMatcherInit needs its class characters readable and translates the literals one by one.
    // Both case forms are translated along with string 1, as the matcher compares those.
    if (env_.ebcdic) {
        if (!p_->hex1 && !p_->picture1 && !s1_.empty()) {
            FindToEbcdic(s_, s1_, env_.charsetDisplay);
            FindToEbcdic(s_, lower, env_.charsetDisplay);
            FindToEbcdic(s_, upper, env_.charsetDisplay);
        }
        if (!p_->hex2 && !p_->picture2 && !s2_.empty()) FindToEbcdic(s_, s2_, env_.charsetDisplay);
    }
    CopyString(p_->string1, s1_);
    CopyString(p_->string2, s2_);
    CopyString(p_->string1Lower, lower);
    CopyString(p_->string1Upper, upper);

    Remember(kind);

    long line1 = -1, line2 = -1;
    if (p_->label1[0]) {
        line1 = env_.labelFind ? env_.labelFind(p_->label1) : -1;
        if (line1 < 0) return Fail("FIND185", "Label '%s' not found.", p_->label1);
    }
    if (p_->label2[0]) {
        line2 = env_.labelFind ? env_.labelFind(p_->label2) : -1;
        if (line2 < 0) return Fail("FIND190", "Label '%s' not found.", p_->label2);
        if (line2 < line1) std::swap(p_->label1, p_->label2);
    }

    // Comes last, so string 1 is already remembered when this fails.
    if ((env_.searchKind == SEARCH_FIND || env_.searchKind == SEARCH_EXCLUDE) && have1_ && have2_)
        return Fail("FIND195", "FIND, too many strings.");
    return 0;
}

}  // namespace

int FindParseParms(Session* s, FindParms* parms, std::string_view text, int expectedStrings,
                   int kind, bool string1Required, const FindParseEnv& env) {
    *parms = FindParms{};
    Parser parser(s, parms, env);
    int rc = parser.Run(text, expectedStrings, kind, string1Required);
    // Cleared whether the parse succeeded or not, so the flag counts for one parse only.
    VarSet(s, "ZFIND.SAVE", "");
    return rc;
}

// Turns a stored string back into an operand that Tokens can read, which is how * recalls it.
// Exact Ab becomes c'Ab', a case-free it's becomes "it's", and the hex bytes 41 42 become x'4142'.
std::string FindQuotedForm(const FindParms& parms, int which, bool ebcdic, int charsetDisplay) {
    const bool first = which == 1;
    const std::string_view stored(
        first ? parms.string1 : parms.string2,
        static_cast<size_t>(std::max(0, first ? parms.len1 : parms.len2)));
    const bool hex = first ? parms.hex1 : parms.hex2;
    const bool exact = first ? parms.exact1 : parms.exact2;
    const bool picture = first ? parms.picture1 : parms.picture2;
    if (hex) return "x'" + HexText(stored) + "'";

    std::string shown(stored);
    if (ebcdic && !picture) FindFromEbcdic(nullptr, shown, charsetDisplay);
    const bool apostrophe = shown.find('\'') != std::string::npos;
    const bool doubleQuote = shown.find('"') != std::string::npos;
    const bool nul = shown.find('\0') != std::string::npos;
    // it's"x holds both quotes and comes back bare if case-free; with a blank in it, it goes to
    // hex, from the stored bytes of the file, and is then matched exactly.
    if ((apostrophe && doubleQuote) || nul) {
        // No quote can carry it: a case-free word is written bare, anything else in hex.
        if (!exact && !picture && !nul && ReadsBackAsWord(shown)) return shown;
        return "x'" + HexText(stored) + "'";
    }
    const char quote = apostrophe ? '"' : '\'';
    std::string out;
    if (first) {
        if (picture)
            out += 'p';
        else if (exact)
            out += 'c';
    }
    out += quote;
    out += shown;
    out += quote;
    return out;
}

// Makes a repeat move by one occurrence: ALL 'all' QUIET becomes next 'all' with its blanks kept,
// since a quoted text is copied whole and a keyword inside it is not touched. The quotes are cut
// by the same rules as in Tokens.
std::string FindRepeatParmsRewrite(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 16);
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ') {
            out += text[i++];
            continue;
        }
        const bool notation =
            i + 1 < text.size() && IsQuote(text[i + 1]) && IsNotationLetter(text[i]);
        if (notation || IsQuote(text[i])) {
            const size_t open = notation ? i + 1 : i;
            const size_t close = text.find(text[open], open + 1);
            const size_t end = close == std::string_view::npos ? text.size() : close + 1;
            out.append(text.substr(i, end - i));
            i = end;
            continue;
        }
        size_t end = text.find(' ', i);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view word = text.substr(i, end - i);
        i = end;
        const int code = KeywordCodeOf(word);
        if (code == KW_ALL || code == KW_FIRST)
            out += "next";
        else if (code == KW_LAST)
            out += "prev";
        else if (code != KW_QUIET)
            out.append(word);
    }
    return out;
}

void FindParmsSetExact(FindParms* parms, std::string_view bytes, int colStart, int colEnd) {
    *parms = FindParms{};
    // Skips the parser: the bytes must already be in the file's character set, and nothing is
    // remembered. The case forms stay empty, which suits the exact mode. A longer text is cut, and
    // len1 with it.
    parms->direction = FIND_NEXT;
    parms->exact1 = 1;
    CopyString(parms->string1, bytes);
    parms->len1 = static_cast<int>(std::min(bytes.size(), static_cast<size_t>(kFindStringMax)));
    parms->blank1 = AllBlanks(std::string_view(parms->string1, static_cast<size_t>(parms->len1)));
    parms->colStart = colStart;
    parms->colEnd = colEnd;
}

// Works in place, one byte for one byte, so lengths and columns hold. Display set 1 is the IBM PC
// one; each other value is taken as ISO 8859.
void FindToEbcdic(Session* s, std::string& bytes, int charsetDisplay) {
    const long n = static_cast<long>(bytes.size());
    if (charsetDisplay == 1)
        XlateIbmpcToEbcdic(s, bytes.data(), bytes.data(), n);
    else
        XlateIso8859ToEbcdic(s, bytes.data(), bytes.data(), n);
}

void FindFromEbcdic(Session* s, std::string& bytes, int charsetDisplay) {
    const long n = static_cast<long>(bytes.size());
    if (charsetDisplay == 1)
        XlateEbcdicToIbmpc(s, bytes.data(), bytes.data(), n);
    else
        XlateEbcdicToIso8859(s, bytes.data(), bytes.data(), n);
}

// In ASCII only a to z change, by 32; accented letters pass through. For an EBCDIC file
// EbcdicToUpper decides.
unsigned char FindByteUpper(unsigned char b, bool ebcdic) {
    if (!ebcdic) return (b >= 'a' && b <= 'z') ? static_cast<unsigned char>(b - 32) : b;
    return EbcdicToUpper(b);
}

unsigned char FindByteLower(unsigned char b, bool ebcdic) {
    if (!ebcdic) return (b >= 'A' && b <= 'Z') ? static_cast<unsigned char>(b + 32) : b;
    return EbcdicToLower(b);
}
