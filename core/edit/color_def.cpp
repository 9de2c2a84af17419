/*
 * Reads, edits and writes colorization definitions and sets the palette colours of a session. Text
 * goes line by line through ClrReader, which fills a ColorizationDef in file order, so words join
 * the set started before them. AddWord keeps words in buckets by first byte, shorter ones first,
 * an order ClrWordDelimiterCheck relies on. Adding or deleting a word clears tables.ready, so that
 * the tables are not taken as current. ClrDefFormat writes the keywords ClrReader takes, and
 * ClrDefWrite stores them. Callers own the definitions they get and release them with ClrDefFree.
 */
#include "core/edit/color_def.h"

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "core/session/color_selectors.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "core/session/zpath.h"
#include "platform/os/files.h"
#include "platform/os/tempfile.h"

// COLORREF values with red in the low byte, so 255 is red and 16711680 is blue. PaletteEntryGet
// converts them before they reach the session.
const std::array<uint32_t, 16> kPaletteDefaults = {
    0,       8421504, 12632256, 16777215, 32768, 32896,   65280, 65535,
    8388608, 8421440, 16711680, 16776960, 128,   8388736, 255,   16711935,
};

namespace {

constexpr const char* kPathVar = "ZPATH.COLORIZATION";

bool IsLetter(unsigned char c) {
    return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
}
bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}
// Only a to z change, whatever the locale, so bytes above 127 in names and words stay as they are.
char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

// The keywords in the order the reader tries them: COLOR_WORD_SET before COLOR_WORD, since a
// keyword is recognised by the beginning of the line.
enum Keyword {
    KW_ALIAS,
    KW_DELIMITERS,
    KW_BLANK,
    KW_CASE,
    KW_LITERALS,
    KW_BEGEND,
    KW_TOEND,
    KW_COLTOEND,
    KW_INTEGERS,
    KW_WORDSET,
    KW_FIELD,
    KW_WORD,
    KW_COUNT
};
// Indexed by Keyword, so the two lists must keep the same order; messages take the keyword's name
// from here too.
constexpr const char* kKeywords[KW_COUNT] = {
    "COLOR_ALIAS",      "COLOR_DELIMITERS", "COLOR_BLANK_IS_DELIMITER",
    "COLOR_CASE_SENSE", "COLOR_LITERALS",   "COLOR_BEGEND",
    "COLOR_TO_END",     "COLOR_COL_TO_END", "COLOR_INTEGERS",
    "COLOR_WORD_SET",   "COLOR_FIELD",      "COLOR_WORD",
};

// The line begins with the keyword spelled all in capitals or all in small letters.
bool StartsWithKeyword(std::string_view line, std::string_view kw) {
    if (line.size() < kw.size()) return false;
    bool upper = true, lower = true;
    // Both spellings are followed at once and the loop ends when neither fits. The underscore fits
    // both; a mixed spelling such as Color_Word fits neither, and the line is then skipped as
    // unknown.
    for (size_t i = 0; i < kw.size() && (upper || lower); ++i) {
        char want = kw[i];
        char lowWant = (want >= 'A' && want <= 'Z') ? static_cast<char>(want + 32) : want;
        upper = upper && line[i] == want;
        lower = lower && line[i] == lowWant;
    }
    return upper || lower;
}

// A decimal number with atoi's leniency: leading blanks, a sign, digits; anything else ends it.
int ParseInt(std::string_view t) {
    size_t i = 0;
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
    bool neg = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) neg = t[i++] == '-';
    long long v = 0;
    while (i < t.size() && IsDigit(static_cast<unsigned char>(t[i]))) {
        // Growth stops once v reaches INT_MAX, so a long row of digits cannot overflow the long
        // long; the clamp below brings the value back into int range. Text without digits gives 0.
        if (v < INT_MAX) v = v * 10 + (t[i] - '0');
        ++i;
    }
    if (v > INT_MAX) v = INT_MAX;
    return static_cast<int>(neg ? -v : v);
}

