/*
 * Implements the string functions of the macro language, and the negation of a boolean text. Each
 * function checks its argument count, fetches its arguments as texts, checks their values and only
 * then computes, so a refused call changes no variable. Functions that change their first argument
 * store the new text in its variable and return null; the others return their answer as text,
 * numbers and TRUE or FALSE included. Splitting does both: it fills an array and returns the
 * number of words. Columns count from 1 and are turned into offsets from 0 just before use, and 0
 * as a found column means not found.
 */
#include "core/macro/builtins_str.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/macro/builtin_args.h"
#include "core/macro/builtins.h"
#include "core/macro/compblk.h"
#include "core/macro/interp.h"
#include "core/macro/macro_prog.h"
#include "core/macro/macro_var.h"

namespace {

// The text limit as a signed number, so that it compares with lengths and with numbers from
// macros, which may be negative.
constexpr int32_t kMax = static_cast<int32_t>(kBuiltinTextMax);

// Raises the runtime error and supplies the value to return with it. A null result stays null, for
// the functions that answer through their first argument.
const char* Fail(CompBlk* b, StmtNode* call, const char* text, const char* result) {
    RuntimeError(b, call, text);
    return result ? BuiltinResult(result) : nullptr;
}

int32_t Number(const std::string& text) {
    return MacroTextNumber(text);
}
int32_t Len(const std::string& text) {
    return static_cast<int32_t>(text.size());
}

// v is null when the argument was not a variable; the new text is then dropped without an error. A
// text over the limit is cut to it, so a function that must refuse such a text has to check before
// it calls this.
void Store(CompBlk* b, MacroVar* v, std::string_view text) {
    if (v) MacroVarSetText(b, v, text.substr(0, kBuiltinTextMax));
}

// Plain ASCII ranges in this and the tests below, independent of the locale: accented letters and
// bytes above 127 belong to no class.
bool IsAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsAlnum(char c) {
    return IsAlpha(c) || IsDigit(c);
}
bool IsLower(char c) {
    return c >= 'a' && c <= 'z';
}
bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}

constexpr const char* kOneString = "RUNTIME: one parameter required, P1=string";
constexpr const char* kNullString = "RUNTIME: parm2, string is null";

// STRLWR, STRUPR, STRREV: the text of a variable changes where it is stored; a literal or a
// constant is read only.
template <typename Change>
const char* InPlace(CompBlk* b, MacroFunction* f, StmtNode* call, Change change) {
    if (BuiltinCountWrong(b, call, 1, kOneString)) return nullptr;
    MacroVar* v = nullptr;
    std::string text;
    // An empty text has nothing to change, so its variable is not written at all.
    if (!BuiltinReceiver(b, f, call, 0, v, text) || text.empty()) return nullptr;
    change(text);
    Store(b, v, text);
    return nullptr;
}

template <bool (*Is)(char)>
const char* ClassTest(CompBlk* b, MacroFunction* f, StmtNode* call) {
    if (BuiltinCountWrong(b, call, 1, kOneString)) return BuiltinResult("FALSE");
    std::string text;
    if (!BuiltinArgText(b, f, call, 0, text)) return BuiltinResult("FALSE");
    // The test for empty is needed because all_of is true for an empty range; an empty text must
    // answer FALSE.
    const bool all = !text.empty() && std::all_of(text.begin(), text.end(), Is);
    return BuiltinResult(all ? "TRUE" : "FALSE");
}

