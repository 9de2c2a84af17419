/*
 * Builds the menu entry for an installed edition, picks its place, writes it and records it for
 * removal. The caller gets the path from DesktopEntryPath and hands it to DesktopEntryWrite, so it
 * can show the same path afterwards. The name comes from the edition and target alone, which lets
 * a later install into the same folder look for the entry again.
 */
#include "setup/installer/install_desktop.h"

#include <cstring>

#include "platform/os/env.h"
#include "setup/common/setup_folders.h"
#include "setup/common/setup_uninstall_list.h"
#include "setup/installer/install_console.h"
#include "setup/installer/install_log.h"

DesktopEntry DesktopEntryOf(const InstallEdition& edition, const std::string& target) {
    DesktopEntry entry;
    entry.name = InstallFormat("VEK/RQ %s %s Edition", kInstallVersion, edition.name);
    entry.program = target + "/bin/" + edition.program;
    entry.vars = {std::string(edition.installVar) + "=" + target};
    entry.terminal = edition.terminal;
    return entry;
}

std::string DesktopEntryName(const InstallEdition& edition, const std::string& target) {
    return std::string(edition.name) + "-" + DesktopFolderTag(target);
}

std::string DesktopEntryPath(const Installer& in) {
    // A system-wide entry that other users cannot start would only mislead them.
    std::string blocking;
    // The folder check runs only for root; anyone else gets forAllUsers false at once. What lands
    // in blocking is not used here.
    bool forAllUsers = OsIsSuperUser() && SetupOpenToAll(in.target + "/bin", &blocking);
    return DesktopEntryPathFor(DesktopEntryName(*in.edition, in.target), forAllUsers);
}

int DesktopEntryWrite(Installer& in, const std::string& path) {
    if (path.empty()) {
        InstallErrorPause(in, "Unable to find the applications folder: HOME is not set.");
        return -1;
    }
    DesktopEntry entry = DesktopEntryOf(*in.edition, in.target);
    // Judged ahead of the dry-run return, so a dry run reports an entry that would be refused.
    std::string refusal = DesktopEntryRefusal(entry);
    if (!refusal.empty()) {
        InstallErrorPause(in, InstallFormat("Unable to write desktop menu entry:\n\n%s\n\n%s",
                                            path.c_str(), refusal.c_str()));
        return -1;
    }
    if (in.dryRun) {
        InstallLogWrite(in, "Created desktop menu entry:\n\n" + path);
        return 0;
    }
    // The error comes back as the return value, so the message is made from err and not from
    // errno.
    if (int err = DesktopEntryFileWrite(path, entry); err != 0) {
        InstallErrorPause(in, InstallFormat("Unable to write desktop menu entry:\n\n%s\n\n%s",
                                            path.c_str(), std::strerror(err)));
        return -1;
    }
    InstallLogWrite(in, "Created desktop menu entry:\n\n" + path);

    // The remover deletes what the list names: the entry joins it once.
    std::string list = in.target + "/bin/" + kUninstallListName;
    // Reached only once the entry is written, so a failed write adds nothing to the list. A
    // failure here still returns -1, with the entry already in place.
    if (int err = UninstallListAdd(list, path); err != 0) {
        InstallErrorPause(in, InstallFormat("Unable to write the uninstall list:\n\n%s\n\n%s",
                                            list.c_str(), std::strerror(err)));
        return -1;
    }
    return 0;
}
