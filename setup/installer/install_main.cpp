// The installer's run, in the order of its steps.
#include <cctype>

#include "platform/os/env.h"
#include "platform/os/files.h"
#include "setup/common/setup_folders.h"
#include "setup/installer/install_archive.h"
#include "setup/installer/install_console.h"
#include "setup/installer/install_desktop.h"
#include "setup/installer/install_files.h"
#include "setup/installer/install_log.h"
#include "setup/installer/installer.h"

namespace {

// Every prompt ends the run at the end of input: nothing typed is no answer.
int EndOfInput() {
    InstallPrint("\n\nEnd of input: install stopped.\n");
    return kInstallFailed;
}

// The folder proposed for the install: /opt for root, else the user's data folder.
std::string ProposedBase() {
    if (OsIsSuperUser()) return "/opt";
    return SetupUserDataFolder();
}

// The edition prompt. Null at the end of input.
const InstallEdition* AskEdition() {
    InstallClear();
    InstallPrint(
        "\nSpecify desired 'Edition' with a single letter,\n\n   L - for Lumira Edition\n\n   T - "
        "for Tolmar Edition\n\n");
    for (;;) {
        InstallPrint("Enter single letter Edition choice here: ");
        std::string line;
        if (!InstallReadLine(&line)) return nullptr;
        if (line.size() == 1) {
            const InstallEdition* e = InstallEditionOf(
                static_cast<char>(std::toupper(static_cast<unsigned char>(line[0]))));
            if (e) return e;
        }
        InstallErrorPause("Invalid choice.");
    }
}

// The base-folder question. False at the end of input.
bool AskBase(std::string* base) {
    for (;;) {
        InstallPrint("Installing static files in READ-ONLY path:\n\n" + *base + "\n\n");
        InstallPrint("Press ENTER to confirm path or supply new path:\n\n");
        std::string line;
        if (!InstallReadLine(&line)) return false;
        if (line.empty() && !base->empty()) return true;
        if (line.empty() || line.size() > kInstallLineMax || line.front() != '/') {
            InstallErrorPause("Invalid path:\n\n" + line);
            continue;
        }
        if (line.find_first_not_of('/') == std::string::npos) {
            InstallErrorPause("Not allowed to install in root directory.");
            continue;
        }
        while (line.back() == '/') line.pop_back();
        *base = line;
        return true;
    }
}

// The desktop-entry question. kInstallOk, or kInstallFailed when the entry asked for could not
// be written.
int AskDesktopEntry(Installer& in) {
    for (;;) {
        InstallPrint(
            "The install program can add VEK to the desktop menu.\n\nDo you want a desktop menu "
            "entry for launching VEK?\n\nY or N: ");
        std::string line;
        if (!InstallReadLine(&line)) {
            InstallPrint("\n\nEnd of input: no desktop menu entry made.\n");
            return kInstallOk;
        }
        char answer = line.empty()
                          ? '\0'
                          : static_cast<char>(std::toupper(static_cast<unsigned char>(line[0])));
        if (answer == 'N') return kInstallOk;
        if (answer != 'Y') continue;
        InstallClear();
        InstallPrint("\n");
        std::string path = DesktopEntryPath(*in.edition);
        if (DesktopEntryWrite(in, path) != 0) return kInstallFailed;
        if (!in.dryRun) InstallPrint("Desktop menu entry written:\n\n   " + path + "\n\n");
        InstallPrint(InstallFormat("It starts:\n\n   %s/bin/%s\n\n", in.target.c_str(),
                                   in.edition->program));
        InstallWaitEnter();
        return kInstallOk;
    }
}

int Run(Installer& in) {
    InstallClear();
    InstallPrint("\n");
    InstallBanner(InstallFormat("Installing VEK/RQ %s", kInstallVersion) +
                  "\n\nMake sure no other copy of VEK/RQ is running during install.");
    if (in.debug) InstallPrint("Debug is ON\n\n");
    if (in.dryRun)
        InstallPrint("Dry run is ON: nothing is created, copied, unpacked or written.\n\n");
    if (!InstallWaitEnter()) return EndOfInput();

    in.source = OsDirName(OsProgramPath());

    in.edition = AskEdition();
    if (!in.edition) return EndOfInput();
    in.log.path = InstallLogPath(in.edition->name);
    InstallClear();
    InstallPrint(InstallFormat("\n\nInstalling %s Edition from:\n\n    %s\n\n", in.edition->name,
                               in.source.c_str()));

    // Every archive is judged before anything is made or unpacked.
    for (const InstallArchive& a : ArchivesOf(*in.edition)) {
        if (ArchiveCheck(in.source, ArchiveName(*in.edition, a) + ".zip") != 0)
            return kInstallFailed;
    }

    std::string base = ProposedBase();
    if (!AskBase(&base)) return EndOfInput();
    in.target = base + "/VEKRQ/V70/" + in.edition->name;
    InstallClear();
    InstallPrint("\n");

    if (InstallMakeTarget(in) != 0) return kInstallFailed;
    bool created = false;
    if (InstallMakeSubfolders(in, &created) != 0) return kInstallFailed;
    if (created) InstallClear();
    InstallPrint("\n");

    for (const InstallArchive& a : ArchivesOf(*in.edition)) {
        if (ArchiveUnpack(in, a) != 0) return kInstallFailed;
    }

    in.complete = true;
    InstallClear();
    if (in.dryRun) {
        InstallPrint(
            InstallFormat("\nVEK/RQ %s %s Edition dry run complete: nothing was changed.\n\n",
                          kInstallVersion, in.edition->name));
    } else {
        InstallPrint(InstallFormat("\nVEK/RQ %s %s Edition install complete.\n\n", kInstallVersion,
                                   in.edition->name));
    }
    return AskDesktopEntry(in);
}

}  // namespace

int InstallMain(int argc, char** argv) {
    Installer in;
    if (!SetupFlagsParse(argc, argv, "installer [-d] [-n]",
                         {{"-d", &in.debug}, {"-n", &in.dryRun}}))
        return kInstallUsage;
    int status = Run(in);
    InstallLogClose(in);
    if (!in.complete) return status;  // a run that stopped ends at once, its log as far as written
    InstallPrint("\n");
    if (in.log.entries > 0) {
        InstallPrint(
            InstallFormat("Install actions logged in file:\n\n%s\n\n", in.log.path.c_str()));
    }
    InstallPrint("All done, press ENTER to exit.\n");
    std::string line;
    InstallReadLine(&line);
    return status;
}