// Splits text into words by the delimiters into the array receiver P1; quotes group a word
// when quoted is set.
const char* Parse(CompBlk* b, MacroFunction* f, StmtNode* call, bool quoted) {
    if (BuiltinCountWrong(
            b, call, 3,
            "RUNTIME: three parameters required, P1=array-receiver, P2=source-string, "
            "P3=parse-pattern-string"))
        return BuiltinResult("0");
    StmtNode* p1 = BuiltinArg(call, 0);
    if (!p1 || p1->kind != NODE_VAR) return Fail(b, call, "RUNTIME: parm1 must be a variable", "0");
    // The array is resolved before the other arguments are evaluated, but a null result is
    // reported only after them, so an error in P2 or P3 comes first.
    MacroVar* array = VarRefResolve(b, f, p1);
    if (b->errorCode) return BuiltinResult("0");
    std::string text, delims;
    if (!BuiltinArgText(b, f, call, 1, text) || !BuiltinArgText(b, f, call, 2, delims))
        return BuiltinResult("0");
    if (!array) return Fail(b, call, "RUNTIME: parm1, unable to resolve var reference", "0");
    if (!array->isArray) return Fail(b, call, "RUNTIME: parm1 must be an array variable", "0");
    int32_t count = 0;
    size_t i = 0;
    const size_t n = text.size();
    // Each pass skips blanks, cuts one word and moves i behind it and its delimiter. With "," as
    // delimiter "a, b,,c" gives a, b and c and the result 3: the empty piece between the two
    // commas is dropped.
    while (true) {
        while (i < n && text[i] == ' ') ++i;
        if (i >= n) break;
        std::string_view word;
        const char c = text[i];
        // A quote counts only where a word begins, and only the same kind of quote closes it;
        // without one the word runs to the end of the text. With "," the text 'a,b',c gives a,b
        // and c when quoted is set, but three words when it is not. The comma after the closing
        // quote yields an empty word on the next pass, which is dropped.
        if (quoted && (c == '"' || c == '\'')) {
            const size_t close = text.find(c, i + 1);
            const size_t end = close == std::string::npos ? n : close;
            word = std::string_view(text).substr(i + 1, end - i - 1);
            i = close == std::string::npos ? n : close + 1;
        } else {
            // With no delimiters the rest of the text is one word. A blank separates words only if
            // it is among the delimiters: "one two, three" split at "," gives "one two" and
            // "three", the blanks at the ends being removed.
            const size_t stop = delims.empty() ? std::string::npos : text.find_first_of(delims, i);
            const size_t end = stop == std::string::npos ? n : stop;
            word = std::string_view(text).substr(i, end - i);
            while (!word.empty() && word.back() == ' ') word.remove_suffix(1);
            i = stop == std::string::npos ? n : stop + 1;
        }
        // i has already moved on, so skipping the word cannot stall the loop. An empty pair of
        // quotes is dropped here too.
        if (word.empty()) continue;
        MacroVar* element = nullptr;
        // Elements the array already has are overwritten first, and new ones are appended after
        // them. Elements beyond the returned count keep their old text, so the macro must go by
        // the count.
        if (array->count > count) {
            element = MacroArrayGet(b, array, count);
        } else {
            // If the array cannot grow, the words stored so far stay and their number is returned.
            while (array->count <= count)
                if (!(element = MacroArrayAppend(b, array))) return BuiltinNumberResult(count);
        }
        Store(b, element, word);
        ++count;
    }
    return BuiltinNumberResult(count);
}

const char* StripOne(CompBlk* b, MacroFunction* f, StmtNode* call, bool leading) {
    if (BuiltinCountWrong(
            b, call, 2,
            "RUNTIME: two parameters required, P1=target-string, P2=strip-pattern-string"))
        return nullptr;
    MacroVar* v = nullptr;
    std::string text, pad;
    if (!BuiltinReceiver(b, f, call, 0, v, text) || !BuiltinArgText(b, f, call, 1, pad))
        return nullptr;
    // Exactly one character is required, so an empty pattern is refused as well; pad[0] below
    // depends on it.
    if (pad.size() != 1)
        return Fail(b, call,
                    leading ? "RUNTIME: StrStripLead strip pattern string too long."
                            : "RUNTIME: StrStripTrail strip pattern string too long.",
                    nullptr);
    if (text.empty()) return nullptr;
    if (leading) {
        // No other character found means the text is all padding, and everything goes. Stripping
        // "0" from "000120" finds offset 3 and leaves "120".
        const size_t first = text.find_first_not_of(pad[0]);
        text.erase(0, first == std::string::npos ? text.size() : first);
    } else {
        // Cuts behind the last character to keep: for "12000" and "0" that is offset 1, so the
        // text is cut from offset 2 and "12" remains.
        const size_t last = text.find_last_not_of(pad[0]);
        text.erase(last == std::string::npos ? 0 : last + 1);
    }
    Store(b, v, text);
    return nullptr;
}

}  // namespace