// The comma-separated operands after a keyword.
struct Operands {
    std::string_view rest;
    size_t pos = 0;
    bool done = false;

    std::string_view Text() {  // up to the next comma
        if (done) return {};
        size_t comma = rest.find(',', pos);
        if (comma == std::string_view::npos) {
            done = true;
            return rest.substr(pos);
        }
        std::string_view t = rest.substr(pos, comma - pos);
        pos = comma + 1;
        return t;
    }
    // Commas are kept, so only the last operand of a line may contain them.
    std::string_view Rest() {  // to the end of the line
        if (done) return {};
        done = true;
        return rest.substr(pos);
    }
    int Number() { return ParseInt(Text()); }
    ClrColor Color() {
        ClrColor c;
        // Two separate statements, because foreground comes first in the line and each call moves
        // pos.
        c.fg = Number();
        c.bg = Number();
        return c;
    }
};

std::string Limited(std::string_view t, size_t max) {
    return std::string(t.substr(0, std::min(t.size(), max)));
}

bool ColorInRange(ClrColor c) {
    return c.fg >= 0 && c.fg <= 15 && c.bg >= 0 && c.bg <= 15;
}

// Only the beginning counts, in all capitals or all small letters; Yes is refused. On false, *yes
// is not set.
bool YesNo(std::string_view value, bool* yes) {
    size_t i = 0;
    while (i < value.size() && value[i] == ' ') ++i;
    value.remove_prefix(i);
    if (value.starts_with("yes") || value.starts_with("YES")) {
        *yes = true;
        return true;
    }
    if (value.starts_with("no") || value.starts_with("NO")) {
        *yes = false;
        return true;
    }
    return false;
}

// Reads a .clr file line by line into a definition.
struct ClrReader {
    Session* s;
    ColorizationDef* def;
    std::string fileName;  // for messages
    // Stays -1 until a COLOR_WORD_SET line is read; ClrWordsAdd refuses words under that index.
    int currentSet = -1;
    int setsStarted = 0;
    // Counts COLOR_WORD lines, even those whose words were all refused, so that the blank and case
    // settings can be rejected after them.
    int wordLines = 0;
    bool colorMsgShown = false;

    // A colour pair outside the palette is reported once per file; the caller drops or neutralises
    // it.
    bool CheckColor(ClrColor c, Keyword kw) {
        if (ColorInRange(c)) return true;
        if (!colorMsgShown) {
            colorMsgShown = true;
            ShowMsg(s, "CLRSPEC10", "Colorization file %s, %s, colors must be 0 to 15.",
                    fileName.c_str(), kKeywords[kw]);
        }
        return false;
    }

