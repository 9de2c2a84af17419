/*
 * Reads, completes, writes and selects file profiles, the settings records kept as ".fp" texts of
 * keyword lines. FileProfileSelect turns a file path into a profile name; FileProfileRead turns a
 * name into a record, running each line through the kKeywords table and then applying FillUnset
 * and Finish; FileProfileWrite turns the record back into text with ProfileText. A value that a
 * setter of the table rejects ends the reading and sets ReadIncomplete, and FileProfileWrite then
 * refuses the record. The caller owns the record and gives it back to FileProfileFree.
 */
#include "core/profiles/profile.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>

#include "core/profiles/pathassoc.h"
#include "core/profiles/pathsearch.h"
#include "core/session/alias.h"
#include "core/session/ask.h"
#include "core/session/dialogs.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "core/session/zpath.h"
#include "platform/os/files.h"
#include "platform/os/tempfile.h"

namespace {

constexpr char kEyeCatcher[] = "FILEPROF";
constexpr char kListVar[] = "ZPATH.FILEPROFILES";
constexpr size_t kLineMax = 511;  // a longer line goes on as a further line

bool IsTolmar(const Session* s) {
    return s->edition == "Tolmar";
}
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string Upper(std::string_view text) {
    std::string out(text);
    // The cast keeps bytes above 127 from reaching toupper as negative numbers, which it does not
    // accept.
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// A decimal number at pos after optional blanks and sign; pos ends after the digits. Values
// beyond the int32 range saturate, so they fail every range check instead of wrapping.
int64_t ParseIntAt(std::string_view v, size_t* pos) {
    size_t i = *pos;
    while (i < v.size() && IsBlank(v[i])) ++i;
    bool neg = false;
    if (i < v.size() && (v[i] == '+' || v[i] == '-')) neg = v[i++] == '-';
    // Without a digit the result is 0, so an empty value passes where the range allows 0 and fails
    // where it starts at 1.
    int64_t n = 0;
    while (i < v.size() && std::isdigit(static_cast<unsigned char>(v[i]))) {
        // Growth stops once n has reached 2^40, so the number still fits in int64 while lying far
        // outside int32: twenty nines end as thirteen, 9999999999999.
        if (n < (int64_t{1} << 40)) n = n * 10 + (v[i] - '0');
        ++i;
    }
    *pos = i;
    return neg ? -n : n;
}

int64_t ParseInt(std::string_view v) {
    size_t pos = 0;
    // Text after the digits is ignored: "80 columns" reads as 80.
    return ParseIntAt(v, &pos);
}

bool SetIntRange(int32_t* field, std::string_view v, int64_t lo, int64_t hi) {
    int64_t n = ParseInt(v);
    if (n < lo || n > hi) return false;
    *field = static_cast<int32_t>(n);
    return true;
}

bool SetText(std::string* field, std::string_view v, size_t max) {
    // A text that is too long is refused, not cut, and the field keeps its old value.
    if (v.size() > max) return false;
    field->assign(v);
    return true;
}

bool SetBool(int32_t* field, std::string_view v) {
    // Case counts here: "true" is an invalid value and stops the reading of the profile.
    if (v == "TRUE")
        *field = 1;
    else if (v == "FALSE")
        *field = 0;
    else
        return false;
    return true;
}

int32_t CharsetCode(std::string_view v, bool display) {
    if (v == "ASCII-IBMPC") return FP_CHARSET_IBMPC;
    // No charset word is refused: anything unknown, and EBCDIC for the display, becomes ISO8859.
    if (v == "EBCDIC" && !display) return FP_CHARSET_EBCDIC;
    return FP_CHARSET_ISO8859;
}

// "Bounds": two integers separated by ',' and/or blanks.
bool SetBounds(FileProfile* p, std::string_view v) {
    // "1,72" and "1 72" both give 1 and 72. With a single number the second reads as 0, which is
    // less than the first, so the value is refused and neither bound changes.
    size_t pos = 0;
    int64_t left = ParseIntAt(v, &pos);
    while (pos < v.size() && (v[pos] == ',' || IsBlank(v[pos]))) ++pos;
    int64_t right = ParseIntAt(v, &pos);
    if (left < 1 || left > kFpMaxRecLenMax || right < left || right > kFpMaxRecLenMax) return false;
    p->BoundsLeft = static_cast<int32_t>(left);
    p->BoundsRight = static_cast<int32_t>(right);
    return true;
}

// "Tabs": strictly increasing stops up to 4000, separated by blanks and/or ','; a 0 ends the list;
// a number must follow every separator.
bool SetTabs(FileProfile* p, std::string_view v) {
    // The stops are gathered in a local array and stored only when the whole value holds up, so an
    // invalid value leaves p->Tabs as it was; an empty value or "0" stores an empty list.
    std::array<int32_t, kFpTabSlots> tabs = {};
    size_t pos = 0;
    int count = 0;
    int64_t prev = 0;
    while (!v.empty()) {
        // "10, 20 30" gives 10, 20 and 30. "10," fails here, because the separator was passed and
        // no digit follows; a sign fails here too.
        if (pos >= v.size() || !std::isdigit(static_cast<unsigned char>(v[pos]))) return false;
        int64_t n = ParseIntAt(v, &pos);
        if (n == 0) break;
        // One slot is always left at 0 as an end mark; ProfileText stops at the first 0 it meets.
        if (n <= prev || n > kFpTabStopMax || count >= kFpTabSlots - 1) return false;
        tabs[static_cast<size_t>(count++)] = static_cast<int32_t>(n);
        prev = n;
        if (pos == v.size()) break;
        if (v[pos] != ',' && !IsBlank(v[pos])) return false;
        while (pos < v.size() && (v[pos] == ',' || IsBlank(v[pos]))) ++pos;
    }
    p->Tabs = tabs;
    return true;
}

// "MaskLine": the opening quote is skipped; the text runs to the next quote or the end.
bool SetMaskLine(FileProfile* p, std::string_view v) {
    if (!v.empty()) v.remove_prefix(1);
    size_t q = v.find('\'');
    if (q != std::string_view::npos) v = v.substr(0, q);
    return SetText(&p->MaskLine, v, 130);
}

// A value word and the code it stands for.
struct Word {
    const char* text;
    int32_t code;
};

// Sets field to the code of the word that equals v (upper-cased first when asked).
template <size_t N>
bool SetWord(int32_t* field, std::string_view v, const Word (&words)[N], bool upper) {
    std::string u = upper ? Upper(v) : std::string(v);
    for (const Word& w : words) {
        if (u == w.text) {
            *field = w.code;
            return true;
        }
    }
    return false;
}

// NumberType is compared in upper case, which lets the "None" that ProfileText writes match "NONE"
// here.
const Word kNumberTypeWords[] = {{"COB", FP_NUMBER_COBOL},      {"COBOL", FP_NUMBER_COBOL},
                                 {"STD", FP_NUMBER_STANDARD},   {"STANDARD", FP_NUMBER_STANDARD},
                                 {"COB+STD", FP_NUMBER_COBSTD}, {"OTHER", FP_NUMBER_OTHER},
                                 {"NONE", FP_NUMBER_NONE}};
const Word kRecfmWords[] = {{"FIXED", 'F'}, {"RDP", 'R'}, {"VARIABLE", 'V'}};
const Word kCapsWords[] = {{"ON", FP_CAPS_ON}, {"OFF", FP_CAPS_OFF}, {"AUTO", FP_CAPS_AUTO}};
// Compared as written, in the mixed case that ProfileText puts out, so "FULL" is refused.
const Word kNumberAutoWords[] = {
    {"Full", FP_NUMAUTO_FULL}, {"Incr", FP_NUMAUTO_INCR}, {"None", FP_NUMAUTO_NONE}};

bool SetNumberType(FileProfile* p, std::string_view v) {
    return SetWord(&p->NumberType, v, kNumberTypeWords, true);
}
bool SetRecfm(FileProfile* p, std::string_view v) {
    int32_t code = 0;
    if (!SetWord(&code, v, kRecfmWords, true)) return false;
    p->Recfm = static_cast<char>(code);
    return true;
}
bool SetCapsMode(FileProfile* p, std::string_view v) {
    return SetWord(&p->CapsMode, v, kCapsWords, false);
}
bool SetNumberAuto(FileProfile* p, std::string_view v) {
    return SetWord(&p->NumberAuto, v, kNumberAutoWords, false);
}

// An empty value is what the writer puts for a profile that never had a terminator; it reads
// back as not given.
bool SetTerminator(FileProfile* p, std::string_view v) {
    if (!v.empty() && v != "CR" && v != "CR+LF" && v != "LF") return false;
    p->NewFileRecordTerminator.assign(v);
    return true;
}

// One keyword of the .fp file: sets its field from the value; false for an invalid value.
struct Keyword {
    const char* name;
    bool (*set)(FileProfile* p, std::string_view v);
};

constexpr int64_t kIntMax = 0x7fffffff;
constexpr int64_t kIntMin = -kIntMax - 1;

// ReadLines scans this table from the top and matches names exactly, case included. A name that is
// not here is skipped without a message, while a setter that returns false ends the reading.
// Charset and CharsetFile set the same field, so the later line counts; ProfileText writes only
// CharsetFile. A key that ProfileText writes needs an entry here, or its value is lost at the next
// read.
const Keyword kKeywords[] = {
    {"Bounds", SetBounds},
    {"CapsMode", SetCapsMode},
    {"Charset",
     [](FileProfile* p, std::string_view v) {
         p->CharsetFile = CharsetCode(v, false);
         return true;
     }},
    {"CharsetFile",
     [](FileProfile* p, std::string_view v) {
         p->CharsetFile = CharsetCode(v, false);
         return true;
     }},
    {"CharsetDisplay",
     [](FileProfile* p, std::string_view v) {
         p->CharsetDisplay = CharsetCode(v, true);
         return true;
     }},
    {"Color", [](FileProfile* p, std::string_view v) { return SetText(&p->Color, v, 7); }},
    {"Imacro", [](FileProfile* p, std::string_view v) { return SetText(&p->Imacro, v, 15); }},
    {"LongRecordOption",
     [](FileProfile* p, std::string_view v) { return SetText(&p->LongRecordOption, v, 15); }},
    {"MaxRecordOption",
     [](FileProfile* p, std::string_view v) { return SetText(&p->MaxRecordOption, v, 15); }},
    {"MaskLine", SetMaskLine},
    {"MaxRecLen",
     [](FileProfile* p, std::string_view v) {
         return SetIntRange(&p->MaxRecLen, v, kFpMaxRecLenMin, kFpMaxRecLenMax);
     }},
    {"NewFileRecordTerminator", SetTerminator},
    {"NumberAuto", SetNumberAuto},
    {"NumberColEnd",
     [](FileProfile* p, std::string_view v) {
         return SetIntRange(&p->NumberColEnd, v, 1, kIntMax);
     }},
    {"NumberColStart",
     [](FileProfile* p, std::string_view v) {
         return SetIntRange(&p->NumberColStart, v, 1, kIntMax);
     }},
    {"NumberIncrement",
     [](FileProfile* p, std::string_view v) {
         return SetIntRange(&p->NumberIncrement, v, 0, 10000);
     }},
    {"NumberStepdownIncrement",
     [](FileProfile* p, std::string_view v) {
         return SetIntRange(&p->NumberStepdownIncrement, v, 0, 1000);
     }},
    {"NumberStart", [](FileProfile* p,
                       std::string_view v) { return SetIntRange(&p->NumberStart, v, 1, kIntMax); }},
    {"NumberType", SetNumberType},
    {"Offset",
     [](FileProfile* p, std::string_view v) {
         return SetIntRange(&p->Offset, v, 0, kFpMaxRecLenMax - 1);
     }},
    {"PromptKeystrokeLimit",
     [](FileProfile* p, std::string_view v) {
         return SetIntRange(&p->PromptKeystrokeLimit, v, 0, kIntMax);
     }},
    {"RDPAddToReclen",
     [](FileProfile* p, std::string_view v) {
         return SetIntRange(&p->RDPAddToReclen, v, kIntMin, kIntMax);
     }},
    {"RDPReclenByteOrder",
     [](FileProfile* p, std::string_view v) { return SetText(&p->RDPReclenByteOrder, v, 7); }},
    {"RDPStaticBefore",
     [](FileProfile* p, std::string_view v) { return SetText(&p->RDPStaticBefore, v, 15); }},
    {"RDPStaticAfter",
     [](FileProfile* p, std::string_view v) { return SetText(&p->RDPStaticAfter, v, 15); }},
    {"Recfm", SetRecfm},
    {"Tabs", SetTabs},
    {"TabsIn", [](FileProfile* p, std::string_view v) { return SetIntRange(&p->TabsIn, v, 0, 9); }},
    {"TabsOut",
     [](FileProfile* p, std::string_view v) { return SetIntRange(&p->TabsOut, v, 0, 9); }},
    {"Template", [](FileProfile* p, std::string_view v) { return SetText(&p->Template, v, 7); }},
    {"TrailingBlanksOption",
     [](FileProfile* p, std::string_view v) { return SetText(&p->TrailingBlanksOption, v, 23); }},
    {"Xmacro", [](FileProfile* p, std::string_view v) { return SetText(&p->Xmacro, v, 15); }},
    {"BOOLbackup", [](FileProfile* p, std::string_view v) { return SetBool(&p->BOOLbackup, v); }},
    {"BOOLeofread", [](FileProfile* p, std::string_view v) { return SetBool(&p->BOOLeofread, v); }},
    {"BOOLeofwrite",
     [](FileProfile* p, std::string_view v) { return SetBool(&p->BOOLeofwrite, v); }},
    {"BOOLlock", [](FileProfile* p, std::string_view v) { return SetBool(&p->BOOLlock, v); }},
    {"BOOLreadeorstrict",
     [](FileProfile* p, std::string_view v) { return SetBool(&p->BOOLreadeorstrict, v); }},
    {"BOOLnewfileUTF16",
     [](FileProfile* p, std::string_view v) { return SetBool(&p->BOOLnewfileUTF16, v); }},
};

// The next line of at most kLineMax characters without its terminator; false at the end.
// LF ends a line (a CR before it is dropped); the panel edition also ends a line at a CR.
bool NextLine(FILE* f, bool crEnds, std::string* line) {
    line->clear();
    bool any = false;
    int c;
    // The length is tested before the next character is taken, so none is lost at the split: a
    // line of 600 characters comes as 511 and then 89.
    while (line->size() < kLineMax && (c = std::getc(f)) != EOF) {
        any = true;
        if (c == '\n') {
            if (!line->empty() && line->back() == '\r') line->pop_back();
            return true;
        }
        // A CR LF pair then gives the line and an empty one after it, which ReadLines skips.
        if (c == '\r' && crEnds) return true;
        line->push_back(static_cast<char>(c));
    }
    return any;
}

using FilePtr = std::unique_ptr<FILE, int (*)(FILE*)>;

// <name>.fp found along the profile folders, opened for reading; null when there is none.
FilePtr OpenProfileFile(Session* s, std::string_view name) {
    FilePtr none(nullptr, std::fclose);
    // An empty name also ends here, which sends FileProfileRead on to DEFAULT.
    if (!FileProfileNameIsPlain(name)) return none;
    std::string path = FilePathSearch(s, kListVar, std::string(name) + ".fp");
    if (path.empty() || !OsIsFile(path)) return none;
    return FilePtr(std::fopen(path.c_str(), "rb"), std::fclose);
}

// Reads the lines of an open .fp file into p; false when an invalid line stopped the reading.
bool ReadLines(Session* s, FILE* f, FileProfile* p) {
    std::string line;
    while (NextLine(f, IsTolmar(s), &line)) {
        std::string_view l = line;
        size_t i = 0;
        while (i < l.size() && IsBlank(l[i])) ++i;
        if (i == l.size() || l.substr(i, 2) == "//") continue;
        // Any run of blanks and '=' parts the keyword from its value: "  MaxRecLen = 80" gives
        // "MaxRecLen" and "80". Blanks at the end of the line stay in the value.
        size_t k = i;
        while (k < l.size() && !IsBlank(l[k]) && l[k] != '=') ++k;
        std::string_view keyword = l.substr(i, k - i);
        while (k < l.size() && (IsBlank(l[k]) || l[k] == '=')) ++k;
        std::string value(l.substr(k));
        const Keyword* kw = nullptr;
        for (const Keyword& entry : kKeywords) {
            if (keyword == entry.name) {
                kw = &entry;
                break;
            }
        }
        if (!kw) continue;
        // The -M option of the command line overrides every profile's record length.
        if (keyword == "MaxRecLen") {
            std::string z = VarGet(s, "ZMAXRECLEN");
            // The override goes through the same setter, so it is range-checked and shown in the
            // message like a value from the file.
            if (!z.empty()) value = z;
        }
        if (!kw->set(p, value)) {
            ShowMsg(s, "FILEPROF5",
                    IsTolmar(s) ? "Invalid file profile keyword or value:  %.*s=%s"
                                : "Invalid file profile keyword or value:   %.*s=%s",
                    static_cast<int>(keyword.size()), keyword.data(), value.c_str());
            return false;
        }
    }
    return true;
}

// What a file may leave unset and the record cannot do without (a record length of 0 would make
// every record too long and every clamp below meaningless).
void FillUnset(FileProfile* p) {
    if (p->Recfm == 0) p->Recfm = 'V';
    // MaxRecLen is settled before the bounds, since an unset right bound takes its value.
    if (p->MaxRecLen < kFpMaxRecLenMin) p->MaxRecLen = 64000;
    if (p->BoundsLeft == 0) p->BoundsLeft = 1;
    if (p->BoundsRight == 0) p->BoundsRight = p->MaxRecLen;
}

// The defaults and clamps applied after a file was read to its end.
void Finish(FileProfile* p) {
    if (p->NewFileRecordTerminator.empty()) p->NewFileRecordTerminator = "CR+LF";
    switch (p->NumberType) {
        case FP_NUMBER_NONE:
            // Without numbering the number fields and the offset are cleared, whatever the file
            // said.
            p->NumberAuto = p->NumberStart = p->NumberIncrement = 0;
            p->NumberStepdownIncrement = p->NumberColStart = p->NumberColEnd = 0;
            p->Offset = 0;
            break;
        case FP_NUMBER_COBOL:
        case FP_NUMBER_COBSTD:
        case FP_NUMBER_STANDARD:
            // The increment is settled first because an unset start copies it: with neither given,
            // both become 100.
            if (p->NumberIncrement == 0) p->NumberIncrement = 100;
            if (p->NumberStart == 0) p->NumberStart = p->NumberIncrement;
            // The columns follow from the type and replace any the file gave: 73 to 80 for
            // STANDARD, 1 to 6 for the two COBOL types.
            p->NumberColStart = p->NumberType == FP_NUMBER_STANDARD ? 73 : 1;
            p->NumberColEnd = p->NumberType == FP_NUMBER_STANDARD ? 80 : 6;
            break;
        default:
            break;
    }
    // The largest offset that leaves one column in the record: with MaxRecLen 80 an Offset of 100
    // becomes 79, and a left bound of 1 then moves to 80.
    int32_t last = p->MaxRecLen - 1;
    if (p->BoundsLeft > p->MaxRecLen) p->BoundsLeft = 1;
    if (p->BoundsRight > p->MaxRecLen) p->BoundsRight = p->MaxRecLen;
    // The offset is cut to the record before the left bound is moved past it, so that the bound
    // never lands beyond the record.
    if (p->Offset > last) p->Offset = last;
    if (p->BoundsLeft <= p->Offset) p->BoundsLeft = p->Offset + 1;
    if (p->TabsIn > last) p->TabsIn = last;
    if (p->TabsOut > last) p->TabsOut = last;
    for (int i = 0; i < kFpTabSlots - 1; ++i) {
        if (p->Tabs[static_cast<size_t>(i)] > last) p->Tabs[static_cast<size_t>(i)] = last;
    }
}

const char* CharsetName(int32_t code, bool display) {
    switch (code) {
        case FP_CHARSET_ISO8859:
            return "ASCII-ISO8859";
        case FP_CHARSET_IBMPC:
            return "ASCII-IBMPC";
        case FP_CHARSET_EBCDIC:
            return display ? "" : "EBCDIC";
        default:
            return "";
    }
}

const char* TrueFalse(int32_t flag) {
    return flag ? "TRUE" : "FALSE";
}

std::string VFormat(const char* fmt, va_list ap) {
    va_list ap2;
    // vsnprintf uses up its argument list, and the list is needed twice: once to measure, once to
    // write. So the measuring pass gets a copy.
    va_copy(ap2, ap);
    int n = std::vsnprintf(nullptr, 0, fmt, ap2);
    va_end(ap2);
    std::string out;
    if (n > 0) {
        // One extra character makes room for the NUL that vsnprintf writes; the second resize
        // takes it off again.
        out.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(out.data(), out.size(), fmt, ap);
        out.resize(static_cast<size_t>(n));
    }
    return out;
}

std::string Format(const char* fmt, ...) VEK_PRINTF(1, 2);
std::string Format(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string out = VFormat(fmt, ap);
    va_end(ap);
    return out;
}

// Appends one formatted line of the .fp file.
void Line(std::string* out, const char* fmt, ...) VEK_PRINTF(2, 3);
void Line(std::string* out, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    *out += VFormat(fmt, ap);
    va_end(ap);
    out->push_back('\n');
}

// The .fp text of a profile, keys in their fixed order; FILEPROF10 for a mask line with a quote.
std::string ProfileText(Session* s, const FileProfile* p) {
    std::string out;
    switch (p->Recfm) {
        case 'F':
            Line(&out, "Recfm=FIXED");
            break;
        case 'R':
            Line(&out, "Recfm=RDP");
            break;
        case 'V':
            Line(&out, "Recfm=VARIABLE");
            break;
        default:
            Line(&out, "Recfm=");
            break;
    }
    Line(&out, "MaxRecLen=%d", p->MaxRecLen);
    Line(&out, "RDPAddToReclen=%d", p->RDPAddToReclen);
    Line(&out, "RDPReclenByteOrder=%s", p->RDPReclenByteOrder.c_str());
    Line(&out, "RDPStaticBefore=%s", p->RDPStaticBefore.c_str());
    Line(&out, "RDPStaticAfter=%s", p->RDPStaticAfter.c_str());
    Line(&out, "Offset=%d", p->Offset);
    Line(&out, "Bounds=%d,%d", p->BoundsLeft, p->BoundsRight);
    // Only the stops before the first 0 are written; 5 is the length of "Tabs=", so a longer text
    // already holds a stop and needs a comma. Without stops the line is "Tabs=0", which SetTabs
    // reads as an empty list.
    std::string tabs = "Tabs=";
    for (int32_t t : p->Tabs) {
        if (t == 0) break;
        if (tabs.size() > 5) tabs += ',';
        tabs += std::to_string(t);
    }
    if (tabs.size() == 5) tabs += '0';
    out += tabs + "\n";
    if (p->PromptKeystrokeLimit != 0)
        Line(&out, "PromptKeystrokeLimit=%d", p->PromptKeystrokeLimit);
    Line(&out, "CharsetFile=%s", CharsetName(p->CharsetFile, false));
    Line(&out, "CharsetDisplay=%s", CharsetName(p->CharsetDisplay, true));
    // The type code is the index, so the names must stand in the order of the FP_NUMBER_ codes; a
    // code outside the table writes an empty value.
    static const char* const kNumberTypes[] = {"None", "COBOL", "STANDARD", "COB+STD", "OTHER"};
    bool numbered = p->NumberType != FP_NUMBER_NONE;
    Line(&out, "NumberType=%s",
         p->NumberType >= 0 && p->NumberType <= 4 ? kNumberTypes[p->NumberType] : "");
    if (numbered) {
        static const char* const kAuto[] = {"None", "Full", "Incr"};
        Line(&out, "NumberAuto=%s",
             p->NumberAuto >= 0 && p->NumberAuto <= 2 ? kAuto[p->NumberAuto] : "");
        // A 0 means not set and is left out; NumberStart and the two columns could not be read
        // back as 0, since their ranges start at 1.
        if (p->NumberStart) Line(&out, "NumberStart=%d", p->NumberStart);
        if (p->NumberIncrement) Line(&out, "NumberIncrement=%d", p->NumberIncrement);
        if (p->NumberStepdownIncrement)
            Line(&out, "NumberStepdownIncrement=%d", p->NumberStepdownIncrement);
        if (p->NumberColStart) Line(&out, "NumberColStart=%d", p->NumberColStart);
        if (p->NumberColEnd) Line(&out, "NumberColEnd=%d", p->NumberColEnd);
    }
    static const char* const kCaps[] = {"OFF", "ON", "AUTO"};
    Line(&out, "CapsMode=%s", p->CapsMode >= 0 && p->CapsMode <= 2 ? kCaps[p->CapsMode] : "");
    if (!p->Color.empty()) Line(&out, "Color=%s", p->Color.c_str());
    if (!p->Imacro.empty()) Line(&out, "Imacro=%s", p->Imacro.c_str());
    if (!p->Xmacro.empty()) Line(&out, "Xmacro=%s", p->Xmacro.c_str());
    if (!p->Template.empty()) Line(&out, "Template=%s", p->Template.c_str());
    if (!p->MaskLine.empty()) {
        // SetMaskLine ends the text at the first quote after the opening one, so such a mask would
        // come back cut. Only this key is left out; the rest of the profile is still written.
        if (p->MaskLine.find('\'') != std::string::npos) {
            ShowMsg(s, "FILEPROF10", "Can not write mask line with embedded quote.");
        } else {
            out += "MaskLine='" + p->MaskLine + "'\n";
        }
    }
    Line(&out, "BOOLbackup=%s", TrueFalse(p->BOOLbackup));
    Line(&out, "BOOLlock=%s", TrueFalse(p->BOOLlock));
    // These keys are written for variable records only; the text of a profile in another format
    // does not have them.
    if (p->Recfm == 'V') {
        Line(&out, "NewFileRecordTerminator=%s", p->NewFileRecordTerminator.c_str());
        Line(&out, "LongRecordOption=%s", p->LongRecordOption.c_str());
        Line(&out, "MaxRecordOption=%s", p->MaxRecordOption.c_str());
        Line(&out, "TrailingBlanksOption=%s", p->TrailingBlanksOption.c_str());
        Line(&out, "TabsIn=%d", p->TabsIn);
        Line(&out, "TabsOut=%d", p->TabsOut);
        Line(&out, "BOOLeofread=%s", TrueFalse(p->BOOLeofread));
        Line(&out, "BOOLeofwrite=%s", TrueFalse(p->BOOLeofwrite));
        Line(&out, "BOOLreadeorstrict=%s", TrueFalse(p->BOOLreadeorstrict));
        Line(&out, "BOOLnewfileUTF16=%s", TrueFalse(p->BOOLnewfileUTF16));
    }
    return out;
}

}  // namespace

bool FileProfileNameIsPlain(std::string_view name) {
    // The name gets ".fp" added and is joined to a profile folder, so it must be a single file
    // name. "A.B" passes, "A..B" and "A/B" do not, and a NUL would end the path early in C calls.
    return !name.empty() && name.find('/') == std::string_view::npos &&
           name.find("..") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

void FileProfileBuiltin(FileProfile* p) {
    // Taken out first because the assignment below resets every field, the name included.
    std::string name = std::move(p->ProfileName);
    *p = FileProfile();
    std::memcpy(p->EyeCatcher, kEyeCatcher, sizeof kEyeCatcher);
    p->ProfileName = std::move(name);
    p->Recfm = 'V';
    p->MaxRecLen = 64000;
    p->BoundsLeft = 1;
    p->BoundsRight = 255;
    p->TabsIn = 2;
    for (int i = 0; i < 10; ++i) p->Tabs[static_cast<size_t>(i)] = 2 * (i + 1);
    p->BOOLbackup = 1;
    p->LongRecordOption = "Notify";
    p->MaxRecordOption = "Notify";
    p->TrailingBlanksOption = "StripBlanksOnWrite";
}

FileProfile* FileProfileRead(Session* s, std::string_view name) {
    // Returned to the caller, who must end it with FileProfileFree, since the colorization
    // definition needs its own freer.
    auto* p = new FileProfile();
    std::memcpy(p->EyeCatcher, kEyeCatcher, sizeof kEyeCatcher);
    p->ProfileName = Upper(name.substr(0, kFpProfileNameMax));
    if (!name.empty() && !FileProfileNameIsPlain(name)) {
        ShowMsg(s, "FILEPROF23", "File profile name '%.*s' is not a plain name; it is not used.",
                static_cast<int>(name.size()), name.data());
    }
    FilePtr f = OpenProfileFile(s, name);
    // The record keeps the name asked for, not DEFAULT, so a later write goes to a file of that
    // name.
    if (!f) f = OpenProfileFile(s, "DEFAULT");
    bool valid = true;
    if (!f) {
        // The name stays, so that a later write creates <NAME>.fp.
        FileProfileBuiltin(p);
    } else {
        valid = ReadLines(s, f.get(), p);
        p->ReadIncomplete = !valid;
        // FillUnset runs even after an invalid line, so the record always has a format, a record
        // length and bounds. Finish and the colorization wait for a file read to its end.
        FillUnset(p);
        if (valid) Finish(p);
        f.reset();
    }
    if (p->LongRecordOption.empty()) p->LongRecordOption = "Notify";
    if (p->MaxRecordOption.empty()) p->MaxRecordOption = "Notify";
    if (p->TrailingBlanksOption.empty()) p->TrailingBlanksOption = "StripBlanksOnWrite";
    // The edit engine reads the definition (it installs the reader); the profile keeps the
    // matching freer with it.
    if (valid && !p->Color.empty() && s->edit.clrDefRead) {
        p->ClrDef = s->edit.clrDefRead(s, p->Color);
        p->ClrDefFree = s->edit.clrDefFree;
    }
    return p;
}

bool FileProfileWritable(Session* s, const FileProfile* p) {
    if (!p || !p->ReadIncomplete) return true;
    ShowMsg(s, "FILEPROF24",
            "File profile %s.fp has an invalid line and was read only up to it; it is not "
            "written, so that its later lines are kept.\n\nCorrect the line, then try again.",
            p->ProfileName.c_str());
    return false;
}

int FileProfileWrite(Session* s, const FileProfile* p, bool respectLock) {
    // Nothing to do counts as success: no profile, a locked one when the lock is respected, or one
    // without a name. The lock is tested before the refusals below, so a locked profile raises no
    // message.
    if (!p || (respectLock && p->BOOLlock) || p->ProfileName.empty()) return 0;
    if (!FileProfileWritable(s, p)) return -1;
    if (!FileProfileNameIsPlain(p->ProfileName)) {
        ShowMsg(s, "FILEPROF23", "File profile name '%s' is not a plain name; it is not saved.",
                p->ProfileName.c_str());
        return -1;
    }
    std::string file = p->ProfileName + ".fp";
    std::string list = VarGet(s, kListVar);
    // The text up to the first ';', or the whole value when there is none. A list that begins with
    // ';' gives an empty folder and the message.
    std::string folder = list.substr(0, list.find(';'));
    if (folder.empty()) {
        ShowMsg(s, "FILEPROF22", "Unable to write file profile %s:\n\n%s names no folder.",
                file.c_str(), kListVar);
        return -1;
    }
    // A file of the same name in another case is the same profile: write over it.
    std::string target = OsPathJoin(folder, file);
    std::string found = FilePathSearch(s, kListVar, file);
    // A match in a later folder does not count: the profile then goes to the first folder, and the
    // other file is left as it is.
    if (!found.empty() && OsDirName(found) == OsDirName(target)) target = found;
    // Built in memory before the file is touched; the message about a mask line may already come
    // from here.
    std::string text = ProfileText(s, p);
    int err = OsWriteFileWhole(target, text);
    if (err != 0) {
        ShowMsg(s, "FILEPROF22", "Unable to write file profile:\n\n%s\n\n%s", target.c_str(),
                std::strerror(err));
        return -1;
    }
    return 0;
}

void FileProfileFree(FileProfile* p) {
    // A null pointer or a record without the marker is left alone. The definition is released
    // through the freer stored beside it, before the record that holds both.
    if (!p || std::memcmp(p->EyeCatcher, kEyeCatcher, sizeof kEyeCatcher) != 0) return;
    if (p->ClrDef && p->ClrDefFree) p->ClrDefFree(p->ClrDef);
    p->ClrDef = nullptr;
    p->EyeCatcher[0] = 0;
    delete p;
}

int FileProfileTabsAdd(FileProfile* p, int32_t column) {
    if (!p) return 0;
    // Column 0 empties the list. Any other column goes into the first slot holding 0, without
    // sorting, and the slot's index is returned. With stops 8 and 16 stored, adding 24 fills slot
    // 2 and returns 2. A result of 30 means that none of the first 30 slots was free and the
    // column was not stored; 0 can also mean a null profile or a cleared list.
    if (column == 0) {
        for (int i = 0; i < kFpTabSlots - 1; ++i) p->Tabs[static_cast<size_t>(i)] = 0;
        return 0;
    }
    for (int i = 0; i < 30; ++i) {
        if (p->Tabs[static_cast<size_t>(i)] == 0) {
            p->Tabs[static_cast<size_t>(i)] = column;
            return i;
        }
    }
    return 30;
}

// This and the getters below accept a null profile and answer with a fixed value instead. These
// need not equal the built-in profile: the record length is 128 here and 64000 there.
int32_t FileProfileGetMaxRecLen(const FileProfile* p) {
    return p ? p->MaxRecLen : 128;
}
int32_t FileProfileGetBoundsLeft(const FileProfile* p) {
    return p ? p->BoundsLeft : 1;
}
int32_t FileProfileGetBoundsRight(const FileProfile* p) {
    return p ? p->BoundsRight : 255;
}
int32_t FileProfileGetCharsetDisplay(const FileProfile* p) {
    return p ? p->CharsetDisplay : 0;
}
int32_t FileProfileGetCharsetFile(const FileProfile* p) {
    return p ? p->CharsetFile : 0;
}
ColorizationDef* FileProfileGetClrDef(const FileProfile* p) {
    return p ? p->ClrDef : nullptr;
}
int32_t FileProfileGetNumberType(const FileProfile* p) {
    return p ? p->NumberType : 0;
}
int32_t FileProfileGetOffset(const FileProfile* p) {
    return p ? p->Offset : 0;
}
char FileProfileGetRecfm(const FileProfile* p) {
    return p ? p->Recfm : 'V';
}
// Points into the profile itself: writing through it changes the profile, and it ends with
// FileProfileFree.
int32_t* FileProfileGetTabs(FileProfile* p) {
    return p ? p->Tabs.data() : nullptr;
}
int32_t FileProfileGetAnsiToOem(const FileProfile* p) {
    return p && p->CharsetFile == FP_CHARSET_IBMPC ? 1 : 0;
}
// The bound is stored as given; the checks of SetBounds and the clamps of Finish do not run here,
// so the caller answers for the range.
void FileProfileSetBoundsLeft(FileProfile* p, int32_t column) {
    if (p) p->BoundsLeft = column;
}
void FileProfileSetBoundsRight(FileProfile* p, int32_t column) {
    if (p) p->BoundsRight = column;
}

namespace {

// The extension of the path's last name (the text after its last '.'), upper-cased; "" for none.
std::string ExtensionUpper(std::string_view path) {
    // The folder part is cut off first, so a '.' in a folder name does not count: "/a.b/file" has
    // no extension, while ".profile" gives "PROFILE".
    size_t slash = path.rfind('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string() : Upper(name.substr(dot + 1));
}

// The profile that the path associations give the file's folder, named by the text after the last
// '/' or '.' of the folder path, upper-cased (so SRC.COBOL is COBOL); "" when none does.
std::string AssociatedProfile(Session* s, std::string_view path) {
    size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return "";
    // For "/home/SRC.COBOL/x" dir is "/home/SRC.COBOL", the cut falls on the '.', and COBOL is
    // looked up. A relative folder of one plain name, as in "src/x", has neither mark and finds
    // nothing.
    std::string_view dir = path.substr(0, slash);
    size_t cut = dir.find_last_of("/.");
    if (cut == std::string_view::npos) return "";
    return PathAssocProfileOf(s, Upper(dir.substr(cut + 1)));
}

// The profile an extension names: its entry in the profile aliases, else the extension itself.
std::string ProfileForExtension(Session* s, const std::string& ext) {
    const AliasEntry* alias = AliasFind(s, SessionGetAliasProfs(s), ext);
    return alias && !alias->actual.empty() ? alias->actual : ext;
}

// The names make looks for when it is given no file: they hold make's rules without an extension.
bool IsMakefileName(std::string_view path) {
    size_t slash = path.rfind('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    return name == "Makefile" || name == "makefile" || name == "GNUmakefile";
}

bool ProfileExists(Session* s, std::string_view name) {
    return FileProfileNameIsPlain(name) &&
           !FilePathSearch(s, kListVar, std::string(name) + ".fp").empty();
}

bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// What ZEDIT.NOMATCHONFILEPROF says to do when no profile file matches; name is the fallback.
std::string NoMatch(Session* s, std::string_view path, const std::string& ext, std::string name) {
    std::string how = VarGet(s, "ZEDIT.NOMATCHONFILEPROF");
    // Unset is the option's default.
    if (how.empty() || how == "SYSTEM") return name;
    // This edition asks nothing: both values are reported as not supported and the fallback name
    // is used.
    if ((how == "PROMPT" || how == "CREATE") && IsTolmar(s)) {
        ShowMsg(s, "FILEPROF20",
                "Option 'Editor', field 'NoMatchOnFileProf', value %s not supported.\n\n"
                "File Profile '%s' will be used.",
                how.c_str(), name.c_str());
        return name;
    }
    std::string shownExt = ext.empty() ? "NONE" : ext;
    if (how == "PROMPT") {
        VarSet(s, "ZNOMATCHFILENAME", path);
        // Emptied before the dialog, so that an answer left from an earlier question is not read
        // as a new one.
        VarSet(s, "ZNOMATCHRESPONSE", "");
        VarSet(s, "ZNOMATCHEXT", shownExt);
        DialogRun(s, "NOMATCHONFP");
        std::string answer = Upper(VarGet(s, "ZNOMATCHRESPONSE"));
        if (answer.empty()) {
            ShowMsg(
                s, "FILEPROF17",
                "You did not specify an alternate File Profile.\n\nFile Profile '%s' will be used.",
                name.c_str());
            return name;
        }
        // The length is tested because FileProfileSelect cuts what comes back to
        // kFpProfileNameMax, and a cut name might be another profile.
        if (answer.size() <= kFpProfileNameMax && ProfileExists(s, answer)) return answer;
        ShowMsg(s, "FILEPROF17",
                "You specified File Profile '%s' which does not exist.\n\n"
                "File Profile '%s' will be used instead.",
                answer.c_str(), name.c_str());
        return name;
    }
    if (how == "CREATE") {
        AskYesNo(s, Format("There is no File Profile for file type '%s'.\n\n"
                           "Would you like to create new File Profile '%s'?",
                           shownExt.c_str(), shownExt.c_str()));
        if (VarGet(s, "ZYESNOANSWER") == "YES") {
            // The dialog gets the true extension, which may be empty; NONE is only for showing.
            // Whether a profile was made is judged by looking for its file afterwards.
            VarSet(s, "FPNEW.TYPE", ext);
            DialogRun(s, "FPNEW");
            if (!ext.empty() && ProfileExists(s, ext)) return ext;
            ShowMsg(s, "FILEPROF18",
                    "You did not create File Profile '%s'.\n\nFile Profile '%s' will be used.",
                    shownExt.c_str(), name.c_str());
            return name;
        }
        ShowMsg(s, "FILEPROF20",
                "You did not create a new File Profile.\n\nFile Profile '%s' will be used.",
                name.c_str());
        return name;
    }
    // Any other text in the option is taken as the name of the profile to use, and no test is made
    // here that it exists.
    return how;
}

}  // namespace

std::string FileProfileSelect(Session* s, std::string_view filePath) {
    std::string ext = ExtensionUpper(filePath);
    std::string name = Upper(VarGet(s, "ZPROFILE"));
    // ZPROFILE comes first, then the extension through the aliases, then, for a file without an
    // extension, its folder and last make's own names. ext is kept apart because NoMatch shows and
    // creates by extension.
    if (name.empty() && !ext.empty()) {
        name = ProfileForExtension(s, ext);
    } else if (name.empty()) {
        name = AssociatedProfile(s, filePath);
        // make's own file names carry no extension; they read as the extension MK would.
        if (name.empty() && IsMakefileName(filePath)) name = ProfileForExtension(s, "MK");
    }
    name = name.substr(0, kFpProfileNameMax);
    if (name.empty()) return NoMatch(s, filePath, ext, "NOTYPE").substr(0, kFpProfileNameMax);
    // PRN is replaced before the existence test, so TXT is what gets looked for; the message is
    // shown once per session.
    if (name == "PRN") {
        name = "TXT";
        if (!s->profilePrnAliasShown) {
            s->profilePrnAliasShown = true;
            ShowMsg(
                s, "FILEPROF15",
                "File profile PRN automatically aliased to TXT to avoid collision with reserved "
                "system name. To set a different alias, %s OPTIONS, item ALIAS PROFILES.",
                IsTolmar(s) ? "invoke" : "click menu");
        }
    }
    if (!FileProfileNameIsPlain(name)) {
        ShowMsg(s, "FILEPROF23", "File profile name '%s' is not a plain name; it is not used.",
                name.c_str());
    } else if (ProfileExists(s, name)) {
        return name;
    }
    // No usable profile of that name: an all-digit name such as "123" falls back to NUMBER, any
    // other to TXT, and NoMatch has the last word. Its answer is cut as well, since the option's
    // text can be longer.
    name = AllDigits(name) ? "NUMBER" : "TXT";
    return NoMatch(s, filePath, ext, name).substr(0, kFpProfileNameMax);
}