const char* BuiltinStrCat(CompBlk* b, MacroFunction* f, StmtNode* call) {
    if (BuiltinCountWrong(b, call, 2,
                          "RUNTIME: two parameters required, P1=target-string, P2=catenate-string"))
        return nullptr;
    StmtNode* p1 = BuiltinArg(call, 0);
    // A literal is refused here, while the other functions that change P1 only lose their result.
    if (!p1 || p1->kind != NODE_VAR)
        return Fail(b, call, "RUNTIME: parm1 must be a variable", nullptr);
    MacroVar* v = nullptr;
    std::string text, tail;
    text.reserve(kBuiltinTextMax + 1);  // the joined text fits without moving again
    if (!BuiltinReceiver(b, f, call, 0, v, text) || !BuiltinArgText(b, f, call, 1, tail))
        return nullptr;
    // A join that is too long is refused whole instead of being cut, and the variable keeps its
    // old text.
    if (text.size() + tail.size() > kBuiltinTextMax)
        return Fail(b, call, "RUNTIME: catenated strings would overflow buffer", nullptr);
    text += tail;
    // The length was checked above, so no cut is needed and the text goes straight to the
    // variable.
    if (v) MacroVarSetText(b, v, text);
    return nullptr;
}

const char* BuiltinStrCenter(CompBlk* b, MacroFunction* f, StmtNode* call) {
    if (BuiltinCountWrong(b, call, 3,
                          "RUNTIME: three parameters required, P1=string-to-center, P2=pad-string, "
                          "P3=length"))
        return nullptr;
    MacroVar* v = nullptr;
    std::string text, pad, length;
    if (!BuiltinReceiver(b, f, call, 0, v, text) || !BuiltinArgText(b, f, call, 1, pad) ||
        !BuiltinArgText(b, f, call, 2, length))
        return nullptr;
    if (pad.size() != 1) return Fail(b, call, "RUNTIME: CENTER pad string too long.", nullptr);
    // A length over the limit is lowered to it. A text already that long stays as it is, and so
    // does any text when the length is zero or negative.
    const int32_t want = std::min(Number(length), kMax);
    if (Len(text) >= want) return nullptr;
    // The left side gets half of the missing characters rounded down, the right side the rest:
    // "abc" centered in 8 with "*" lacks 5 and becomes "**abc***".
    const int32_t d = want - Len(text);
    Store(b, v,
          std::string(static_cast<size_t>(d / 2), pad[0]) + text +
              std::string(static_cast<size_t>(d - d / 2), pad[0]));
    return nullptr;
}

// Answers -1, 0 or 1. A failed call answers "1", so it never looks like equality.
const char* BuiltinStrCmp(CompBlk* b, MacroFunction* f, StmtNode* call) {
    if (BuiltinCountWrong(b, call, 2, "RUNTIME: two parameters required, P1=string1, P2=string2"))
        return BuiltinResult("1");
    std::string one, two;
    if (!BuiltinArgText(b, f, call, 0, one) || !BuiltinArgText(b, f, call, 1, two))
        return BuiltinResult("1");
    // Only the common length is compared, as unsigned bytes; if that is equal the shorter text is
    // the lower one. "ab" against "abc" gives -1, "b" against "abc" gives 1.
    const size_t n = std::min(one.size(), two.size());
    int c = std::memcmp(one.data(), two.data(), n);
    if (c == 0) c = one.size() < two.size() ? -1 : one.size() > two.size() ? 1 : 0;
    return BuiltinResult(c < 0 ? "-1" : c > 0 ? "1" : "0");
}

const char* BuiltinStrCpy(CompBlk* b, MacroFunction* f, StmtNode* call) {
    if (BuiltinCountWrong(b, call, 2,
                          "RUNTIME: two parameters required, P1=target-string, P2=copy-string"))
        return nullptr;
    MacroVar* v = nullptr;
    // The old text comes along with the variable and is not used. The copy is cut to the text
    // limit when stored.
    std::string old, text;
    if (!BuiltinReceiver(b, f, call, 0, v, old) || !BuiltinArgText(b, f, call, 1, text))
        return nullptr;
    Store(b, v, text);
    return nullptr;
}