    // false after a message that rejects the whole file.
    bool Line(std::string_view line) {
        // Lines are split at the line feed only, so a file with CR LF ends still has the carriage
        // return here. Left in, it would become part of the last operand.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        size_t lead = 0;
        while (lead < line.size() && (line[lead] == ' ' || line[lead] == '\t')) ++lead;
        line.remove_prefix(lead);
        int kw = 0;
        while (kw < KW_COUNT && !StartsWithKeyword(line, kKeywords[kw])) ++kw;
        if (kw == KW_COUNT) return true;  // empty lines, comments and unknown lines
        // The operands start right behind the keyword, so the separating blank is still there;
        // ParseInt, YesNo and the word splitter skip it.
        Operands ops{line.substr(std::string_view(kKeywords[kw]).size())};
        switch (kw) {
            case KW_ALIAS:
                ShowMsg(s, "CLRSPEC5", "COLOR_ALIAS no longer supported.");
                return false;
            case KW_DELIMITERS: {
                // A later COLOR_DELIMITERS line replaces the earlier one instead of adding to it.
                def->delimiters.clear();
                std::string_view rest = ops.rest;
                size_t p = 0;
                while (p < rest.size() && def->delimiters.size() < kClrMaxDelimiters) {
                    // Blanks only separate the delimiters. A blank meant as a delimiter has to be
                    // written \d032.
                    if (rest[p] == ' ' || rest[p] == '\0') {
                        ++p;
                        continue;
                    }
                    def->delimiters += ClrDelimiterChar(rest, &p);
                }
                break;
            }
            case KW_BLANK:
            case KW_CASE: {
                bool blank = kw == KW_BLANK;
                // AddWord folds each word as it is added, so a later case setting would not reach
                // the words already stored.
                if (wordLines > 0) {
                    ShowMsg(s, blank ? "CLRSPEC20" : "CLRSPEC30",
                            "Colorization file %s, %s, must precede words.", fileName.c_str(),
                            kKeywords[kw]);
                    return false;
                }
                bool yes = false;
                if (!YesNo(ops.rest, &yes)) {
                    ShowMsg(s, blank ? "CLRSPEC15" : "CLRSPEC25",
                            "Colorization file %s, %s, must be YES or NO.", fileName.c_str(),
                            kKeywords[kw]);
                    return false;
                }
                (blank ? def->blankIsDelimiter : def->caseSense) = yes;
                break;
            }
            case KW_LITERALS:
            case KW_INTEGERS: {
                ClrColor c = ops.Color();
                // A colour outside 0 to 15 leaves the earlier value in place and does not reject
                // the file.
                if (CheckColor(c, static_cast<Keyword>(kw))) {
                    (kw == KW_LITERALS ? def->literals : def->integers) = c;
                }
                break;
            }
            case KW_BEGEND: {
                ClrColor c = ops.Color();
                std::string_view begin = ops.Text();
                std::string_view end = ops.Rest();
                if (!CheckColor(c, KW_BEGEND)) break;
                def->begEnd = c;
                def->beginText = Limited(begin, kClrMaxText);
                def->endText = Limited(end, kClrMaxText);
                break;
            }
            case KW_TOEND: {
                ClrColor c = ops.Color();
                std::string_view text = ops.Rest();
                if (!CheckColor(c, KW_TOEND)) break;
                def->toEnd = c;
                def->toEndText = Limited(text, kClrMaxText);
                break;
            }
            case KW_COLTOEND: {
                ClrColor c = ops.Color();
                // The text stops at a comma here, since the column follows it. A missing column is
                // read as 0.
                std::string_view text = ops.Text();
                int column = ops.Number();
                if (!CheckColor(c, KW_COLTOEND)) break;
                def->colToEnd = c;
                def->colToEndText = Limited(text, kClrMaxText);
                def->colToEndColumn = column;
                break;
            }
            case KW_WORDSET: {
                ClrColor c = ops.Color();
                if (!CheckColor(c, KW_WORDSET)) c = ClrColor{};  // the set still starts, uncoloured
                // Sets are numbered in file order. Once all kClrMaxWordSets are started,
                // currentSet no longer moves and later words go to the last set.
                if (setsStarted < kClrMaxWordSets) {
                    currentSet = setsStarted++;
                    def->sets[currentSet].color = c;
                }
                break;
            }
            case KW_FIELD: {
                ClrField f;
                // Read in the order in which ClrDefFormat writes them: colours, from, to, and the
                // name last, which may therefore contain commas.
                f.color = ops.Color();
                f.from = ops.Number();
                f.to = ops.Number();
                f.name = Limited(ops.Rest(), kClrMaxFieldName);
                if (CheckColor(f.color, KW_FIELD) && def->fields.size() < kClrMaxFields) {
                    def->fields.push_back(std::move(f));
                }
                break;
            }
            case KW_WORD:
                ++wordLines;
                ClrWordsAdd(s, def, currentSet, ops.rest, def->caseSense);
                break;
        }
        return true;
    }
};

