// Options files that hold lists: aliases, backup paths, display codes, filters, message actions,
// path associations, registered applications and extensions.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/options.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "core/session/zpath.h"
#include "platform/os/files.h"

namespace {

constexpr size_t kLineMax = 511;        // the common reader limit
constexpr size_t kBackupLineMax = 599;  // the backup-paths reader's limit
constexpr size_t kRegLineMax = 255;     // the registered-application and -extension readers'

// Only spaces count as blank, so a line holding a tab is not blank. An empty line is, since the
// search finds nothing in it.
bool Blank(std::string_view line) {
    return line.find_first_not_of(' ') == std::string_view::npos;
}

// The format must take exactly one int: "ZFILTERS.%d" with 3 gives "ZFILTERS.3". A name longer
// than 63 characters would be cut by snprintf.
std::string Numbered(const char* fmt, int n) {
    char name[64];
    std::snprintf(name, sizeof name, fmt, n);
    return name;
}

// Built-in command aliases, in the order they are added.
struct BuiltinAlias {
    const char* alias;
    const char* actual;
    bool lumira;  // in the Lumira edition's list
    bool tolmar;  // in the Tolmar edition's list
};

// The editions differ in three rows: COLOR and COLOUR are Tolmar only, REDIT is Lumira only.
// AliasesRead adds the rows from top to bottom, so a row's place is the order in which the list
// receives it.
constexpr BuiltinAlias kBuiltinAliases[] = {
    {"B", "BROWSE", true, true},
    {"BOT", "BOTTOM", true, true},
    {"BND", "BOUNDS", true, true},
    {"BNDS", "BOUNDS", true, true},
    {"C", "CHANGE", true, true},
    {"CAN", "CANCEL", true, true},
    {"CHG", "CHANGE", true, true},
    {"COL", "RULER", true, true},
    {"COLOR", "COLORS", false, true},
    {"COLOUR", "COLORS", false, true},
    {"COLS", "RULER", true, true},
    {"CRE", "CREATE", true, true},
    {"DEL", "DELETE", true, true},
    {"DOS", "SYSTEM", true, true},
    {"E", "EDIT", true, true},
    {"EX", "EXCLUDE", true, true},
    {"EXC", "EXCLUDE", true, true},
    {"F", "FIND", true, true},
    {"L", "LOCATE", true, true},
    {"LOC", "LOCATE", true, true},
    {"LABELRESTORE", "LABELSRESTORE", true, true},
    {"LBLRESTORE", "LABELSRESTORE", true, true},
    {"LABELSAVE", "LABELSSAVE", true, true},
    {"LBLSAVE", "LABELSSAVE", true, true},
    {"MD", "MAKEDIR", true, true},
    {"NUM", "NUMBER", true, true},
    {"O", "OPEN", true, true},
    {"PRI", "PRINT", true, true},
    {"PR", "PROFILE", true, true},
    {"PRO", "PROFILE", true, true},
    {"PROF", "PROFILE", true, true},
    {"REDIT", "LISTRECENT", true, false},
    {"REN", "RENUMBER", true, true},
    {"RENUM", "RENUMBER", true, true},
    {"REP", "REPLACE", true, true},
    {"REPL", "REPLACE", true, true},
    {"RES", "RESET", true, true},
    {"SAV", "SAVE", true, true},
    {"TAB", "TABS", true, true},
    {"TSO", "SYSTEM", true, true},
    {"UNN", "UNNUMBER", true, true},
    {"UNNUM", "UNNUMBER", true, true},
    {"USER", "USERCMD", true, true},
    {"V", "VIEW", true, true},
    {"X", "EXCLUDE", true, true},
};

// The rewrite flag marks the command aliases. With it, a missing file is replaced by the built-ins
// and a file with refused lines is written again; without it, neither happens.
void AliasesRead(Session* s, SList* list, const char* name, bool rewrite) {
    std::vector<OptionsLine> lines;
    int found = OptionsFileLines(s, name, kLineMax, &lines, nullptr);
    // Only 0, a missing file, brings in the built-ins. An unreadable file gives -1 and does not,
    // unlike the PF and CTRL key maps, where both results do.
    if (found == 0 && rewrite) {
        bool tolmar = OptionsIsTolmar(s);
        for (const BuiltinAlias& a : kBuiltinAliases) {
            if (!(tolmar ? a.tolmar : a.lumira)) continue;
            // Stored padded, as a file line would be, and split by AliasAdd like one.
            std::string line = a.alias;
            // "B" becomes six characters wide, then a blank and "BROWSE" follow. The max keeps
            // longer names whole; a plain resize to 6 would cut LABELRESTORE to "LABELR".
            line.resize(std::max<size_t>(line.size(), 6), ' ');
            AliasAdd(s, list, line + " " + a.actual);
        }
        return;
    }
    bool refused = false;
    for (const OptionsLine& line : lines) {
        // A blank line is no alias; it is not worth rewriting the file for.
        if (Blank(line.text)) continue;
        if (AliasAdd(s, list, line.text) != 0) refused = true;
    }
    // The rewrite waits until the loop is done, because it writes the list as it stands. Done at
    // the first refusal, it would drop the good lines that come after it from the file.
    if (refused && rewrite) OptionsAliasCmdsWrite(s, list);
}

std::string AliasesText(const SList* list) {
    std::string text;
    for (const auto& [verb, actual] : AliasListItems(list)) text += verb + " " + actual + "\n";
    return text;
}

// A decimal number as the readers take it: sign and leading digits, 0 when there are none.
long LeadingNumber(std::string_view word) {
    // strtol needs a terminated string, which a view into a line does not provide. "12x" gives 12
    // and "abc" gives 0. A number too large for a long is clamped to the limit, so a range check
    // in the caller still catches it.
    std::string w(word);
    return std::strtol(w.c_str(), nullptr, 10);
}

// The words are views into the line, so they are valid only as long as its text is. Runs of spaces
// separate words and never yield an empty one.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t pos = 0;
    while ((pos = line.find_first_not_of(' ', pos)) != std::string_view::npos) {
        size_t end = line.find(' ', pos);
        // The last word has no space after it, so it ends with the line.
        if (end == std::string_view::npos) end = line.size();
        words.push_back(line.substr(pos, end - pos));
        pos = end;
    }
    return words;
}

}  // namespace

