// The remover's run, in the order of its steps.
#include <vector>

#include "platform/os/env.h"
#include "platform/os/files.h"
#include "setup/common/setup_console.h"
#include "setup/common/setup_desktop.h"
#include "setup/common/setup_uninstall_list.h"
#include "setup/remover/remover.h"
#include "setup/remover/remover_list.h"
#include "setup/remover/remover_tree.h"

namespace {

void Refuse(Remover& r, const std::string& line, const std::string& why) {
    InstallPrintError(InstallFormat("\nRefused, %s:  %s\n\n", why.c_str(), line.c_str()));
    r.failed = true;
}

// One line of the list: judged, then its path deleted as a tree or as a file.
void RemoveLine(Remover& r, const std::string& line) {
    bool desktopEntry = false;
    std::string why;
    std::string path = RemoverLinePath(r.root, line, &desktopEntry, &why);
    if (path.empty()) {
        if (!why.empty()) Refuse(r, line, why);
        return;
    }
    bool missing = false;
    if (!RemoverPathPlain(r.root, path, &missing)) {
        Refuse(r, line, "a path that passes through a link or a file");
        return;
    }
    OsFileInfo info;
    if (missing || OsFileInfoGet(path, false, &info) != 0) return;  // nothing there
    if (desktopEntry) {
        // Only an entry that starts this installation's program is this installation's.
        if (!DesktopEntryStartsFrom(path, r.root + "/bin")) {
            Refuse(r, line, "a desktop entry that does not start this installation");
            return;
        }
        RemoveFile(r, path);
    } else if (info.type == OS_TYPE_DIR) {
        RemoveFolder(r, path);
    } else {
        RemoveFile(r, path);
    }
}

// Once everything listed is gone: the list itself, then bin, the install folder and the
// VEKRQ/V70 folders above it that the installer made, each only when it is left empty.
void RemoveLeftovers(Remover& r, const std::string& list) {
    if (!RemoveFile(r, list, /*evenKept=*/true)) return;
    std::vector<std::string> folders{OsDirName(list), r.root};
    std::string v70 = OsDirName(r.root);
    if (OsBaseName(v70) == "V70" && OsBaseName(OsDirName(v70)) == "VEKRQ")
        folders.insert(folders.end(), {v70, OsDirName(v70)});
    for (const std::string& folder : folders) {
        if (!FolderLeftEmpty(r, folder) || !RemoveEmptyFolder(r, folder)) return;
    }
}

int Run(Remover& r) {
    std::string bin = OsDirName(OsProgramPath());
    std::string list = bin + "/" + kUninstallListName;
    r.root = OsDirName(bin);
    std::vector<std::string> lines;
    if (UninstallListRead(list, &lines) != 0) {
        InstallPrintError("\nUnable to open list of file names to be uninstalled.\n");
        return kRemoverFailed;
    }
    if (r.root == "/" || r.root == ".") {
        // Every path would lie inside such a root.
        InstallPrintError("\nUnable to derive the install folder from the remover's path:  " + bin +
                          "\n");
        return kRemoverFailed;
    }

    InstallPrint("\n*** Uninstalling VEK ***\n");
    if (r.dryRun) InstallPrint("\nDry run is ON: nothing is deleted.\n\n");
    for (const std::string& line : lines) RemoveLine(r, line);
    if (!r.failed) RemoveLeftovers(r, list);

    if (r.failed) {
        InstallPrintError("\nVEK uninstall incomplete: see the messages above.\n");
    } else if (r.dryRun) {
        InstallPrint("\nVEK uninstall dry run complete: nothing was deleted.\n");
    } else {
        InstallPrint("\nVEK uninstall complete\n");
    }
    InstallPrint("\nPress ENTER to exit\n");
    std::string line;
    InstallReadLine(&line);
    return r.failed ? kRemoverFailed : kRemoverOk;
}

}  // namespace

int RemoverMain(int argc, char** argv) {
    Remover r;
    int status = 0;
    if (!SetupFlagsParse(
            argc, argv, "remover",
            {{"-n", &r.dryRun, "Dry run: show what would be deleted, delete nothing."}}, &status))
        return status;
    return Run(r);
}