const char* BuiltinStrDelSubstr(CompBlk* b, MacroFunction* f, StmtNode* call) {
    if (BuiltinCountWrong(b, call, 3,
                          "RUNTIME: three parameters required, P1=string, P2=start-col, P3=length"))
        return nullptr;
    MacroVar* v = nullptr;
    std::string text, start, count;
    if (!BuiltinReceiver(b, f, call, 0, v, text) || !BuiltinArgText(b, f, call, 1, start) ||
        !BuiltinArgText(b, f, call, 2, count))
        return nullptr;
    // Held in 64 bits so that the sum of column and length below cannot overflow when both are
    // large.
    const int64_t from = Number(start), n = Number(count);
    if (from < 1) return Fail(b, call, "RUNTIME: parm2, delete column is less or equal 0", nullptr);
    // The last column to remove must lie in the text: for "abcdef", column 3 and length 2 it is 4,
    // and "abef" remains. This runs before the test for a length of zero, so column 10 with length
    // 0 is still an error for that text.
    if (from + n - 1 > Len(text))
        return Fail(b, call,
                    "RUNTIME: parm2, parm3, delete column plus delete length exceeds string length",
                    nullptr);
    if (n <= 0) return nullptr;  // nothing to remove, and nothing before the text touched
    text.erase(static_cast<size_t>(from - 1), static_cast<size_t>(n));
    Store(b, v, text);
    return nullptr;
}

const char* BuiltinStrFindLast(CompBlk* b, MacroFunction* f, StmtNode* call) {
    if (BuiltinCountWrong(b, call, 2,
                          "RUNTIME: two parameters required, P1=source-string, P2=find-string"))
        return BuiltinResult("0");
    std::string text, find;
    if (!BuiltinArgText(b, f, call, 0, text) || !BuiltinArgText(b, f, call, 1, find))
        return BuiltinResult("0");
    // An empty text would match at the end of any string, so it is refused rather than reported as
    // found.
    if (find.empty()) return Fail(b, call, kNullString, "0");
    const size_t at = text.rfind(find);
    // The offset becomes a column: the last "ab" in "abcab" is at offset 3, so the answer is 4.
    return BuiltinNumberResult(at == std::string::npos ? 0 : static_cast<int32_t>(at) + 1);
}

const char* BuiltinStrFindSubstr(CompBlk* b, MacroFunction* f, StmtNode* call) {
    if (BuiltinCountWrong(b, call, 3,
                          "RUNTIME: three parameters required, P1=source-string, P2=find-string, "
                          "P3=start-col"))
        return BuiltinResult("0");
    std::string text, find, start;
    if (!BuiltinArgText(b, f, call, 0, text) || !BuiltinArgText(b, f, call, 1, find) ||
        !BuiltinArgText(b, f, call, 2, start))
        return BuiltinResult("0");
    if (find.empty()) return Fail(b, call, kNullString, "0");
    const int64_t from = Number(start);
    if (from < 1) return Fail(b, call, "RUNTIME: parm3, start column is less or equal 0", "0");
    // When the searched text no longer fits behind the start column the answer is 0, not an error.
    // This also keeps the offset below inside the text.
    if (from + Len(find) - 1 > Len(text)) return BuiltinResult("0");
    const size_t at = text.find(find, static_cast<size_t>(from - 1));
    // The column counts from the beginning of the text, not from the start column: "ab" in "abcab"
    // from column 2 is found at 4.
    return BuiltinNumberResult(at == std::string::npos ? 0 : static_cast<int32_t>(at) + 1);
}

const char* BuiltinStrGenStr(CompBlk* b, MacroFunction* f, StmtNode* call) {
    if (BuiltinCountWrong(b, call, 2,
                          "RUNTIME: two parameters required, P1=pattern-string, P2=target-length"))
        return BuiltinResult("");
    std::string pattern, length;
    if (!BuiltinArgText(b, f, call, 0, pattern) || !BuiltinArgText(b, f, call, 1, length))
        return BuiltinResult("");
    const int32_t want = std::min(Number(length), kMax);
    // An empty pattern must be stopped here, since the loop below would never reach the wanted
    // length with it. A length of 0 is an error, but a negative one gives an empty text.
    if (pattern.empty() || want == 0)
        return Fail(b, call, "RUNTIME: StrGenStr null pattern string or target length 0", "");
    // Whole patterns are added until the length is reached, and the surplus is cut off on return:
    // "ab" for length 5 grows to "ababab" and gives "ababa".
    std::string out;
    while (Len(out) < want) out += pattern;
    if (want < 0) out.clear();
    return BuiltinResult(std::string_view(out).substr(0, want < 0 ? 0 : want));
}