void EscapeInto(std::string* out, std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // A real backslash before a d must be escaped, or the reader would decode it: the text
        // \d065 is written \d092d065 and read back as \d065, not as A.
        bool backslashD = c == '\\' && i + 1 < text.size() && (text[i + 1] | 0x20) == 'd';
        if (c <= 0x20 || c == 0x7F || backslashD) {
            char esc[8];
            // Three digits are written each time, so a digit that follows in the text is not read
            // as part of the code.
            std::snprintf(esc, sizeof esc, "\\d%03u", c);
            *out += esc;
        } else {
            *out += static_cast<char>(c);
        }
    }
}

void AppendF(std::string* out, const char* fmt, ...) VEK_PRINTF(2, 3);
void AppendF(std::string* out, const char* fmt, ...) {
    // Output beyond 95 characters is cut, so only numbers and fixed words go through here; callers
    // append names and texts directly.
    char buf[96];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    *out += buf;
}

std::string FirstFolder(Session* s) {
    // A list without a semicolon is returned whole, since find then gives npos. ClrDefWrite writes
    // only to this folder, while reading searches the whole list.
    std::string list = VarGet(s, kPathVar);
    return list.substr(0, list.find(';'));
}

void AddWord(Session* s, ColorizationDef* def, int setIndex, std::string word, bool caseSense) {
    if (word.empty()) return;
    // Cut first: the word kept must be one the reader takes again from the written file.
    if (word.size() > kClrMaxWordLen) word.resize(kClrMaxWordLen);
    // Tested on the shortened word, so a long word whose kept part is all digits is refused too.
    bool digitsOnly = true;
    for (char c : word) digitsOnly = digitsOnly && IsDigit(static_cast<unsigned char>(c));
    if (digitsOnly) {
        ShowMsg(s, "CLRSPEC40", "Colorization word consisting of all digits is not allowed.");
        return;
    }
    if (word.size() == 1 && IsLetter(static_cast<unsigned char>(word[0])))
        def->oneLetterWord = true;
    ClrWordSet& set = def->sets[setIndex];
    // Folding comes before the bucket is chosen and duplicates are looked for, because both work
    // on the exact bytes.
    if (!caseSense) {
        for (char& c : word) c = Upper(c);
    }
    unsigned char first = static_cast<unsigned char>(word[0]);
    // Duplicates are looked for in every used set, not just this one, so a word belongs to one set
    // and has one colour. The first byte picks the only bucket that can hold it.
    for (const ClrWordSet& other : def->sets) {
        if (!other.used) continue;
        for (const ClrWord& w : other.buckets[first]) {
            if (w.len == word.size() && word.compare(0, w.len, w.text, w.len) == 0) {
                ShowMsg(s, "CLRSPEC45",
                        "Word '%s' is a duplicate, please delete from colorization file %s.CLR.",
                        word.c_str(), def->typeName.c_str());
                return;
            }
        }
    }
    // Used once it holds a word: a set of refused duplicates only is not written back.
    set.used = true;
    ClrWord node;
    node.len = static_cast<uint8_t>(word.size());
    // No terminator is copied; len tells where the text ends.
    word.copy(node.text, word.size());
    std::vector<ClrWord>& bucket = set.buckets[first];
    auto at = bucket.begin();
    while (at != bucket.end() && at->len <= node.len) ++at;
    bucket.insert(at, node);
    def->tables.ready = false;
}

}  // namespace

void ClrDefDeleter::operator()(ColorizationDef* def) const {
    ClrDefFree(def);
}

int ClrTypeNameCheck(Session* s, std::string_view name) {
    // The name becomes a file name, so a slash that would lead to another folder and a leading dot
    // are refused. The empty test comes first, as name[0] may not be read otherwise.
    bool ok = !name.empty() && name.size() <= kClrMaxTypeName && name[0] != '.';
    for (char c : name) {
        unsigned char u = static_cast<unsigned char>(c);
        ok = ok && c != '/' && u >= 0x20 && u != 0x7F;
    }
    if (ok) return 0;
    ShowMsg(s, "CLRSPEC55",
            "'%.*s' is not a valid colorization type: 1 to 7 characters, no '/' and no control "
            "character, not starting with '.'.",
            static_cast<int>(name.size()), name.data());
    return -1;
}