// --- Aliases -----------------------------------------------------------------------------------

void OptionsAliasCmdsRead(Session* s, SList* list) {
    AliasesRead(s, list, "OptionsAliasCmds.txt", true);
}

void OptionsAliasProfsRead(Session* s, SList* list) {
    // Passing false means that a missing file leaves the list as it was, and refused lines stay in
    // the file.
    AliasesRead(s, list, "OptionsAliasProfs.txt", false);
}

void OptionsAliasCmdsWrite(Session* s, const SList* list) {
    OptionsFileWrite(s, "OptionsAliasCmds.txt", AliasesText(list), "OPTIONS5");
}

void OptionsAliasProfsWrite(Session* s, const SList* list) {
    OptionsFileWrite(s, "OptionsAliasProfs.txt", AliasesText(list), "OPTIONS10");
}

// --- Backup paths ------------------------------------------------------------------------------

std::vector<BackupPathEntry>* OptionsBackupPathsRead(Session* s) {
    // The list lives in the session's options state and the caller gets a pointer into it, so what
    // the caller changes there is what OptionsBackupPathsWrite later writes.
    OptionsState& st = OptionsStateGet(s);
    // After one successful read the file is not read again, which keeps changes made in memory.
    // While no read has succeeded, each call clears the list and tries the file anew.
    if (st.backupPathsLoaded) return &st.backupPaths;
    st.backupPaths.clear();
    std::vector<OptionsLine> lines;
    std::string path;
    if (OptionsFileLines(s, "OptionsBackupPaths.txt", kBackupLineMax, &lines, &path) != 1)
        return &st.backupPaths;
    // Set before the lines are parsed, so refused lines do not cause a second read and a second
    // round of messages.
    st.backupPathsLoaded = true;
    for (const OptionsLine& line : lines) {
        std::string_view t = line.text;
        if (Blank(t)) continue;
        // "source" "backup": one quote, the source, one quote, blanks, one quote, the backup.
        if (!t.empty() && t.front() == '"') t.remove_prefix(1);
        // For "C:\a b" "D:\c" the first quote is already gone, so q is the quote after "C:\a b".
        // The source is what precedes it and t continues with the blank before the second folder.
        size_t q = t.find('"');
        // Without a closing quote q is npos, so the source takes the rest of the line and the
        // backup stays empty.
        std::string_view source = t.substr(0, q);
        t = q == std::string_view::npos ? std::string_view() : t.substr(q + 1);
        while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
        if (!t.empty() && t.front() == '"') t.remove_prefix(1);
        // Text after the closing quote is ignored; if that quote is missing, the backup runs to
        // the end of the line.
        std::string_view backup = t.substr(0, t.find('"'));
        // Either folder being over 255 drops the whole line, since half a pair is of no use. The
        // source is tested first, so when it is too long the backup is not tested at all.
        if (OptionsFieldTooLong(s, path, line.number, "the source folder", source, 255) ||
            OptionsFieldTooLong(s, path, line.number, "the backup folder", backup, 255))
            continue;
        st.backupPaths.push_back(BackupPathEntry{std::string(source), std::string(backup)});
    }
    return &st.backupPaths;
}