const char* BuiltinStrGetSubstr(CompBlk* b, MacroFunction* f, StmtNode* call) {
    if (BuiltinCountWrong(b, call, 3,
                          "RUNTIME: three parameters required, P1=source-string, P2=start-col, "
                          "P3=length"))
        return BuiltinResult("");
    std::string text, start, count;
    if (!BuiltinArgText(b, f, call, 0, text) || !BuiltinArgText(b, f, call, 1, start) ||
        !BuiltinArgText(b, f, call, 2, count))
        return BuiltinResult("");
    // The cut comes before the range check, so start and count are measured against the shortened
    // text.
    if (Len(text) > kMax) text.resize(kBuiltinTextMax);
    const int64_t from = Number(start), n = Number(count);
    if (from < 1) return Fail(b, call, "RUNTIME: parm2, start column is less or equal 0", "");
    // A count of 0 is an error here, whereas StrDelSubstr takes it as nothing to do.
    if (n < 1) return Fail(b, call, "RUNTIME: parm3, count is less or equal 0", "");
    // For "abcdef", start 2 and count 3 the last column is 4, which fits, and the answer is "bcd".
    if (from + n - 1 > Len(text))
        return Fail(b, call, "RUNTIME: parm2, parm3, start column plus count exceeds string length",
                    "");
    return BuiltinResult(
        std::string_view(text).substr(static_cast<size_t>(from - 1), static_cast<size_t>(n)));
}

const char* BuiltinStrInsSubstr(CompBlk* b, MacroFunction* f, StmtNode* call) {
    if (BuiltinCountWrong(b, call, 3,
                          "RUNTIME: three parameters required, P1=target-string, P2=insert-string, "
                          "P3=insert-column"))
        return nullptr;
    MacroVar* v = nullptr;
    std::string text, insert, column;
    if (!BuiltinReceiver(b, f, call, 0, v, text) || !BuiltinArgText(b, f, call, 1, insert) ||
        !BuiltinArgText(b, f, call, 2, column))
        return nullptr;
    const int64_t col = Number(column);
    if (insert.empty()) return Fail(b, call, kNullString, nullptr);
    if (col < 1) return Fail(b, call, "RUNTIME: parm3, insert column is less or equal 0", nullptr);
    // One column past the end is allowed and appends: in "abcd" column 5 is valid and 6 is not.
    // Inserting "XY" at column 3 gives "abXYcd".
    if (col - 1 > Len(text))
        return Fail(b, call, "RUNTIME: parm3, insert column greater than base string length",
                    nullptr);
    // Checked before inserting, because storing would otherwise cut the end of the text silently.
    if (text.size() + insert.size() > kBuiltinTextMax)
        return Fail(b, call,
                    "RUNTIME: parm2, parm3, base string length plus insert length exceeds maximum "
                    "buffer size",
                    nullptr);
    text.insert(static_cast<size_t>(col - 1), insert);
    Store(b, v, text);
    return nullptr;
}

const char* BuiltinStrIsAlnum(CompBlk* b, MacroFunction* f, StmtNode* call) {
    return ClassTest<IsAlnum>(b, f, call);
}
const char* BuiltinStrIsAlpha(CompBlk* b, MacroFunction* f, StmtNode* call) {
    return ClassTest<IsAlpha>(b, f, call);
}
const char* BuiltinStrIsDigit(CompBlk* b, MacroFunction* f, StmtNode* call) {
    return ClassTest<IsDigit>(b, f, call);
}
const char* BuiltinStrIsLower(CompBlk* b, MacroFunction* f, StmtNode* call) {
    return ClassTest<IsLower>(b, f, call);
}
const char* BuiltinStrIsUpper(CompBlk* b, MacroFunction* f, StmtNode* call) {
    return ClassTest<IsUpper>(b, f, call);
}

// Looks for P1 as one connected piece of P2, not character by character: "bc" in "abcd" is TRUE,
// "ac" is FALSE. If either text is empty the answer is FALSE.
const char* BuiltinStrIsInSet(CompBlk* b, MacroFunction* f, StmtNode* call) {
    if (BuiltinCountWrong(b, call, 2,
                          "RUNTIME: two parameters required, P1=check-string, P2=set-string"))
        return BuiltinResult("FALSE");
    std::string check, set;
    if (!BuiltinArgText(b, f, call, 0, check) || !BuiltinArgText(b, f, call, 1, set))
        return BuiltinResult("FALSE");
    const bool in = !check.empty() && !set.empty() && set.find(check) != std::string::npos;
    return BuiltinResult(in ? "TRUE" : "FALSE");
}

