/*
 * Finds, reads, rewrites and deletes options files, and gives access to the session's option
 * state. Lookup takes the first readable copy from three folders, while appending, writing by name
 * and restoring touch only the user's System folder, so a written copy hides the shared ones and
 * deleting it uncovers them again. OptionsFileLines turns a file into numbered lines, and the
 * helpers after it split a line or report a bad one. OptionsReadAtStart runs the readers in a
 * fixed order. The restore functions delete the user's copy, except the palette's, which works on
 * variables.
 */
#include "core/session/options.h"

#include <cstdio>

#include "core/session/frontend.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/optkeys.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/os/files.h"
#include "platform/os/tempfile.h"

OptionsState& OptionsStateGet(Session* s) {
    // Made on first use, so the getters below also work before any options file has been read and
    // then return the initial values of OptionsState.
    if (!s->options) s->options = std::make_shared<OptionsState>();
    return *s->options;
}

bool SessionGetShowLineNum(Session* s) {
    return OptionsStateGet(s).showLineNum;
}
bool SessionGetColorCursorLcmd(Session* s) {
    return OptionsStateGet(s).colorCursorLcmd;
}
bool SessionGetColorCursorLine(Session* s) {
    return OptionsStateGet(s).colorCursorLine;
}
bool SessionGetPathAssociations(Session* s) {
    return OptionsStateGet(s).pathAssociations;
}
void SessionSetPathAssociations(Session* s, bool on) {
    OptionsStateGet(s).pathAssociations = on;
}
std::array<unsigned char, 256>& SessionGetDisplayCodes(Session* s) {
    return OptionsStateGet(s).displayCodes;
}

bool OptionsIsTolmar(Session* s) {
    return s->edition == "Tolmar";
}

namespace {

// The three folders in lookup order.
std::vector<std::string> OptionsFolders(Session* s) {
    return {UserFolderPath(s, "System"), AllUsersFolderPath(s, "System"),
            OsPathJoin(s->installFolder, "Profiles")};
}

}  // namespace

std::string OptionsUserFilePath(Session* s, std::string_view name) {
    return OsPathJoin(UserFolderPath(s, "System"), name);
}

std::string OptionsFilePath(Session* s, std::string_view name) {
    for (const std::string& folder : OptionsFolders(s)) {
        std::string path = OsPathJoin(folder, name);
        // A copy that exists but cannot be read is passed over for the next folder's. The whole
        // file comes from one folder; copies are not merged.
        if (OsIsFile(path) && OsAccess(path, false) == 1) return path;
    }
    return "";
}

OptionsFilePtr OptionsFileOpen(Session* s, std::string_view name, const char* mode) {
    std::string m(mode ? mode : "");
    if (m == "r" || m == "rb") {
        std::string path = OptionsFilePath(s, name);
        return OptionsFilePtr(path.empty() ? nullptr : std::fopen(path.c_str(), m.c_str()));
    }
    // Appending skips the lookup: when only a shared copy exists, this starts a new file in the
    // user's folder, which from then on is the one found.
    if (m == "a" || m == "ab")
        return OptionsFilePtr(std::fopen(OptionsUserFilePath(s, name).c_str(), m.c_str()));
    return OptionsFilePtr();
}

int OptionsFileLinesAt(Session* s, const std::string& path, size_t maxLine,
                       std::vector<OptionsLine>* lines) {
    lines->clear();
    std::string bytes;
    if (OsFileReadAll(path, &bytes) != 0) {
        ShowMsg(s, "OPTIONS93", "Unable to read option file '%s'", path.c_str());
        return -1;
    }
    // Tested on the whole file before any line is taken, so a NUL near the end still means that no
    // lines are returned.
    if (bytes.find('\0') != std::string::npos) {
        ShowMsg(s, "OPTIONS93", "Option file '%s' is not a text file and was not read.",
                path.c_str());
        return -1;
    }
    size_t pos = 0;
    int number = 0;
    // A final line end adds no empty line: "a\nb" and "a\nb\n" both give two lines. An empty file
    // gives none and still returns 1.
    while (pos < bytes.size()) {
        size_t nl = bytes.find('\n', pos);
        size_t end = nl == std::string::npos ? bytes.size() : nl;
        std::string_view line(bytes.data() + pos, end - pos);
        // The CR goes before the length test, so it does not count towards maxLine.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Lines that are left out are counted too, so later numbers still match the file.
        ++number;
        if (line.size() > maxLine)
            ShowMsg(s, "OPTIONS96",
                    "Line %d of option file '%s' is longer than %zu characters and was ignored.",
                    number, path.c_str(), maxLine);
        else
            lines->push_back(OptionsLine{number, std::string(line)});
        pos = end + 1;
    }
    return 1;
}

