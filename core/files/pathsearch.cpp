/*
 * Resolves an object's file name to a full path by walking a semicolon-separated folder list, with
 * a folder from the installation as the last resort. The order of the list decides: the walk ends
 * at the first folder with a match.
 */
#include "core/files/pathsearch.h"

#include <dirent.h>
#include <strings.h>

#include <memory>

#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/os/os.h"

namespace {

// The entry of folder whose name equals name regardless of case; an exact match wins.
std::string FindInFolder(const std::string& folder, std::string_view name) {
    std::string exact = OsPathJoin(folder, name);
    if (OsExists(exact)) return exact;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
    // A folder that can't be opened counts as having no match, so the walk goes on to the next
    // one.
    if (!dir) return "";
    std::string wanted(name);
    while (dirent* e = readdir(dir.get())) {
        if (strcasecmp(e->d_name, wanted.c_str()) == 0) return OsPathJoin(folder, e->d_name);
    }
    return "";
}

}  // namespace

std::string FilePathSearch(Session* s, std::string_view listVar, std::string_view fileName) {
    std::string last = s->installFolder;
    if (listVar == "ZPATH.DIALOGS") last = OsPathJoin(last, "Dialogs");
    if (listVar == "ZPATH.MACROS") last = OsPathJoin(last, "Macros");
    std::string list = listVar.empty() ? std::string() : VarGet(s, listVar);
    // ZPATH.MACROS holding "a;b" gives a, b, then the installation's Macros folder; an empty
    // variable leaves just the last.
    list = list.empty() ? last : list + ";" + last;
    size_t pos = 0;
    while (pos <= list.size()) {
        size_t semi = list.find(';', pos);
        if (semi == std::string::npos) semi = list.size();
        std::string folder = list.substr(pos, semi - pos);
        if (!folder.empty()) {
            std::string found = FindInFolder(folder, fileName);
            if (!found.empty()) return found;
        }
        pos = semi + 1;
    }
    return "";
}