ColorizationDef* ClrDefNew(Session* s, std::string_view typeName) {
    if (ClrTypeNameCheck(s, typeName) != 0) return nullptr;
    auto* def = new ColorizationDef();
    // The stored name is in capitals whatever the caller typed, and ClrDefWrite builds the file
    // name from it.
    for (char c : typeName) def->typeName += Upper(c);
    return def;
}

ColorizationDef* ClrDefParse(Session* s, std::string_view typeName, std::string_view fileName,
                             std::string_view text) {
    ColorizationDef* def = ClrDefNew(s, typeName);
    if (!def) return nullptr;
    ClrReader reader{s, def, std::string(fileName)};
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        // The last line may lack a line feed; it then runs to the end of the text.
        if (nl == std::string_view::npos) nl = text.size();
        if (!reader.Line(text.substr(pos, nl - pos))) {
            // A rejected line discards the whole definition, including what was read before it.
            ClrDefFree(def);
            return nullptr;
        }
        pos = nl + 1;
    }
    return def;
}

ColorizationDef* ClrDefRead(Session* s, std::string_view typeName) {
    if (typeName.empty()) return nullptr;
    // Checked before the name goes into the search path. It also means that ClrDefNew below cannot
    // return null for this name.
    if (ClrTypeNameCheck(s, typeName) != 0) return nullptr;
    std::string path = FilePathSearch(s, kPathVar, std::string(typeName) + ".clr");
    if (path.empty() || !OsIsFile(path)) return nullptr;
    // Opened as binary, so the bytes arrive unchanged and ClrReader removes the carriage returns
    // itself.
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    ColorizationDef* def = ClrDefNew(s, typeName);
    ClrReader reader{s, def, path};
    std::string line;
    while (std::getline(in, line)) {
        if (!reader.Line(line)) {
            ClrDefFree(def);
            return nullptr;
        }
    }
    return def;
}

std::string ClrDefFormat(const ColorizationDef& def) {
    std::string out;
    // A definition with fields is written as COLOR_FIELD lines alone; its delimiters, settings and
    // word sets are not written.
    if (!def.fields.empty()) {
        for (const ClrField& f : def.fields) {
            AppendF(&out, "COLOR_FIELD %d,%d,%d,%d,", f.color.fg, f.color.bg, f.from, f.to);
            out += f.name;
            out += '\n';
        }
        return out;
    }
    if (!def.delimiters.empty()) {
        out += "COLOR_DELIMITERS";
        for (char c : def.delimiters) {
            out += ' ';
            // Passed one at a time, so a backslash delimiter has no next character and stays
            // plain, while a blank becomes \d032.
            EscapeInto(&out, std::string_view(&c, 1));
        }
        out += '\n';
    }
    out +=
        def.blankIsDelimiter ? "COLOR_BLANK_IS_DELIMITER YES\n" : "COLOR_BLANK_IS_DELIMITER NO\n";
    out += def.caseSense ? "COLOR_CASE_SENSE YES\n" : "COLOR_CASE_SENSE NO\n";
    AppendF(&out, "COLOR_LITERALS %d,%d\n", def.literals.fg, def.literals.bg);
    if (!def.beginText.empty()) {
        AppendF(&out, "COLOR_BEGEND %d,%d,", def.begEnd.fg, def.begEnd.bg);
        out += def.beginText + "," + def.endText + "\n";
    }
    if (!def.toEndText.empty()) {
        AppendF(&out, "COLOR_TO_END %d,%d,", def.toEnd.fg, def.toEnd.bg);
        out += def.toEndText + "\n";
    }
    if (!def.colToEndText.empty()) {
        AppendF(&out, "COLOR_COL_TO_END %d,%d,", def.colToEnd.fg, def.colToEnd.bg);
        out += def.colToEndText;
        AppendF(&out, ",%d\n", def.colToEndColumn);
    }
    // The colour 0,0 counts as not set, and the line is left out.
    if (def.integers.fg != 0 || def.integers.bg != 0) {
        AppendF(&out, "COLOR_INTEGERS %d,%d\n", def.integers.fg, def.integers.bg);
    }
    // Every set up to the last one with words or a colour, so that sets keep their numbers and
    // colours chosen before any word was added survive.
    int last = -1;
    for (int k = 0; k < kClrMaxWordSets; ++k) {
        const ClrWordSet& set = def.sets[k];
        // With words only in sets 1 and 3, last is 2 and an empty header is written for set 2.
        // Without it the third set would be read back as the second.
        if (set.used || set.color.fg != 0 || set.color.bg != 0) last = k;
    }
    for (int k = 0; k <= last; ++k) {
        const ClrWordSet& set = def.sets[k];
        // The reader knows no keyword that starts like this line, so it skips it.
        out += "\n//**** WORD SET ****\n";
        AppendF(&out, "COLOR_WORD_SET %d,%d\n", set.color.fg, set.color.bg);
        for (const std::string& w : ClrWordSetList(def, k)) {
            out += "COLOR_WORD ";
            EscapeInto(&out, w);
            out += '\n';
        }
    }
    return out;
}