const char* BuiltinStrLen(CompBlk* b, MacroFunction* f, StmtNode* call) {
    if (BuiltinCountWrong(b, call, 1, kOneString)) return BuiltinResult("");
    // Only its length is wanted: nothing is evaluated after it, so it is not copied aside.
    const size_t length = Eval(b, f, BuiltinArg(call, 0)).size();
    // The length means nothing if the evaluation failed, so the error is tested before it is used.
    if (b->errorCode) return BuiltinResult("");
    return BuiltinNumberResult(static_cast<int32_t>(length));
}

const char* BuiltinStrLwr(CompBlk* b, MacroFunction* f, StmtNode* call) {
    // Shifts the ASCII letters A to Z only; all other bytes stay, and the length does not change.
    return InPlace(b, f, call, [](std::string& t) {
        for (char& c : t)
            if (IsUpper(c)) c = static_cast<char>(c - 'A' + 'a');
    });
}

const char* BuiltinStrUpr(CompBlk* b, MacroFunction* f, StmtNode* call) {
    return InPlace(b, f, call, [](std::string& t) {
        for (char& c : t)
            if (IsLower(c)) c = static_cast<char>(c - 'a' + 'A');
    });
}

const char* BuiltinStrRev(CompBlk* b, MacroFunction* f, StmtNode* call) {
    // Reverses byte by byte, so a character stored in several bytes does not survive it.
    return InPlace(b, f, call, [](std::string& t) { std::reverse(t.begin(), t.end()); });
}

// Answers the difference of the first unequal bytes, not just its sign: "a" against "c" gives -2.
// A count of 0 or less compares nothing and gives 0.
const char* BuiltinStrNCmp(CompBlk* b, MacroFunction* f, StmtNode* call) {
    if (BuiltinCountWrong(b, call, 3,
                          "RUNTIME: three parameters required, P1=string1, P2=string2, P3=count"))
        return BuiltinResult("1");
    std::string one, two, count;
    if (!BuiltinArgText(b, f, call, 0, one) || !BuiltinArgText(b, f, call, 1, two) ||
        !BuiltinArgText(b, f, call, 2, count))
        return BuiltinResult("1");
    const int32_t n = Number(count);
    // As C compares them: a text that ends first compares as its terminating zero.
    for (int32_t i = 0; i < n; ++i) {
        // Past its end a text supplies 0: "ab" against "abc" gives 0 for count 2, but -99 for
        // count 3, the byte value of "c" being 99. The cast keeps bytes above 127 positive.
        const int x = i < Len(one) ? static_cast<unsigned char>(one[static_cast<size_t>(i)]) : 0;
        const int y = i < Len(two) ? static_cast<unsigned char>(two[static_cast<size_t>(i)]) : 0;
        if (x != y) return BuiltinNumberResult(x - y);
        // Both are zero here, so the comparison ends however large the count is.
        if (x == 0) break;
    }
    return BuiltinResult("0");
}

const char* BuiltinStrNCpy(CompBlk* b, MacroFunction* f, StmtNode* call) {
    if (BuiltinCountWrong(b, call, 3,
                          "RUNTIME: three parameters required, P1=target-string, P2=copy-string, "
                          "P3=max-copy-length"))
        return nullptr;
    MacroVar* v = nullptr;
    std::string old, text, most;
    if (!BuiltinReceiver(b, f, call, 0, v, old) || !BuiltinArgText(b, f, call, 1, text) ||
        !BuiltinArgText(b, f, call, 2, most))
        return nullptr;
    // A negative count becomes 0 and empties the target. A count beyond the end of the text copies
    // all of it, without padding.
    const int32_t n = std::clamp(Number(most), 0, kMax);
    Store(b, v, std::string_view(text).substr(0, static_cast<size_t>(n)));
    return nullptr;
}