int OptionsFileLines(Session* s, std::string_view name, size_t maxLine,
                     std::vector<OptionsLine>* lines, std::string* path) {
    lines->clear();
    std::string found = OptionsFilePath(s, name);
    if (path) *path = found;
    if (found.empty()) return 0;
    return OptionsFileLinesAt(s, found, maxLine, lines);
}

void OptionsSplitLine(std::string_view line, std::string_view* keyword, std::string_view* value) {
    // "KEY  one two" gives "KEY" and "one two"; a line without a blank is all keyword, and one
    // that starts with a blank has an empty keyword. Both results point into the caller's text and
    // must not outlive it.
    size_t blank = line.find(' ');
    *keyword = line.substr(0, blank);
    *value = std::string_view();
    if (blank == std::string_view::npos) return;
    size_t start = line.find_first_not_of(' ', blank);
    if (start != std::string_view::npos) *value = line.substr(start);
}

void OptionsLineRefused(Session* s, const std::string& path, int number, std::string_view why) {
    ShowMsg(s, "OPTIONS97", "Line %d of option file '%s': %.*s; the line was ignored.", number,
            path.c_str(), static_cast<int>(why.size()), why.data());
}

bool OptionsFieldTooLong(Session* s, const std::string& path, int number, std::string_view field,
                         std::string_view value, size_t limit) {
    // A value of exactly limit characters passes. This only reports; on true the caller has to
    // skip the line itself.
    if (value.size() <= limit) return false;
    OptionsLineRefused(
        s, path, number,
        std::string(field) + " is longer than " + std::to_string(limit) + " characters");
    return true;
}

int OptionsFileWritePath(Session* s, const std::string& path, std::string_view name,
                         std::string_view text, std::string_view msgId) {
    // An empty path counts as a failed write. The name serves the message only and does not affect
    // where the text goes.
    if (!path.empty() && OsWriteFileWhole(path, text) == 0) return 0;
    ShowMsg(s, msgId, "Unable to write option file '%.*s'", static_cast<int>(name.size()),
            name.data());
    return -1;
}

int OptionsFileWrite(Session* s, std::string_view name, std::string_view text,
                     std::string_view msgId) {
    return OptionsFileWritePath(s, OptionsUserFilePath(s, name), name, text, msgId);
}

// Restoring means deleting: with the user's copy gone, the next lookup goes on to the shared
// folders. Option values already loaded are not touched here, which is why success is reported as
// taking effect at the next start.
void OptionsRestoreDefaults(Session* s, std::string_view fileName, std::string_view label) {
    std::string path = OptionsUserFilePath(s, fileName);
    int n = static_cast<int>(label.size());
    const char* l = label.data();
    bool tolmar = OptionsIsTolmar(s);
    if (!OsExists(path)) {
        if (tolmar)
            ShowMsg(s, "OPTIONS70", "Options '%.*s' are already at default settings.", n, l);
        else
            ShowMsg(s, "OPTIONS95", "'%.*s' options are already at default settings.", n, l);
        return;
    }
    if (OsRemoveFile(path) != 0) {
        if (tolmar)
            ShowMsg(s, "OPTIONS65", "Unable to restore options '%.*s'", n, l);
        else
            ShowMsg(s, "OPTIONS90", "Unable to restore '%.*s' options", n, l);
        return;
    }
    if (tolmar)
        ShowMsg(s, "OPTIONS60",
                "Options '%.*s' restored. Will take effect on next invocation of VEK.", n, l);
    else
        ShowMsg(s, "OPTIONS85",
                "'%.*s' options restored to defaults.\n\n"
                "Defaults will take effect on the next invocation of VEK.",
                n, l);
}