int ClrDefWrite(Session* s, const ColorizationDef* def) {
    if (!def) return -1;
    if (ClrTypeNameCheck(s, def->typeName) != 0) return -1;
    std::string folder = FirstFolder(s);
    std::string fileName = def->typeName + ".clr";
    std::string path = folder.empty() ? fileName : OsPathJoin(folder, fileName);
    // A file of the type in the first folder under another case is rewritten, not doubled.
    std::string found = FilePathSearch(s, kPathVar, fileName);
    // A file found in a later folder of the list is left alone, and the definition goes to the
    // first folder under its own name.
    if (!folder.empty() && !found.empty() && OsDirName(found) == OsDirName(path)) path = found;
    // Tested only after path is built, because the message shows it.
    if (folder.empty() || !OsIsDir(folder)) {
        ShowMsg(s, "CLRSPEC35", "Unable to open '%s' for write.", path.c_str());
        return -1;
    }
    if (OsWriteFileWhole(path, ClrDefFormat(*def)) != 0) {
        ShowMsg(s, "CLRSPEC60", "Unable to write '%s'; the file was not changed.", path.c_str());
        return -1;
    }
    return 0;
}

void ClrDefFree(ColorizationDef* def) {
    delete def;
}

void ClrDefChanged(const ColorizationDef* def) {
    // Takes a const definition, since only the state of the tables changes and not what the
    // definition says.
    if (def) def->tables.ready = false;
}

void ClrDefInstall(Session* s) {
    // The two belong together: a definition obtained through clrDefRead is released through
    // clrDefFree.
    s->edit.clrDefRead = ClrDefRead;
    s->edit.clrDefFree = ClrDefFree;
}

char ClrDelimiterChar(std::string_view in, size_t* pos) {
    // The caller must pass a position inside the text, as the byte there is read without a test.
    size_t p = *pos;
    char c = in[p];
    if (c == '\\' && p + 1 < in.size() && (in[p + 1] | 0x20) == 'd') {
        size_t q = p + 2;
        int value = 0, digits = 0;
        // At most three digits are taken: \d0412 gives the character 41, and the 2 is left for the
        // next call.
        while (digits < 3 && q < in.size() && IsDigit(static_cast<unsigned char>(in[q]))) {
            value = value * 10 + (in[q++] - '0');
            ++digits;
        }
        // A code without digits, or one outside 1 to 255 such as \d300, is not decoded. The
        // backslash is returned as itself and the next call starts at the d.
        if (digits > 0 && value >= 1 && value <= 255) {
            *pos = q;
            return static_cast<char>(value);
        }
    }
    *pos = p + 1;
    return c;
}