void OptionsBackupPathsWrite(Session* s) {
    std::string text;
    // Both folders are put in quotes so that blanks inside them survive the next read.
    for (const BackupPathEntry& e : OptionsStateGet(s).backupPaths)
        text += "\"" + e.source + "\" \"" + e.backup + "\"\n";
    OptionsFileWrite(s, "OptionsBackupPaths.txt", text, "OPTIONS15");
}

// --- Display codes -----------------------------------------------------------------------------

void OptionsDisplayCodesRead(Session* s) {
    std::vector<OptionsLine> lines;
    std::string path;
    if (OptionsFileLines(s, "OptionsDisplayCodes.txt", kLineMax, &lines, &path) != 1) return;
    // Taken by reference: a plain auto would fill a copy and leave the session's table unchanged.
    auto& table = OptionsStateGet(s).displayCodes;
    // Cleared only once the file has been read, so a missing file leaves the table alone, while a
    // file that was read replaces it completely, with 0 for codes it does not list.
    table.fill(0);
    for (const OptionsLine& line : lines) {
        std::vector<std::string_view> w = Words(line.text);
        // The keyword matches in any case, and lines that start with something else are passed
        // over without a message.
        if (w.empty() || AsciiUpper(w[0]) != "DISPLAYCODE") continue;
        // A missing number counts as 0, so "DisplayCode 65" sets entry 65 back to 0.
        long code = w.size() > 1 ? LeadingNumber(w[1]) : 0;
        long shown = w.size() > 2 ? LeadingNumber(w[2]) : 0;
        // The check has to come before the index and the cast below. A code of 256 would lie
        // outside the range 0 to 255, and a shown value of 300 would turn into 44 as an unsigned
        // char.
        if (code < 0 || code > 255 || shown < 0 || shown > 255) {
            OptionsLineRefused(s, path, line.number, "a display code must be between 0 and 255");
            continue;
        }
        table[static_cast<size_t>(code)] = static_cast<unsigned char>(shown);
    }
}

void OptionsDisplayCodesWrite(Session* s) {
    std::string text;
    const auto& table = OptionsStateGet(s).displayCodes;
    char line[40];
    for (int code = 0; code < 256; ++code) {
        // Zero means no entry. It needs no line, because the reader starts from a table of zeros.
        if (!table[static_cast<size_t>(code)]) continue;
        // Gives lines such as "DisplayCode 065 097". The leading zeros do no harm on reading, as
        // LeadingNumber always uses base 10. A line takes 20 characters, well within the buffer.
        std::snprintf(line, sizeof line, "DisplayCode %03d %03d\n", code,
                      table[static_cast<size_t>(code)]);
        text += line;
    }
    OptionsFileWrite(s, "OptionsDisplayCodes.txt", text, "OPTIONS20");
}

// --- Filters -----------------------------------------------------------------------------------

