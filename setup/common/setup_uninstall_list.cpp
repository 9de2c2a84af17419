/*
 * Reads, writes and extends a list of text lines; adding one reads the whole list and writes it
 * all again.
 */
#include "setup/common/setup_uninstall_list.h"

#include <algorithm>
#include <cerrno>

#include "platform/os/files.h"
#include "platform/os/tempfile.h"

int UninstallListRead(const std::string& path, std::vector<std::string>* lines) {
    return OsReadTextLines(path, lines);
}

int UninstallListWrite(const std::string& path, const std::vector<std::string>& lines) {
    constexpr unsigned kListMode = 0644;
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    if (int err = OsWriteFileWhole(path, text); err != 0) return err;
    return OsChmod(path, kListMode) == 0 ? 0 : errno;
}

int UninstallListAdd(const std::string& path, const std::string& line) {
    std::vector<std::string> lines;
    if (UninstallListRead(path, &lines) != 0) {
        int err = errno;
        // Only a missing list counts as empty. Going on with an unreadable one would replace all
        // its entries with the new line. errno is saved first because OsExists may change it.
        if (OsExists(path)) return err;
        lines.clear();
    }
    if (std::find(lines.begin(), lines.end(), line) != lines.end()) return 0;
    lines.push_back(line);
    return UninstallListWrite(path, lines);
}
