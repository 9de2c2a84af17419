#include "setup/installer/install_stage.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/os/files.h"
#include "setup/common/setup_uninstall_list.h"
#include "setup/installer/install_archive.h"
#include "setup/installer/install_console.h"
#include "setup/installer/install_desktop.h"
#include "setup/installer/install_files.h"
#include "setup/installer/install_log.h"
#include "setup/installer/install_tree.h"

namespace {

// The earlier install while the new one takes its place.
std::string Aside(const Installer& in) {
    return OsDirName(in.place) + "/." + OsBaseName(in.place) + ".old";
}

bool Exists(const std::string& path, int* type = nullptr) {
    OsFileInfo info;
    if (OsFileInfoGet(path, false, &info) != 0) return false;
    if (type) *type = info.type;
    return true;
}

int Fail(Installer& in, const std::string& what, const std::string& path) {
    InstallErrorPause(
        in, InstallFormat("%s:\n\n%s\n\n%s", what.c_str(), path.c_str(), std::strerror(errno)));
    return -1;
}

// Carries what the earlier install at old holds beyond the new one into the place, then deletes
// the rest of it. 0, or -1 after the message (what was not carried stays in old).
int TakeOverEarlier(Installer& in, const std::string& old) {
    auto told = [&](const std::string& path, bool kept) {
        InstallLogWrite(in, (kept ? "Kept from the earlier install:\n\n"
                                  : "Not kept from the earlier install (neither a file nor a "
                                    "folder):\n\n") +
                                path);
    };
    if (!in.dryRun && InstallTreeCarry(old, in.place, told) != 0)
        return Fail(in, "Unable to carry over files of the earlier install; they stay in", old);
    if (!in.dryRun && InstallTreeRemove(old) != 0)
        return Fail(in, "Unable to delete the earlier install in", old);
    InstallLogWrite(in, "Deleted the rest of the earlier install:\n\n" + old);
    return 0;
}

// The desktop entries of earlier installs into this target that start its program: named in the
// earlier uninstall list, or found where this install's own entry goes.
std::vector<std::string> EarlierEntries(const Installer& in) {
    std::vector<std::string> lines;
    if (UninstallListRead(in.place + "/bin/" + kUninstallListName, &lines) != 0) lines.clear();
    for (bool forAllUsers : {true, false})
        lines.push_back(DesktopEntryPathFor(DesktopEntryName(*in.edition, in.target), forAllUsers));
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        if (DesktopEntryPathOurs(line) && DesktopEntryStartsFrom(line, in.target + "/bin") &&
            std::find(out.begin(), out.end(), line) == out.end())
            out.push_back(line);
    }
    return out;
}

}  // namespace

int InstallStageBegin(Installer& in) {
    in.stage = OsDirName(in.place) + "/." + OsBaseName(in.place) + ".new";
    std::string aside = Aside(in);
    int type = OS_TYPE_NONE;
    bool placeThere = Exists(in.place);
    if (Exists(aside, &type) && type == OS_TYPE_DIR) {
        // A run that ended between moving the earlier install aside and finishing with it.
        if (!placeThere) {
            if (!in.dryRun && OsRenameNoReplace(aside, in.place) != 0)
                return Fail(in, "Unable to restore the earlier install from", aside);
            InstallLogWrite(in, "Restored the earlier install:\n\n" + in.place);
        } else if (TakeOverEarlier(in, aside) != 0) {
            return -1;
        }
    } else if (Exists(aside)) {
        if (!in.dryRun && OsRemoveFile(aside) != 0)
            return Fail(in, "Unable to delete what an earlier run left", aside);
    }
    if (Exists(in.stage)) {
        if (!in.dryRun && InstallTreeRemove(in.stage) != 0)
            return Fail(in, "Unable to delete what an earlier run left", in.stage);
        InstallLogWrite(in, "Deleted what an earlier run left:\n\n" + in.stage);
    }
    // Private until it takes the install folder's place: no one else can change what is judged.
    constexpr unsigned kStageMode = 0700;
    if (!in.dryRun && OsMakeDir(in.stage, kStageMode) != 0)
        return Fail(in, "Unable to create directory", in.stage);
    InstallLogWrite(in, "Created directory:\n\n" + in.stage);
    for (const std::string& sub : ArchiveSubfolders(*in.edition)) {
        if (InstallMakeFolder(in, in.stage + "/" + sub) != 0) return -1;
    }
    return 0;
}

int InstallStageCommit(Installer& in) {
    std::vector<std::string> lines = ArchiveTopFolders(*in.edition);
    for (const std::string& entry : EarlierEntries(in)) lines.push_back(entry);
    std::string list = in.stage + "/bin/" + kUninstallListName;
    if (!in.dryRun) {
        if (int err = UninstallListWrite(list, lines); err != 0) {
            errno = err;
            return Fail(in, "Unable to write the uninstall list", list);
        }
        if (OsChmod(in.stage, kInstallFolderMode) != 0)
            return Fail(in, "Unable to change the mode of", in.stage);
    }
    InstallLogWrite(in, "Wrote the uninstall list:\n\n" + list);

    int type = OS_TYPE_NONE;
    if (!Exists(in.place, &type) || type != OS_TYPE_DIR) {
        if (!in.dryRun && OsRenameNoReplace(in.stage, in.place) != 0)
            return Fail(in, "Unable to move the new install into its place", in.place);
        InstallLogWrite(in, "Installed:\n\n" + in.place);
        return 0;
    }
    // The new install takes the earlier one's place in one step where the file system can swap
    // two folders; elsewhere the earlier one moves aside first, for a moment.
    std::string aside = Aside(in);
    if (!in.dryRun) {
        if (OsRenameExchange(in.stage, in.place) == 0) {
            if (OsRenameNoReplace(in.stage, aside) != 0) aside = in.stage;
        } else if (errno != EINVAL && errno != ENOSYS) {
            return Fail(in, "Unable to move the new install into its place", in.place);
        } else if (OsRenameNoReplace(in.place, aside) != 0) {
            return Fail(in, "Unable to move the earlier install aside to", aside);
        } else if (OsRenameNoReplace(in.stage, in.place) != 0) {
            int err = errno;
            OsRenameNoReplace(aside, in.place);
            errno = err;
            return Fail(in, "Unable to move the new install into its place", in.place);
        }
    }
    InstallLogWrite(in, "Replaced the earlier install:\n\n" + in.place);
    return TakeOverEarlier(in, aside) == 0 ? 0 : 1;
}

void InstallStageAbandon(Installer& in) {
    if (in.dryRun) return;
    if (!in.stage.empty() && Exists(in.stage)) {
        if (InstallTreeRemove(in.stage) == 0) {
            InstallLogWrite(in, "Deleted the unfinished install:\n\n" + in.stage);
        } else {
            InstallPrintError(
                InstallFormat("\nUnable to delete the unfinished install in:\n\n%s\n\n%s\n",
                              in.stage.c_str(), std::strerror(errno)));
        }
    }
    // The folders this run made above the target, when nothing else came into them.
    for (auto it = in.madeFolders.rbegin(); it != in.madeFolders.rend(); ++it) {
        if (OsRemoveDir(*it) != 0) break;
        InstallLogWrite(in, "Deleted directory:\n\n" + *it);
    }
}