namespace {

// In this edition a filter is one string: the description padded to 26 characters, then the masks.
// It is stored whole in a single ZFILTERS variable.
constexpr const char* kLumiraFilters[] = {
    "COBOL Program Source      *.cbl",        "COBOL Copybook            *.cpy",
    "COBOL All                 *.cbl;*.cpy",  "C++ and C Program Source  *.cpp;*.c",
    "C++ and C Data Structures *.h",          "Java Program Source       *.java",
    "HTML Document Source      *.html;*.htm", "SGML Document Source      *.sgml",
    "Text Files                *.txt",        "All Files                 *.*",
};

// The Tolmar edition keeps mask and description in two variables with the same number. The mask
// comes first, as it does in the file.
struct TolmarFilter {
    const char* mask;
    const char* annotation;
};

constexpr TolmarFilter kTolmarFilters[] = {
    {"*.cbl", "COBOL Program Source"},
    {"*.cpy", "COBOL Copybook"},
    {"*.cbl;*.cpy", "COBOL All"},
    {"*.cpp;*.c", "C++ and C Program Source"},
    {"*.h", "C++ and C Data Structures"},
    {"*.java", "Java Program Source"},
    {"*.html;*.htm", "HTML Document Source"},
    {"*.sgml", "SGML Document Source"},
    {"*.txt", "Text Files"},
    {"*.EXE", "Executable Files"},
    {"*.*", "All Files"},
};

// Limit for both reading and writing. The eleven built-ins fit; a table grown past twelve would
// set variables that TolmarFiltersWrite never looks at.
constexpr int kTolmarFiltersMax = 12;

void TolmarFiltersRead(Session* s) {
    std::vector<OptionsLine> lines;
    if (OptionsFileLines(s, "OptionsFilters.txt", kLineMax, &lines, nullptr) != 1) {
        int n = 1;
        for (const TolmarFilter& f : kTolmarFilters) {
            VarSet(s, Numbered("ZFILTERS.FILETYPE.%d", n), f.mask);
            VarSet(s, Numbered("ZFILTERS.ANNOTATE.%d", n), f.annotation);
            ++n;
        }
        return;
    }
    int n = 1;
    for (const OptionsLine& line : lines) {
        // Lines after the twelfth are ignored without a message.
        if (n > kTolmarFiltersMax) break;
        std::string_view mask, annotation;
        OptionsSplitLine(line.text, &mask, &annotation);
        // Each line uses up a number, even one without a mask. The writer passes over such a gap.
        VarSet(s, Numbered("ZFILTERS.FILETYPE.%d", n), mask);
        VarSet(s, Numbered("ZFILTERS.ANNOTATE.%d", n), annotation);
        ++n;
    }
}

void TolmarFiltersWrite(Session* s) {
    std::string text;
    // Every pair with a mask is kept: one without an annotation is still a filter, and stopping
    // there would lose the pairs after it at the next start.
    for (int n = 1; n <= kTolmarFiltersMax; ++n) {
        std::string mask = VarGet(s, Numbered("ZFILTERS.FILETYPE.%d", n));
        std::string annotation = VarGet(s, Numbered("ZFILTERS.ANNOTATE.%d", n));
        // Skipping closes gaps: with pairs 1 and 3 set, the file gets two lines, and the next read
        // numbers them 1 and 2.
        if (mask.empty()) continue;
        text += mask + (annotation.empty() ? "" : " " + annotation) + "\n";
    }
    OptionsFileWrite(s, "OptionsFilters.txt", text, "OPTIONS30");
}

}  // namespace

void OptionsFiltersRead(Session* s) {
    // Both editions use the same file name but not the same line format, so the choice is made
    // before anything is read.
    if (OptionsIsTolmar(s)) {
        TolmarFiltersRead(s);
        return;
    }
    std::vector<OptionsLine> lines;
    if (OptionsFileLines(s, "OptionsFilters.txt", kLineMax, &lines, nullptr) != 1) {
        int n = 1;
        for (const char* filter : kLumiraFilters) VarSet(s, Numbered("ZFILTERS.%d", n++), filter);
        return;
    }
    int n = 1;
    // The line is stored unsplit, description and masks together, and here the number of filters
    // has no limit.
    for (const OptionsLine& line : lines) VarSet(s, Numbered("ZFILTERS.%d", n++), line.text);
}

void OptionsFiltersWrite(Session* s) {
    if (OptionsIsTolmar(s)) {
        TolmarFiltersWrite(s);
        return;
    }
    std::string text;
    // With no fixed maximum, the first empty variable ends the list. With just the ten built-ins
    // set, that is ZFILTERS.11.
    for (int n = 1;; ++n) {
        std::string filter = VarGet(s, Numbered("ZFILTERS.%d", n));
        if (filter.empty()) break;
        text += filter + "\n";
    }
    OptionsFileWrite(s, "OptionsFilters.txt", text, "OPTIONS35");
}

// --- Message actions ---------------------------------------------------------------------------

