/*
 * Turns the text of a dynamic file list definition into session variables and back. Reading first
 * gives each DYNLIST.READ. variable of the edition its default, then sends the bytes through
 * LineReader, which cuts them into lines for LineApply to match against kFields. Writing walks the
 * same table the other way, taking its values from the DynListNew. variables. DynListNewFromRead
 * joins the two sides by copying what was read into the variables that get written, so a
 * DynListRead or DynListParse has to come before it.
 */
#include "core/files/dynlist.h"

#include <cerrno>
#include <cstring>

#include "core/session/cmdtables.h"
#include "core/session/dialogs.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/os/files.h"
#include "platform/os/tempfile.h"
#include "platform/ui/ui.h"

namespace {

// Keys are matched by the start of a line, and the '=' in each keeps one key from matching as the
// beginning of another. The array must stay kDynListFields long, since DynListFieldTable hands out
// a bare pointer without a count.
constexpr DynListField kFields[kDynListFields] = {
    {"Description=", "DESCRIPTION", ""},
    {"Path=", "PATH", "/"},
    {"ListStyle=", "LISTSTYLE", "FileList"},
    {"Type=", "TYPE", "*.*"},
    {"Scope=", "SCOPE", ""},
    {"QueueCmd=", "QUEUECMD", ""},
    {"Profile=", "PROFILE", ""},
    {"Imacro=", "IMACRO", ""},
    {"Xmacro=", "XMACRO", ""},
    {"ShowFieldSize=", "SHOW.FIELD.SIZE", "TRUE"},
    {"ShowFieldDate=", "SHOW.FIELD.DATE", "TRUE"},
    {"ShowFieldAttr=", "SHOW.FIELD.ATTR", "TRUE"},
    {"ShowFieldAction=", "SHOW.FIELD.ACTION", "TRUE"},
    {"ShowDirs=", "SHOW.DIRS", "FALSE"},
    {"ShowFiles=", "SHOW.FILES", "TRUE"},
    {"OpenWith=", "OPENWITH", "Edit"},
    {"AttrArchive=", "ATTR.ARCHIVE", "Ignore"},
    {"AttrReadOnly=", "ATTR.READONLY", "Ignore"},
    {"AttrSystem=", "ATTR.SYSTEM", "Ignore"},
    {"AttrHidden=", "ATTR.HIDDEN", "Ignore"},
};

// The key counts towards this limit too: after "Path=" 250 characters are left for the value.
constexpr size_t kLineMax = 255;
constexpr size_t kReadChunk = 4096;

std::string ReadVar(const DynListField& f) {
    return "DYNLIST.READ." + std::string(f.name);
}

std::string NewVar(const DynListField& f) {
    return "DynListNew." + std::string(f.name);
}

// The Tolmar edition's definitions hold neither a list style nor a scope.
bool FieldInEdition(Session* s, const DynListField& f) {
    return !SessionIsTolmar(s) || (f.name != "LISTSTYLE" && f.name != "SCOPE");
}

void DefaultsSet(Session* s) {
    for (const DynListField& f : kFields)
        if (FieldInEdition(s, f)) VarSet(s, ReadVar(f), f.dflt);
}

// One line without its LF, at most kLineMax characters.
void LineApply(Session* s, std::string_view line) {
    // The explicit length 2 makes the NUL part of the search set; without it the literal would end
    // there. When neither character occurs, the whole line stays.
    line = line.substr(0, line.find_first_of(std::string_view("\r\0", 2)));
    for (const DynListField& f : kFields) {
        if (!line.starts_with(f.key) || !FieldInEdition(s, f)) continue;
        // An empty value is stored as well, so a line "Path=" replaces the default "/" with
        // nothing.
        VarSet(s, ReadVar(f), line.substr(f.key.size()));
        return;
    }
}

// Feeds bytes to the line reader: a line's characters beyond kLineMax are dropped, so that the
// tail of a long line is never taken for a line of its own.
struct LineReader {
    std::string line;
    bool overlong = false;
    void Feed(Session* s, std::string_view bytes) {
        while (!bytes.empty()) {
            size_t lf = bytes.find('\n');
            std::string_view part = bytes.substr(0, lf);
            if (!overlong) {
                // Since line holds at most kLineMax characters, this cannot wrap below zero. A
                // line of 300 characters arriving in one piece keeps 255 and sets overlong, which
                // drops further pieces until the LF.
                size_t room = kLineMax - line.size();
                if (part.size() > room) overlong = true;
                line.append(part.substr(0, room));
            }
            // Without an LF the part stays in line and the next Feed continues it, so a line may
            // span two chunks.
            if (lf == std::string_view::npos) return;
            End(s);
            bytes.remove_prefix(lf + 1);
        }
    }
    // Also called once after the last Feed, for a final line without an LF. If the text did end in
    // an LF, line is empty then and matches no key.
    void End(Session* s) {
        LineApply(s, line);
        line.clear();
        overlong = false;
    }
};

// A value as one line: cut at its first line end.
std::string_view OneLine(const std::string& value) {
    return std::string_view(value).substr(0, value.find_first_of(std::string_view("\r\n\0", 3)));
}

}  // namespace

