#include "setup/common/setup_desktop.h"

#include <cctype>
#include <cerrno>

#include "platform/os/env.h"
#include "platform/os/files.h"
#include "platform/os/tempfile.h"
#include "setup/common/setup_folders.h"

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string FirstAbsolute(const std::string& list, const std::string& fallback) {
    size_t pos = 0;
    while (pos < list.size()) {
        size_t colon = list.find(':', pos);
        if (colon == std::string::npos) colon = list.size();
        std::string folder = list.substr(pos, colon - pos);
        if (!folder.empty() && folder.front() == '/') return folder;
        pos = colon + 1;
    }
    return fallback;
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

std::string DesktopExecArg(std::string_view arg) {
    constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
    std::string out;
    bool quote = arg.empty() || arg.find_first_of(kReserved) != std::string_view::npos;
    if (quote) out += '"';
    for (char c : arg) {
        if (c == '%') {
            out += "%%";
            continue;
        }
        if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) out += '\\';
        out += c;
    }
    if (quote) out += '"';
    return out;
}

std::string DesktopValueEscape(std::string_view value) {
    std::string out;
    for (char c : value) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string DesktopEntryText(const DesktopEntry& entry) {
    std::string exec = "env";
    for (const std::string& var : entry.vars) exec += " " + DesktopExecArg(var);
    exec += " " + DesktopExecArg(entry.program) + " %F";
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Version=1.0\n"
           "Name=" +
           DesktopValueEscape(entry.name) +
           "\n"
           "Comment=Full-screen text editor in the host-editor tradition\n"
           "TryExec=" +
           DesktopValueEscape(entry.program) +
           "\n"
           "Exec=" +
           DesktopValueEscape(exec) +
           "\n"
           "Terminal=" +
           (entry.terminal ? "true" : "false") +
           "\n"
           "Categories=Utility;TextEditor;\n";
}

std::string DesktopEntryRefusal(const DesktopEntry& entry) {
    if (entry.program.find('=') == std::string::npos) return "";
    return "The program's path holds '=':\n\n" + entry.program;
}

std::string DesktopApplicationsFolder() {
    std::string data;
    if (OsIsSuperUser()) {
        data = FirstAbsolute(OsGetEnv("XDG_DATA_DIRS"), "/usr/local/share");
    } else {
        data = SetupUserDataFolder();
        if (data.empty()) return "";
    }
    return data + "/applications";
}

std::string DesktopEntryPathFor(std::string_view name) {
    std::string folder = DesktopApplicationsFolder();
    if (folder.empty()) return "";
    return folder + "/vek-" + Lower(name) + ".desktop";
}

bool DesktopEntryPathOurs(std::string_view path) {
    if (path.empty() || path.front() != '/') return false;
    size_t pos = 1;
    while (pos <= path.size()) {
        size_t end = path.find('/', pos);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(pos, end - pos);
        if (part == "." || part == "..") return false;
        pos = end + 1;
    }
    std::string_view name = path.substr(path.rfind('/') + 1);
    std::string_view folder = path.substr(0, path.rfind('/'));
    return name.size() > std::string_view("vek-.desktop").size() && name.substr(0, 4) == "vek-" &&
           EndsWith(name, ".desktop") && EndsWith(folder, "/applications");
}

int DesktopEntryFileWrite(const std::string& path, const DesktopEntry& entry) {
    if (OsMakeDirs(OsDirName(path), 0755) != 0) return errno;
    return OsWriteFileWhole(path, DesktopEntryText(entry));
}