void OptionsMessagesRead(Session* s) {
    std::vector<OptionsLine> lines;
    std::string path;
    if (OptionsFileLines(s, "OptionsMessages.txt", kLineMax, &lines, &path) != 1) return;
    for (const OptionsLine& line : lines) {
        std::string_view t = line.text;
        std::string_view id, action;
        // The prefix must stand at the very start of the line and in this exact case; other lines
        // are ignored. On a shorter line substr simply returns less, which does not match.
        if (t.substr(0, 6) != "MsgID=") continue;
        t.remove_prefix(6);
        size_t blank = t.find(' ');
        id = t.substr(0, blank);
        // For "MsgID=ABC1   Action=XYZ" the id is "ABC1" and t goes on from the first blank. The
        // loop below then skips the padding that OptionsMessagesWrite puts there.
        t = blank == std::string_view::npos ? std::string_view() : t.substr(blank);
        while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
        // The action is the rest of the line, blanks included.
        if (t.substr(0, 7) == "Action=") action = t.substr(7);
        // A line lacking either half is dropped without a message; only fields that are too long
        // go through the check below.
        if (id.empty() || action.empty()) continue;
        if (OptionsFieldTooLong(s, path, line.number, "the message ID", id, 15) ||
            OptionsFieldTooLong(s, path, line.number, "the action", action, 15))
            continue;
        MsgActionAdd(s, id, action);
    }
}

void OptionsMessagesWrite(Session* s) {
    const std::vector<MsgActionEntry>& items = MsgActions(s);
    // The longest ID has to be known before the first line is built, hence a separate pass over
    // the entries.
    size_t width = 0;
    for (const MsgActionEntry& item : items) width = std::max(width, item.id.size());
    std::string text;
    for (const auto& [id, action] : items) {
        std::string padded = id;
        // With IDs of 4 and 7 characters the shorter one gets 3 blanks, so the Action= column
        // lines up. The padding goes on a copy because the entries are const.
        padded.resize(width, ' ');
        text += "MsgID=" + padded + "  Action=" + action + "\n";
    }
    OptionsFileWrite(s, "OptionsMessages.txt", text,
                     OptionsIsTolmar(s) ? "OPTIONS40" : "OPTIONS50");
}

// --- Path associations -------------------------------------------------------------------------

void OptionsPathAssociateRead(Session* s) {
    std::vector<OptionsLine> lines;
    if (OptionsFileLines(s, "OptionsPathAssociate.txt", kLineMax, &lines, nullptr) != 1) return;
    // A pair is a PATH line followed by its PROF line, and only PROF moves n on. Two PATH lines in
    // a row thus use the same number, and the second replaces the first.
    int n = 1;
    for (const OptionsLine& line : lines) {
        std::string_view keyword, value;
        OptionsSplitLine(line.text, &keyword, &value);
        if (keyword == "PATH") {
            VarSet(s, Numbered("ZPATH.ASSOCIATE.PATH%d", n), value);
        } else if (keyword == "PROF") {
            VarSet(s, Numbered("ZPATH.ASSOCIATE.PROF%d", n), value);
            // Associations are turned on only when a PROF line is met, so a file with PATH lines
            // alone does not enable them.
            SessionSetPathAssociations(s, true);
            ++n;
        }
    }
}

void OptionsPathAssociateWrite(Session* s) {
    std::string text;
    for (int n = 1;; ++n) {
        std::string path = VarGet(s, Numbered("ZPATH.ASSOCIATE.PATH%d", n));
        std::string prof = VarGet(s, Numbered("ZPATH.ASSOCIATE.PROF%d", n));
        // The first number that lacks either half ends the list, so only complete pairs are
        // written.
        if (path.empty() || prof.empty()) break;
        text += "PATH " + path + "\nPROF " + prof + "\n";
    }
    OptionsFileWrite(s, "OptionsPathAssociate.txt", text, "OPTIONS55");
}

// --- Registered applications and extensions ----------------------------------------------------