const DynListField* DynListFieldTable() {
    return kFields;
}

std::string DynListFolder(Session* s, std::string_view scope) {
    if (SessionIsTolmar(s) || scope == "User") return UserFolderPath(s, "System");
    return AllUsersFolderPath(s, "System");
}

void DynListPath(Session*, std::string_view folder, std::string_view name, std::string* out) {
    std::string file = std::string(name) + ".dld";
    *out = OsPathJoin(folder, file);
    // The exact name wins before the folder is searched for another case. When nothing matches, or
    // the folder cannot be listed, *out keeps the name as given, which is the path DynListWrite
    // then creates.
    if (OsExists(*out)) return;
    std::vector<std::string> names;
    if (OsDirNames(std::string(folder), false, &names) != 0) return;
    const std::string wanted = AsciiUpper(file);
    for (const std::string& n : names)
        if (AsciiUpper(n) == wanted) {
            *out = OsPathJoin(folder, n);
            return;
        }
}

void DynListParse(Session* s, std::string_view text) {
    DefaultsSet(s);
    LineReader reader;
    reader.Feed(s, text);
    reader.End(s);
}

int DynListRead(Session* s, std::string_view folder, std::string_view name) {
    DefaultsSet(s);
    std::string path;
    DynListPath(s, folder, name, &path);
    // A directory of that name is handled like a file that cannot be opened.
    int fd = OsIsDir(path) ? -1 : OsFileOpenRead(path);
    if (fd < 0) {
        ShowMsg(s, SessionIsTolmar(s) ? "DLGDYNLIST20" : "DLGDYNLIST30",
                "Unable to open Dynamic File List definition file for read:\n\n%s", path.c_str());
        return -1;
    }
    LineReader reader;
    char buf[kReadChunk];
    long long got;
    while ((got = OsReadFull(fd, buf, sizeof buf)) > 0) {
        reader.Feed(s, std::string_view(buf, static_cast<size_t>(got)));
        // A chunk shorter than the buffer is taken as the last one, which saves a further read.
        if (static_cast<size_t>(got) < sizeof buf) break;
    }
    reader.End(s);
    OsFileClose(fd);
    return 0;
}

void DynListNewDefaultsSet(Session* s) {
    // DynListNew.LISTSTYLE keeps whatever value it had. The other settings are set in both
    // editions, without the FieldInEdition test.
    for (const DynListField& f : kFields)
        if (f.name != "LISTSTYLE") VarSet(s, NewVar(f), f.dflt);
    VarSet(s, "DynListNew.Name", "");
    VarSet(s, "DynListNew.Mode", "New");
}

void DynListNewFromRead(Session* s) {
    for (const DynListField& f : kFields)
        if (FieldInEdition(s, f)) VarSet(s, NewVar(f), VarGet(s, ReadVar(f)));
}

int DynListWrite(Session* s) {
    const std::string scope = VarGet(s, "DynListNew.Scope");
    const std::string folder = DynListFolder(s, scope);
    if (!SessionIsTolmar(s) && scope != "User" && !OsIsDir(folder)) OsMakeDirs(folder, 0755);
    const std::string name = VarGet(s, "DynListNew.Name");
    std::string path;
    DynListPath(s, folder, name, &path);
    // DynListPath may have found the file under another case, and then that file is the one asked
    // about and replaced. With a Mode other than "New" there is no question.
    if (VarGet(s, "DynListNew.Mode") == "New" && OsExists(path)) {
        std::string question = "OK to overwrite existing Dynamic File List '" + name + "'?";
        if (UiMessageBox(question, "VEK Message", UI_BOX_OKCANCEL, UI_ANSWER_OK) != UI_ANSWER_OK) {
            DialogPostAgain(s, "DYNLISTNEW");
            return 1;
        }
    }
    std::string text;
    for (const DynListField& f : kFields) {
        if (!FieldInEdition(s, f)) continue;
        // Needs a named variable, because line is a view into it.
        const std::string value = VarGet(s, NewVar(f));
        std::string_view line = OneLine(value);
        bool always = f.name.starts_with("ATTR.");
        // A setting left out reads back as its default: an empty PATH is skipped and becomes "/"
        // again. SHOW.DIRS is written only when TRUE, as its default is FALSE. The ATTR. settings
        // are written even when empty, so an empty one reads back empty and not as "Ignore".
        if (f.name == "SHOW.DIRS" ? line != "TRUE" : !always && line.empty()) continue;
        text.append(f.key).append(line).append("\n");
    }
    // The result is 0 or an error number that strerror can name. On failure the DynListNew.
    // variables are unchanged when the dialog is posted again.
    if (int err = OsWriteFileWhole(path, text)) {
        ShowMsg(s, "DLGDYNLIST35", "Unable to write Dynamic File List definition file:\n\n%s\n\n%s",
                path.c_str(), std::strerror(err));
        DialogPostAgain(s, "DYNLISTNEW");
        return -1;
    }
    DialogClose(s);
    return 0;
}