// The readers return no status, so a file that one of them cannot read does not keep the later
// ones from running.
void OptionsReadAtStart(Session* s, SList* commandAliases, SList* profileAliases) {
    OptionsAliasCmdsRead(s, commandAliases);
    OptionsAliasProfsRead(s, profileAliases);
    OptionsDisplayCodesRead(s);
    OptionsEditorRead(s);
    OptionsFileListRead(s);
    OptionsFiltersRead(s);
    OptionsGeneralRead(s);
    OptionsMessagesRead(s);
    OptionsPathAssociateRead(s);
    OptionsPFKeysRead(s);
    OptionsCtrlKeysRead(s);
    OptionsAltKeysRead(s);
}

// One restore per menu item: the file and the label its messages name.
#define VEK_OPTIONS_RESTORE(function, file, label) \
    void function(Session* s) {                    \
        OptionsRestoreDefaults(s, file, label);    \
    }

// Each line becomes a function that passes both strings on, for OptionsEditorRestore the file
// "OptionsEditor.txt" and the label "Editor". The file name decides what is deleted; the label is
// message text only.
VEK_OPTIONS_RESTORE(OptionsAliasCmdsRestore, "OptionsAliasCmds.txt", "Alias Commands")
VEK_OPTIONS_RESTORE(OptionsAliasProfsRestore, "OptionsAliasProfs.txt", "Alias Profiles")
VEK_OPTIONS_RESTORE(OptionsBackupPathsRestore, "OptionsBackupPaths.txt", "Backup Paths")
VEK_OPTIONS_RESTORE(OptionsDisplayColorsRestore, "OptionsDisplayColors.txt", "Display Colors")
VEK_OPTIONS_RESTORE(OptionsEditorRestore, "OptionsEditor.txt", "Editor")
VEK_OPTIONS_RESTORE(OptionsFileListRestore, "OptionsFileList.txt", "File List")
VEK_OPTIONS_RESTORE(OptionsFiltersRestore, "OptionsFilters.txt", "Filters")
VEK_OPTIONS_RESTORE(OptionsGeneralRestore, "OptionsGeneral.txt", "General")
VEK_OPTIONS_RESTORE(OptionsMessagesRestore, "OptionsMessages.txt", "Messages")
VEK_OPTIONS_RESTORE(OptionsPFKeysRestore, "OptionsPFKeys.txt", "PF Keys")
VEK_OPTIONS_RESTORE(OptionsAltKeysRestore, "OptionsAltKeys.txt", "ALT Keys")
VEK_OPTIONS_RESTORE(OptionsCtrlKeysRestore, "OptionsCtrlKeys.txt", "CTRL Keys")
VEK_OPTIONS_RESTORE(OptionsRegAppRestore, "OptionsRegApp.txt", "Registered App")
VEK_OPTIONS_RESTORE(OptionsRegExtRestore, "OptionsRegExt.txt", "Registered Ext")

#undef VEK_OPTIONS_RESTORE

void OptionsPaletteRestore(Session* s) {
    char name[32];
    for (int i = 0; i < 16; ++i) {
        std::snprintf(name, sizeof name, "ZCOLOR.PALETTE.%02d", i);
        // Runs for 00 to 15, and before the front end sets its defaults, so that no old colour is
        // left when it does. Without a paletteDefaults function the variables stay empty.
        VarSet(s, name, "");
    }
    if (auto f = Frontend(s).paletteDefaults) f(s);
    // Comes last so that the dialog opens after the defaults are in place.
    KeyRun(s, "DIALOG CLRPALETTE");
}