const char* BuiltinStrOvlSubstr(CompBlk* b, MacroFunction* f, StmtNode* call) {
    if (BuiltinCountWrong(
            b, call, 3,
            "RUNTIME: three parameters required, P1=target-string, P2=overlay-string, "
            "P3=overlay-column"))
        return nullptr;
    MacroVar* v = nullptr;
    std::string text, over, column;
    if (!BuiltinReceiver(b, f, call, 0, v, text) || !BuiltinArgText(b, f, call, 1, over) ||
        !BuiltinArgText(b, f, call, 2, column))
        return nullptr;
    const int64_t col = Number(column);
    if (over.empty()) return Fail(b, call, kNullString, nullptr);
    if (col < 1) return Fail(b, call, "RUNTIME: parm3, overlay column is less or equal 0", nullptr);
    // The overlay may begin right behind the last character but not further, so no gap can arise
    // between the text and the overlay.
    if (col - 1 > Len(text))
        return Fail(b, call, "RUNTIME: parm3, overlay column greater than base string length",
                    nullptr);
    if (col + Len(over) > kMax)
        return Fail(b, call,
                    "RUNTIME: parm2, parm3, overlay column plus overlay length exceeds maximum "
                    "buffer size",
                    nullptr);
    const size_t at = static_cast<size_t>(col - 1);
    // Lengthens the text only when the overlay reaches past its end; the added bytes are
    // overwritten at once. "XYZ" on "abcd" at column 4 needs 6 characters and gives "abcXYZ".
    if (text.size() < at + over.size()) text.resize(at + over.size());
    // Replaces as many characters as the overlay has, so the rest stays in place: "XY" on "abcdef"
    // at column 2 gives "aXYdef".
    text.replace(at, over.size(), over);
    Store(b, v, text);
    return nullptr;
}

const char* BuiltinStrParse(CompBlk* b, MacroFunction* f, StmtNode* call) {
    return Parse(b, f, call, true);
}

// Quotes are ordinary characters here, so a delimiter between them still splits.
const char* BuiltinStrParseX(CompBlk* b, MacroFunction* f, StmtNode* call) {
    return Parse(b, f, call, false);
}

const char* BuiltinStrParseWord(CompBlk* b, MacroFunction* f, StmtNode* call) {
    if (BuiltinCountWrong(b, call, 2,
                          "RUNTIME: two parameters required, P1=string, P2=parse-column"))
        return BuiltinResult("");
    std::string text, column;
    if (!BuiltinArgText(b, f, call, 0, text) || !BuiltinArgText(b, f, call, 1, column))
        return BuiltinResult("");
    // A column below 1 is taken as 1 rather than refused; one past the end gives an empty word.
    const int64_t col = std::max<int64_t>(Number(column), 1);
    if (col > Len(text) || !IsAlnum(text[static_cast<size_t>(col - 1)])) return BuiltinResult("");
    // Widens from the given column in both directions while letters or digits follow. In "foo
    // bar_1" column 6 is the "a", and the word is "bar", because the underscore ends it.
    size_t from = static_cast<size_t>(col - 1), to = from;
    while (from > 0 && IsAlnum(text[from - 1])) --from;
    while (to < text.size() && IsAlnum(text[to])) ++to;
    if (to - from > kBuiltinTextMax)
        return Fail(b, call, "RUNTIME: parsed word exceeds internal buffer size", "");
    return BuiltinResult(std::string_view(text).substr(from, to - from));
}

const char* BuiltinStrStripLeading(CompBlk* b, MacroFunction* f, StmtNode* call) {
    return StripOne(b, f, call, true);
}

const char* BuiltinStrStripTrailing(CompBlk* b, MacroFunction* f, StmtNode* call) {
    return StripOne(b, f, call, false);
}

const char* BuiltinNegate(CompBlk* b, MacroFunction* f, StmtNode* call) {
    if (BuiltinCountWrong(b, call, 1, "RUNTIME: one parameter required, P1=boolean-state"))
        return BuiltinResult("");
    std::string text;
    if (!BuiltinArgText(b, f, call, 0, text)) return BuiltinResult("");
    // Compared exactly, so "true" in lower case is an error; the class tests and StrIsInSet answer
    // in the accepted spelling.
    if (text == "TRUE") return BuiltinResult("FALSE");
    if (text == "FALSE") return BuiltinResult("TRUE");
    return Fail(b, call, "RUNTIME: not a valid boolean value", "");
}
