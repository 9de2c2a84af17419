/*
 * Moves session variables between the store and a text file. Reading runs each line through
 * ReadLine and ProfileLineSplit, then hands it to the special callback or to VarSet and
 * VarDeclare; writing collects the persistent variables in ProfileText. Both directions cut values
 * with ProfileValueText, so they agree on where a value ends. Search paths must be set after a
 * profile is read, because a line with the same name would replace the value and flag it
 * persistent again.
 */
#include "core/session/userprofile.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/os/env.h"
#include "platform/os/files.h"
#include "platform/os/tempfile.h"

namespace {

bool IsSep(char c) {
    return c == ' ' || c == ',' || c == '=';
}
bool IsNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.';
}

struct FileCloser {
    // unique_ptr calls its deleter only for a non-null pointer, so fclose never gets the null of a
    // failed fopen.
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// One line without its line end; false at the end of the file. Lines are read whole, so a long
// value never turns into a line of its own.
bool ReadLine(std::FILE* f, std::string* line) {
    line->clear();
    int c;
    while ((c = std::fgetc(f)) != EOF) {
        if (c == '\n') return true;
        line->push_back(static_cast<char>(c));
    }
    // A last line without '\n' still counts as a line; an empty line in the middle has already
    // returned true above.
    return !line->empty();
}

// The install folder's help folder, its name in any case ("HELP" when there is none).
std::string HelpFolder(const std::string& install) {
    std::vector<std::string> names;
    // OR with 0x20 folds an ASCII capital to its small letter ('H' 0x48 becomes 'h' 0x68). The
    // first matching folder in listing order wins.
    if (OsDirNames(install, true, &names) == 0)
        for (const std::string& name : names)
            if (name.size() == 4 && (name[0] | 0x20) == 'h' && (name[1] | 0x20) == 'e' &&
                (name[2] | 0x20) == 'l' && (name[3] | 0x20) == 'p' && OsIsDir(install + "/" + name))
                return install + "/" + name;
    return install + "/HELP";
}

}  // namespace

std::string_view ProfileValueText(std::string_view value) {
    // The explicit length 3 keeps the NUL in the search set; built from the bare literal, the view
    // would end before it.
    size_t end = value.find_first_of(std::string_view("\r\n\0", 3));
    return end == std::string_view::npos ? value : value.substr(0, end);
}

bool ProfileLineSplit(std::string_view line, std::string* name, std::string* value) {
    line = ProfileValueText(line);
    if (line.empty()) return false;
    // Tested before the blanks are skipped, so an indented "ZNAME=1" has to pass the stricter
    // check below.
    bool zLine = line.front() == 'Z';
    size_t i = 0;
    while (i < line.size() && line[i] == ' ') ++i;
    size_t start = i;
    while (i < line.size() && !IsSep(line[i])) ++i;
    std::string_view key = line.substr(start, i - start);
    if (key.empty()) return false;
    if (!zLine) {
        // A 'Z' line may lack the separator and then yields an empty value; any other line needs
        // one. "Note: x" gets past this test but fails on the ':' in its name.
        if (i >= line.size()) return false;
        for (char c : key)
            if (!IsNameChar(c)) return false;
    }
    while (i < line.size() && IsSep(line[i])) ++i;
    // The key and the rest are views into line, so name and value must not be the string that line
    // views.
    name->assign(key);
    value->assign(line.substr(i));
    return true;
}

int ProfileFileRead(Session* s, const std::string& path, ProfileLineFn special) {
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(path.c_str(), "rb"));
    if (!f) return -1;
    std::string line, name, value;
    while (ReadLine(f.get(), &line)) {
        if (!ProfileLineSplit(line, &name, &value)) continue;
        if (special && special(s, name, value)) continue;
        // The flag is set only after VarSet succeeds: a bad name is reported once instead of
        // twice, and an overlong value leaves the flag alone.
        if (VarSet(s, name, value) == 0) VarDeclare(s, name, true);
    }
    return 0;
}

int ProfileFileReadShared(Session* s, const std::string& path, ProfileLineFn special) {
    OsFileInfo info;
    if (OsFileInfoGet(path, true, &info) != 0) return -1;
    bool owned = info.owner == OsUserId() || info.owner == 0;
    // Octal 022 is the write bit of the group and of others: mode 0644 passes, 0664 leaves 020 and
    // is refused.
    if (!owned || (info.mode & 022) != 0) {
        ShowMsg(s, "PROFILE7",
                "The shared profile '%s' is not read: it belongs to another user or others may "
                "write it.",
                path.c_str());
        return -1;
    }
    return ProfileFileRead(s, path, special);
}