namespace {

// One "Key=value" field of a registered-application or -extension group.
struct RegField {
    const char* key;  // with its "="
    const char* what;
    size_t limit;
};

// Reads the groups of a registration file: fields[0] starts an entry; set(entry, i, value)
// stores field i. -1 after the read message when no folder of ZPATH.FILEPROFILES holds it.
template <typename Entry, size_t N, typename Set>
int RegRead(Session* s, const char* name, const char* readId, const RegField (&fields)[N],
            std::vector<Entry>* list, Set set) {
    // Emptied before the file is looked for, so a caller that gets -1 also has an empty list, not
    // the old entries.
    list->clear();
    std::string path = FilePathSearch(s, "ZPATH.FILEPROFILES", name);
    std::vector<OptionsLine> lines;
    if (path.empty() || OptionsFileLinesAt(s, path, kRegLineMax, &lines) != 1) {
        // Shown only when the search found no file. A file that was found but could not be read
        // also ends in -1, without this message.
        if (path.empty()) ShowMsg(s, readId, "Unable to read option file '%s'", name);
        return -1;
    }
    // True from an accepted first field until the next one; while it is false, the other fields
    // are ignored.
    bool building = false;
    Entry entry;
    for (const OptionsLine& line : lines) {
        std::string_view t = line.text;
        while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
        if (t.empty()) continue;
        for (size_t i = 0; i < N; ++i) {
            std::string_view key = fields[i].key;
            // Keys must match in exact case. A line that matches none of them is skipped.
            if (t.substr(0, key.size()) != key) continue;
            std::string_view value = t.substr(key.size());
            bool tooLong =
                OptionsFieldTooLong(s, path, line.number, fields[i].what, value, fields[i].limit);
            if (i == 0) {
                // A new first field closes the entry before it: with Name=A, OpenWith=x, Name=B,
                // entry A is stored when the B line is reached, and B after the loop.
                if (building) list->push_back(entry);
                // The fields after a refused name belong to no entry.
                building = !tooLong;
                // Starts from an empty entry, so that B does not inherit the description or
                // command of A.
                entry = Entry();
            }
            // A later field that is too long is left empty, but the entry itself is kept; only a
            // refused first field drops the entry.
            if (building && !tooLong) set(&entry, i, value);
            break;
        }
    }
    if (building) list->push_back(entry);
    return 0;
}

// The first folder of ZPATH.FILEPROFILES, where the registration files are written.
std::string RegWritePath(Session* s, const char* name) {
    // "C:\a;C:\b" gives a path in C:\a. An empty variable gives an empty path, which the write
    // functions pass on as it is.
    std::string list = VarGet(s, "ZPATH.FILEPROFILES");
    std::string first = list.substr(0, list.find(';'));
    return first.empty() ? std::string() : OsPathJoin(first, name);
}

// The order here must match the pointer array in OptionsRegAppRead, which is indexed with the same
// i. Name= has to stay first, because the first row starts a new entry.
constexpr RegField kRegAppFields[] = {
    {"Name=", "the name", 15},
    {"Description=", "the description", 127},
    {"OpenWith=", "the open-with command", 255},
    {"Interpret=", "the interpret flag", 7},
};

constexpr RegField kRegExtFields[] = {
    {"Extension=", "the extension", 15},
    {"Application=", "the application name", 15},
};

}  // namespace

int OptionsRegAppRead(Session* s, std::vector<RegAppEntry>* list) {
    return RegRead(
        s, "OptionsRegApp.txt", "OPTIONS65", kRegAppFields, list,
        [](RegAppEntry* e, size_t i, std::string_view v) {
            std::string* field[] = {&e->name, &e->description, &e->openWith, &e->interpret};
            field[i]->assign(v);
        });
}

int OptionsRegExtRead(Session* s, std::vector<RegExtEntry>* list) {
    return RegRead(s, "OptionsRegExt.txt", "OPTIONS75", kRegExtFields, list,
                   [](RegExtEntry* e, size_t i, std::string_view v) {
                       // Same order as kRegExtFields; a row added there needs its member here, or
                       // the index runs past the array.
                       std::string* field[] = {&e->extension, &e->application};
                       field[i]->assign(v);
                   });
}

void OptionsRegAppWrite(Session* s, const std::vector<RegAppEntry>& list) {
    std::string text;
    // All four lines are written even when a field is empty, and it reads back as empty. The blank
    // line between groups is only for the eye, as RegRead skips it.
    for (const RegAppEntry& e : list)
        text += "Name=" + e.name + "\nDescription=" + e.description + "\nOpenWith=" + e.openWith +
                "\nInterpret=" + e.interpret + "\n\n";
    OptionsFileWritePath(s, RegWritePath(s, "OptionsRegApp.txt"), "OptionsRegApp.txt", text,
                         "OPTIONS70");
}

void OptionsRegExtWrite(Session* s, const std::vector<RegExtEntry>& list) {
    std::string text;
    for (const RegExtEntry& e : list)
        text += "Extension=" + e.extension + "\nApplication=" + e.application + "\n\n";
    OptionsFileWritePath(s, RegWritePath(s, "OptionsRegExt.txt"), "OptionsRegExt.txt", text,
                         "OPTIONS80");
}
