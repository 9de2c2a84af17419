/*
 * Carries out the installer's single file and folder steps. Deleting and copying show their
 * command first, which gives a debugging user a pause before it happens; the log entry follows
 * only on success, while failures go through InstallErrorPause. A dry run skips the change but
 * still reaches the log call, which prints the step instead. InstallMakeParents also settles
 * in.place, the real folder that the stage is later built beside and swapped with.
 */
#include "setup/installer/install_files.h"

#include <cerrno>
#include <cstring>

#include "platform/os/files.h"
#include "setup/common/setup_folders.h"
#include "setup/installer/install_console.h"
#include "setup/installer/install_log.h"

namespace {

// Shows an operation between blank lines and pauses when debugging.
void Show(const Installer& in, const std::string& command) {
    InstallPrint("\n" + command + "\n\n");
    InstallDebugPause(in);
}

}  // namespace

int InstallDeleteFile(Installer& in, const std::string& path, bool assumeExists) {
    OsFileInfo info;
    // The lookup does not follow links, so a link to nothing is still found and deleted. A failed
    // lookup ends the step with success and no log entry.
    if (!assumeExists && OsFileInfoGet(path, false, &info) != 0) return 0;
    std::string command = "delete " + path;
    Show(in, command);
    if (!in.dryRun && OsRemoveFile(path) != 0) {
        InstallErrorPause(in, InstallFormat("Unable to delete file:\n\n%s\n\n%s", path.c_str(),
                                            std::strerror(errno)));
        return -1;
    }
    InstallLogWrite(in, "System command:\n\n" + command);
    return 0;
}

int InstallCopyFile(Installer& in, const std::string& from, const std::string& to) {
    // Checked before the delete below, so a folder given as the destination is refused and left
    // untouched.
    if (OsIsDir(to)) {
        InstallErrorPause(in,
                          "Not allowed to specify path only in 'tospec'.\nMust be fully qualified "
                          "file name.\n\n" +
                              to);
        return -1;
    }
    // With the old file gone, the copy does not write through a link that stood at the
    // destination.
    if (InstallDeleteFile(in, to) != 0) return -1;
    std::string command = "copy " + from + " " + to;
    Show(in, command);
    if (!in.dryRun && OsFileCopy(from, to, true) != 0) {
        InstallErrorPause(in, InstallFormat("Unable to copy file:\n\n%s\n\nto:\n\n%s\n\n%s",
                                            from.c_str(), to.c_str(), std::strerror(errno)));
        return -1;
    }
    InstallLogWrite(in, "System command:\n\n" + command);
    return 0;
}

int InstallMakeWritable(Installer& in, const std::string& path) {
    if (!in.dryRun) {
        OsFileInfo info;
        // Adds the owner's write bit and keeps the others: 0444 becomes 0644.
        if (OsFileInfoGet(path, false, &info) != 0 || OsChmod(path, info.mode | 0200) != 0) {
            InstallErrorPause(in, InstallFormat("Unable to change file mode:\n\n%s\n\n%s",
                                                path.c_str(), std::strerror(errno)));
            return -1;
        }
    }
    InstallLogWrite(in, "Changed file mode to READ/WRITE:\n\n" + path);
    return 0;
}

int InstallMakeParents(Installer& in) {
    std::string parent = OsDirName(in.target);
    if (in.dryRun) {
        // What a real run would make, from the root down.
        std::vector<std::string> missing;
        // Climbs until a folder exists, putting each parent in front. With only /opt there,
        // /opt/VEKRQ/V70 gives /opt/VEKRQ, then /opt/VEKRQ/V70.
        for (std::string p = parent; !p.empty() && p != "/" && !OsIsDir(p); p = OsDirName(p))
            missing.insert(missing.begin(), p);
        for (const std::string& p : missing) InstallLogWrite(in, "Created directory:\n\n" + p);
    } else {
        int rc = SetupMakeFolders(parent, kInstallFolderMode, &in.madeFolders);
        // Kept now because the logging below may change errno before the message is made.
        int err = errno;
        // Logged even when rc tells of a failure: the folders made before it exist, and
        // InstallStageAbandon goes through the same list backwards to delete them.
        for (const std::string& p : in.madeFolders)
            InstallLogWrite(in, "Created directory:\n\n" + p);
        if (rc != 0) {
            InstallErrorPause(in, InstallFormat("Unable to create directory:\n\n%s\n\n%s",
                                                parent.c_str(), std::strerror(err)));
            return -1;
        }
    }
    // Holds for a target that does not exist yet; an existing one is replaced by its resolved path
    // below.
    in.place = in.target;
    OsFileInfo info;
    if (OsFileInfoGet(in.target, true, &info) == 0) {
        if (info.type != OS_TYPE_DIR) {
            InstallErrorPause(in, "Not a directory:\n\n" + in.target);
            return -1;
        }
        // A link to a folder keeps naming it: the new install takes the folder's place.
        in.place = OsResolvePath(in.target);
        if (!in.place.empty()) return 0;
        InstallErrorPause(in, "Not a directory:\n\n" + in.target);
        return -1;
    }
    // errno is still that of the lookup that followed links. Only ENOENT can mean a free place;
    // another error, such as a denied search, is reported instead of being taken for a missing
    // target.
    if (errno == ENOENT) {
        // Nothing there, or a link to nothing: a link would be replaced, so it is refused.
        if (OsFileInfoGet(in.target, false, &info) != 0) return 0;
        InstallErrorPause(in, "Not a directory:\n\n" + in.target);
        return -1;
    }
    InstallErrorPause(in, InstallFormat("Unable to get status:\n\n%s\n\n%s", in.target.c_str(),
                                        std::strerror(errno)));
    return -1;
}

int InstallMakeFolder(Installer& in, const std::string& path) {
    // The umask can take bits from a new folder's mode: under 077, 0755 comes out as 0700. The
    // second call sets the full mode.
    if (!in.dryRun &&
        (OsMakeDir(path, kInstallFolderMode) != 0 || OsChmod(path, kInstallFolderMode) != 0)) {
        InstallErrorPause(in, InstallFormat("Unable to create directory:\n\n%s\n\n%s", path.c_str(),
                                            std::strerror(errno)));
        return -1;
    }
    InstallLogWrite(in, "Created directory:\n\n" + path);
    return 0;
}