void ProfileDefault(Session* s, const char* name, std::string_view value) {
    // Empty counts as unset, so an option the user emptied gets its default back here.
    if (VarGet(s, name).empty()) VarSet(s, name, value);
    VarDeclare(s, name, true);
}

void ProfileDefaults(Session* s, std::initializer_list<std::pair<const char*, const char*>> rows) {
    for (const auto& row : rows) ProfileDefault(s, row.first, row.second);
}

void ProfilePersist(Session* s, std::initializer_list<const char*> names) {
    for (const char* name : names) VarDeclare(s, name, true);
}

void ProfileSearchPath(Session* s, const char* name, const std::string& value) {
    VarSet(s, name, value);
    // Clears the flag that a profile line of the same name may have set, which keeps the path out
    // of the next write.
    VarDeclare(s, name, false);
}

void ProfileSearchPathsSet(Session* s, const std::string& userSystem, const std::string& allUsers,
                           const std::string& userTemp) {
    // Gives "<userSystem>;<allUsers>;<install>/Profiles", with the user's own folder first.
    std::string named = userSystem + ";" + allUsers + ";" + s->installFolder + "/Profiles";
    ProfileSearchPath(s, "ZPATH.COLORIZATION", named);
    ProfileSearchPath(s, "ZPATH.FILEPROFILES", named);
    ProfileSearchPath(s, "ZPATH.PRINTSTYLES", named);
    ProfileSearchPath(s, "ZPATH.USERCOMMANDS", named);
    ProfileSearchPath(s, "ZPATH.HELP", HelpFolder(s->installFolder));
    ProfileSearchPath(s, "ZPATH.WINSAVED", userSystem);
    ProfileSearchPath(s, "ZPATH.TEMP", userTemp);
    // The shipped templates until the user names folders (PATHS keeps those in the profile);
    // the default itself is never written back.
    if (VarGet(s, "ZPATH.TEMPLATES").empty())
        VarSet(s, "ZPATH.TEMPLATES", s->installFolder + "/Templates");
}

void ProfileCompareDefaults(Session* s) {
    ProfilePersist(s, {"ZCOMP.SPEC.NEW", "ZCOMP.SPEC.OLD"});
    ProfileDefaults(s, {{"ZCOMP.TERMINATORS", "TRUE"},
                        {"ZCOMP.EBCDIC", "FALSE"},
                        {"ZCOMP.MAXRECLEN", "255"},
                        {"ZCOMP.COL.START", "1"},
                        {"ZCOMP.COL.END", "255"},
                        {"ZCOMP.MODE", "Quick"},
                        {"ZCOMP.IGNORE.WHITESPACE", "FALSE"},
                        {"ZCOMP.IGNORE.EMPTYLINES", "FALSE"},
                        {"ZCOMP.IGNORE.CASE", "FALSE"}});
    ProfilePersist(
        s, {"ZCOMPDIR.PATHA", "ZCOMPDIR.PATHB", "ZCOMPDIR.PATHREPORT", "ZCOMPDIR.FILETYPE"});
}

void ProfileSetExtraLines(Session* s, ProfileExtraLinesFn fn) {
    s->profileExtraLines = fn;
}

std::string ProfileText(Session* s) {
    std::string text;
    for (const Var* v : VarList(s, true)) {
        std::string_view value = ProfileValueText(v->value);
        // Tested after the cut, so a value that starts with a line end writes no line at all.
        if (value.empty()) continue;
        text += v->name;
        text += '=';
        text += value;
        text += '\n';
    }
    if (s->profileExtraLines) text += s->profileExtraLines(s);
    return text;
}

int ProfileWrite(Session* s) {
    // Before a load the store lacks the user's saved values, and writing it out would replace them
    // in the file.
    if (!s->profileLoaded) return 0;
    std::string path = UserFolderPath(s, "System") + "/" + kProfileName;
    if (OsWriteFileWhole(path, ProfileText(s)) != 0) {
        ShowMsg(s, s->edition == "Tolmar" ? "PROFILE10" : "PROFILE5",
                "Unable to open file profile '%s' for WRITE.", path.c_str());
        return -1;
    }
    return 0;
}

void HistoryVarInit(Session* s, std::string_view name, std::string_view first) {
    std::string base(name);
    // Set on every call, whatever the profile held; 10 matches the slots made below and lies in
    // the 4..32 that VarPushValue accepts.
    VarSet(s, base + ".SIZE", "10");
    VarDeclare(s, base + ".SIZE", true);
    if (VarGet(s, base + ".1").empty()) {
        VarSet(s, base + ".0", "1");
        VarSet(s, base + ".1", first);
    }
    VarDeclare(s, base + ".0", true);
    for (int i = 1; i <= 10; ++i) VarDeclare(s, base + "." + std::to_string(i), true);
}
