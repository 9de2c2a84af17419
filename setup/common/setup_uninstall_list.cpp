#include "setup/common/setup_uninstall_list.h"

#include <cerrno>

#include "platform/os/files.h"
#include "platform/os/tempfile.h"

int UninstallListRead(const std::string& path, std::vector<std::string>* lines) {
    return OsReadTextLines(path, lines);
}

int UninstallListAdd(const std::string& path, const std::string& line) {
    std::vector<std::string> lines;
    std::string text;
    if (UninstallListRead(path, &lines) == 0) {
        for (const std::string& old : lines) {
            if (old == line) return 0;
            text += old + "\n";
        }
    } else {
        int err = errno;
        if (OsExists(path)) return err;
    }
    text += line + "\n";
    return OsWriteFileWhole(path, text);
}