void ClrWordsAdd(Session* s, ColorizationDef* def, int setIndex, std::string_view text,
                 bool caseSense) {
    if (!def) return;
    if (setIndex < 0 || setIndex >= kClrMaxWordSets) {
        // The flag is kept in the session, so the message appears once per session and not once
        // per file.
        if (!s->clrWordSetMsgShown) {
            s->clrWordSetMsgShown = true;
            ShowMsg(s, "CLRSPEC50", "COLOR_WORD_SET must be specified before COLOR_WORD.");
        }
        return;
    }
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\0')) ++i;
        size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\0') ++i;
        std::string_view raw = text.substr(start, i - start);
        std::string word;
        // Decoded after the split at blanks, so \d032 puts a blank inside a word instead of ending
        // it.
        for (size_t q = 0; q < raw.size();) word += ClrDelimiterChar(raw, &q);
        AddWord(s, def, setIndex, std::move(word), caseSense);
    }
}

int ClrWordDelete(ColorizationDef* def, int setIndex, std::string_view word) {
    // An empty word has no first byte to choose a bucket by, so it is refused here.
    if (!def || setIndex < 0 || setIndex >= kClrMaxWordSets || word.empty()) return -1;
    std::vector<ClrWord>& bucket = def->sets[setIndex].buckets[static_cast<unsigned char>(word[0])];
    for (auto it = bucket.begin(); it != bucket.end(); ++it) {
        // Compared byte by byte, so the word must be given as stored, which is in capitals when
        // case does not matter.
        if (std::string_view(it->text, it->len) == word) {
            bucket.erase(it);
            def->tables.ready = false;
            return 0;
        }
    }
    return -1;
}

std::vector<std::string> ClrWordSetList(const ColorizationDef& def, int setIndex) {
    std::vector<std::string> out;
    if (setIndex < 0 || setIndex >= kClrMaxWordSets) return out;
    // The list runs by first byte and then by length, not in the order of adding; ClrDefFormat
    // writes the words in this order.
    for (const std::vector<ClrWord>& bucket : def.sets[setIndex].buckets) {
        for (const ClrWord& w : bucket) out.emplace_back(w.text, w.len);
    }
    return out;
}

int ClrWordDelimiterCheck(Session* s, const ColorizationDef* def) {
    if (!def) return 0;
    for (int k = 0; k < kClrMaxWordSets; ++k) {
        const ClrWordSet& set = def->sets[k];
        if (!set.used) continue;
        for (char d : def->delimiters) {
            for (const ClrWord& w : set.buckets[static_cast<unsigned char>(d)]) {
                // Shorter words come first in a bucket, so the first one longer than a character
                // ends the search.
                if (w.len != 1) break;
                ShowMsg(s, "",
                        "Wordset %d, word '%c' is duplicate of delimiter '%c'\n\n"
                        "For correct colorization, delete the word or the delimiter,\n"
                        "then click OK.",
                        k + 1, w.text[0], d);
                return -1;
            }
        }
    }
    return 0;
}

int PaletteEntryGet(Session* s, uint32_t value, int n) {
    if (n < 0 || n > 15) return -1;
    char name[32];
    std::snprintf(name, sizeof name, "ZCOLOR.PALETTE.%02d", n);
    std::string text = VarGet(s, name);
    // The default is used only while the variable is empty. It is then stored as decimal text, so
    // later calls find that text and ignore value.
    if (text.empty()) {
        text = std::to_string(value);
        VarSet(s, name, text);
        VarDeclare(s, name, true);
    }
    SessionSetPaletteColor(
        s, n,
        PaletteRgbFromColorRef(static_cast<uint32_t>(std::strtoul(text.c_str(), nullptr, 10))));
    return 0;
}

void PaletteDefaults(Session* s) {
    // Fills in only what is missing: an entry whose variable already has a value keeps that
    // colour.
    for (int n = 0; n < 16; ++n) PaletteEntryGet(s, kPaletteDefaults[n], n);
}
