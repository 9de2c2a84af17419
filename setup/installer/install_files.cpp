#include "setup/installer/install_files.h"

#include <cerrno>
#include <cstring>

#include "platform/os/files.h"
#include "setup/installer/install_archive.h"
#include "setup/installer/install_console.h"
#include "setup/installer/install_log.h"

namespace {

constexpr unsigned kFolderMode = 0755;

// Shows an operation between blank lines and pauses when debugging.
void Show(const Installer& in, const std::string& command) {
    InstallPrint("\n" + command + "\n\n");
    InstallDebugPause(in);
}

// Makes one folder that does not exist. 0, or -1 after the message.
int MakeFolder(Installer& in, const std::string& path) {
    if (!in.dryRun && OsMakeDir(path, kFolderMode) != 0) {
        InstallErrorPause(InstallFormat("Unable to create directory:\n\n%s\n\n%s", path.c_str(),
                                        std::strerror(errno)));
        return -1;
    }
    InstallLogWrite(in, "Created directory:\n\n" + path);
    return 0;
}

}  // namespace

int InstallDeleteFile(Installer& in, const std::string& path, bool assumeExists) {
    OsFileInfo info;
    if (!assumeExists && OsFileInfoGet(path, false, &info) != 0) return 0;
    std::string command = "delete " + path;
    Show(in, command);
    if (!in.dryRun && OsRemoveFile(path) != 0) {
        InstallErrorPause(InstallFormat("Unable to delete file:\n\n%s\n\n%s", path.c_str(),
                                        std::strerror(errno)));
        return -1;
    }
    InstallLogWrite(in, "System command:\n\n" + command);
    return 0;
}

int InstallCopyFile(Installer& in, const std::string& from, const std::string& to) {
    if (OsIsDir(to)) {
        InstallErrorPause(
            "Not allowed to specify path only in 'tospec'.\nMust be fully qualified file "
            "name.\n\n" +
            to);
        return -1;
    }
    if (InstallDeleteFile(in, to) != 0) return -1;
    std::string command = "copy " + from + " " + to;
    Show(in, command);
    if (!in.dryRun && OsFileCopy(from, to, true) != 0) {
        InstallErrorPause(InstallFormat("Unable to copy file:\n\n%s\n\nto:\n\n%s\n\n%s",
                                        from.c_str(), to.c_str(), std::strerror(errno)));
        return -1;
    }
    InstallLogWrite(in, "System command:\n\n" + command);
    return 0;
}

int InstallMakeWritable(Installer& in, const std::string& path) {
    if (!in.dryRun) {
        OsFileInfo info;
        if (OsFileInfoGet(path, false, &info) != 0 || OsChmod(path, info.mode | 0200) != 0) {
            InstallErrorPause(InstallFormat("Unable to change file mode:\n\n%s\n\n%s", path.c_str(),
                                            std::strerror(errno)));
            return -1;
        }
    }
    InstallLogWrite(in, "Changed file mode to READ/WRITE:\n\n" + path);
    return 0;
}

namespace {

// Makes path when it is missing (*created then true); an existing one must be a folder, and with
// follow false not a link to one. 0, or -1 after the message.
int EnsureFolder(Installer& in, const std::string& path, bool follow, bool* created) {
    OsFileInfo info;
    if (OsFileInfoGet(path, follow, &info) == 0) {
        if (info.type == OS_TYPE_DIR) return 0;
        InstallErrorPause("Not a directory:\n\n" + path);
        return -1;
    }
    if (errno != ENOENT) {
        InstallErrorPause(
            InstallFormat("Unable to get status:\n\n%s\n\n%s", path.c_str(), std::strerror(errno)));
        return -1;
    }
    *created = true;
    return MakeFolder(in, path);
}

}  // namespace

int InstallMakeTarget(Installer& in) {
    // From the root down: every folder of the path that is missing is made and logged.
    size_t pos = 0;
    bool created = false;
    while (pos < in.target.size()) {
        size_t slash = in.target.find('/', pos + 1);
        if (slash == std::string::npos) slash = in.target.size();
        if (EnsureFolder(in, in.target.substr(0, slash), true, &created) != 0) return -1;
        pos = slash;
    }
    return 0;
}

int InstallMakeSubfolders(Installer& in, bool* created) {
    *created = false;
    for (const std::string& sub : ArchiveSubfolders(*in.edition)) {
        // Not followed: a link here would unpack outside the target.
        if (EnsureFolder(in, in.target + "/" + sub, false, created) != 0) return -1;
    }
    return 0;
}
