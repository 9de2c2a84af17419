/*
 * Finds the user's data folder, judges and tidies typed folder answers, and makes or checks a path
 * one folder at a time from the root. SetupFolderAnswerNormal checks nothing itself, so an answer
 * goes through SetupFolderAnswerRefusal first.
 */
#include "setup/common/setup_folders.h"

#include <cerrno>

#include "platform/os/env.h"
#include "platform/os/files.h"
#include "setup/common/setup_console.h"

std::string SetupUserDataFolder() {
    std::string data = OsGetEnv("XDG_DATA_HOME");
    if (!data.empty() && data.front() == '/') return data;
    std::string home = OsHomeDir();
    return home.empty() ? "" : home + "/.local/share";
}

std::string SetupFolderAnswerRefusal(std::string_view line) {
    if (line.empty()) return "no folder was given";
    // A line the reader cut has kInstallLineMax + 1 characters, so it fails here rather than pass
    // for a shorter folder.
    if (line.size() > kInstallLineMax) return "it is too long";
    if (line.front() != '/') return "it must be an absolute path (starting with '/')";
    for (char c : line) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return "it holds a control character";
    }
    size_t pos = 1;
    while (pos <= line.size()) {
        size_t end = line.find('/', pos);
        if (end == std::string_view::npos) end = line.size();
        std::string_view part = line.substr(pos, end - pos);
        if (part == "." || part == "..") return "it holds a '.' or '..' part";
        pos = end + 1;
    }
    return "";
}

std::string SetupFolderAnswerNormal(std::string_view line) {
    std::string out;
    for (char c : line) {
        // "/opt//vek/" becomes "/opt/vek/" here; the last '/' goes after the loop.
        if (c == '/' && !out.empty() && out.back() == '/') continue;
        out += c;
    }
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

int SetupMakeFolders(const std::string& path, unsigned mode, std::vector<std::string>* made) {
    size_t pos = 0;
    while (pos < path.size()) {
        // Searching from pos + 1 steps past the '/' found last: "/opt/vek" gives "/opt", then
        // "/opt/vek".
        size_t slash = path.find('/', pos + 1);
        if (slash == std::string::npos) slash = path.size();
        std::string folder = path.substr(0, slash);
        pos = slash;
        if (folder.empty() || OsIsDir(folder)) continue;
        if (OsMakeDir(folder, mode) != 0) {
            // A folder another process made in between is accepted, but like those that were there
            // before it keeps its mode and is not put in *made.
            if (errno == EEXIST && OsIsDir(folder)) continue;  // made meanwhile
            return -1;
        }
        // Recorded before the mode is set, so that a failing OsChmod still leaves the folder in
        // *made.
        if (made) made->push_back(folder);
        if (OsChmod(folder, mode) != 0) return -1;
    }
    return 0;
}

bool SetupOpenToAll(const std::string& path, std::string* blocking) {
    constexpr unsigned kOthersSearch = 01;
    std::string folder = "/";
    size_t pos = 1;
    for (;;) {
        OsFileInfo info;
        // A folder that cannot be examined, a missing one included, counts as blocking.
        if (OsFileInfoGet(folder, true, &info) != 0 || (info.mode & kOthersSearch) == 0) {
            *blocking = folder;
            return false;
        }
        if (pos >= path.size()) return true;
        size_t slash = path.find('/', pos);
        if (slash == std::string::npos) slash = path.size();
        folder = path.substr(0, slash);
        pos = slash + 1;
    }
}
