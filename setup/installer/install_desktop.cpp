#include "setup/installer/install_desktop.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/os/env.h"
#include "platform/os/files.h"
#include "platform/os/tempfile.h"
#include "setup/installer/install_console.h"
#include "setup/installer/install_log.h"

namespace {

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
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

std::string DesktopEntryText(const InstallEdition& edition, const std::string& target) {
    std::string program = target + "/bin/" + edition.program;
    std::string exec = "env " + DesktopExecArg(std::string(edition.installVar) + "=" + target) +
                       " " + DesktopExecArg(program) + " %F";
    std::string name = InstallFormat("VEK/RQ %s %s Edition", kInstallVersion, edition.name);
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Version=1.0\n"
           "Name=" +
           name +
           "\n"
           "Comment=Full-screen text editor in the host-editor tradition\n"
           "TryExec=" +
           DesktopValueEscape(program) +
           "\n"
           "Exec=" +
           DesktopValueEscape(exec) +
           "\n"
           "Terminal=" +
           (edition.terminal ? "true" : "false") +
           "\n"
           "Categories=Utility;TextEditor;\n";
}

std::string DesktopEntryPath(const InstallEdition& edition) {
    std::string data;
    if (OsIsSuperUser()) {
        data = FirstAbsolute(OsGetEnv("XDG_DATA_DIRS"), "/usr/local/share");
    } else {
        data = OsGetEnv("XDG_DATA_HOME");
        if (data.empty() || data.front() != '/') {
            std::string home = OsHomeDir();
            if (home.empty()) return "";
            data = home + "/.local/share";
        }
    }
    return data + "/applications/vek-" + Lower(edition.name) + ".desktop";
}

int DesktopEntryWrite(Installer& in, const std::string& path) {
    if (path.empty()) {
        InstallErrorPause("Unable to find the applications folder: HOME is not set.");
        return -1;
    }
    std::string list = in.target + "/bin/uninstall.txt";
    std::string program = in.target + "/bin/" + in.edition->program;
    if (program.find('=') != std::string::npos) {
        // env takes every argument holding '=' before the program for a variable.
        InstallErrorPause(InstallFormat(
            "Unable to write desktop menu entry:\n\n%s\n\nThe program's path holds '=':\n\n%s",
            path.c_str(), program.c_str()));
        return -1;
    }
    if (in.dryRun) {
        InstallLogWrite(in, "Created desktop menu entry:\n\n" + path);
        return 0;
    }
    int err = OsMakeDirs(OsDirName(path), 0755) == 0 ? 0 : errno;
    if (err == 0) err = OsWriteFileWhole(path, DesktopEntryText(*in.edition, in.target));
    if (err != 0) {
        InstallErrorPause(InstallFormat("Unable to write desktop menu entry:\n\n%s\n\n%s",
                                        path.c_str(), std::strerror(err)));
        return -1;
    }
    InstallLogWrite(in, "Created desktop menu entry:\n\n" + path);

    // The remover deletes what the list names: the entry joins it once.
    std::vector<std::string> lines;
    std::string text;
    if (OsReadTextLines(list, &lines) == 0) {
        for (const std::string& line : lines) {
            if (line == path) return 0;
            text += line + "\n";
        }
        err = 0;
    } else {
        err = OsExists(list) ? errno : 0;  // a list that is there but unreadable stays as it is
    }
    text += path + "\n";
    if (err == 0) err = OsWriteFileWhole(list, text);
    if (err != 0) {
        InstallErrorPause(InstallFormat("Unable to write the uninstall list:\n\n%s\n\n%s",
                                        list.c_str(), std::strerror(err)));
        return -1;
    }
    return 0;
}
