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
#include "setup/installer/install_stage.h"
#include "setup/installer/installer.h"

namespace {

// Every prompt ends the run at the end of input: nothing typed is no answer.
int EndOfInput() {
    InstallPrintError("\n\nEnd of input: install stopped.\n");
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
        InstallRefusal("Invalid choice.");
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
        std::string why = SetupFolderAnswerRefusal(line);
        if (!why.empty()) {
            InstallRefusal("Invalid path:\n\n" + SetupVisible(line) + "\n\nThe reason: " + why +
                           ".");
            continue;
        }
        std::string folder = SetupFolderAnswerNormal(line);
        if (folder == "/") {
            InstallRefusal("Not allowed to install in root directory.");
            continue;
        }
        *base = folder;
        return true;
    }
}

// How to start the program without the menu, and whether other users can.
void TellHowToStart(Installer& in) {
    std::string program = in.target + "/bin/" + in.edition->program;
    InstallPrint("Start it from a shell with:\n\n   " + SetupShellWord(program) + "\n\n");
    std::string blocking;
    if (!in.dryRun && OsIsSuperUser() && !SetupOpenToAll(in.target + "/bin", &blocking)) {
        std::string warning =
            "Other users cannot start the program: they may not enter\n\n" + blocking;
        InstallPrintError("WARNING:  " + warning + "\n\n");
        InstallLogWrite(in, "Warning: " + warning);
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
        std::string path = DesktopEntryPath(in);
        if (DesktopEntryWrite(in, path) != 0) return kInstallFailed;
        if (!in.dryRun) InstallPrint("Desktop menu entry written:\n\n   " + path + "\n\n");
        InstallPrint(InstallFormat("It starts:\n\n   %s/bin/%s\n\n", in.target.c_str(),
                                   in.edition->program));
        InstallWaitEnter();
        return kInstallOk;
    }
}

// Makes the stage, unpacks every archive into it and puts it in the install folder's place.
// 0; -1 when nothing changed in the end (the stage is gone again); 1 when the new install is
// in place but the earlier one's files could not all be dealt with.
int Unpack(Installer& in) {
    if (InstallMakeParents(in) == 0 && InstallStageBegin(in) == 0) {
        bool unpacked = true;
        for (const InstallArchive& a : ArchivesOf(*in.edition)) {
            if (ArchiveUnpack(in, a) != 0) {
                unpacked = false;
                break;
            }
        }
        if (unpacked) {
            int rc = InstallStageCommit(in);
            if (rc >= 0) return rc;
        }
    }
    InstallStageAbandon(in);
    return -1;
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

    std::string base = ProposedBase();
    if (!AskBase(&base)) return EndOfInput();
    in.target = base + "/VEKRQ/V70/" + in.edition->name;
    InstallLogStart(in);

    // Every archive is judged before anything is made or unpacked.
    for (const InstallArchive& a : ArchivesOf(*in.edition)) {
        if (ArchiveCheck(in, in.source, ArchiveName(*in.edition, a) + ".zip", /*test=*/true) != 0)
            return kInstallFailed;
    }
    InstallClear();
    InstallPrint("\n");

    int unpacked = Unpack(in);
    if (unpacked < 0) return kInstallFailed;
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
    TellHowToStart(in);
    int status = AskDesktopEntry(in);
    return unpacked == 0 ? status : kInstallFailed;
}

}  // namespace

int InstallMain(int argc, char** argv) {
    Installer in;
    int status = 0;
    if (!SetupFlagsParse(argc, argv, "installer",
                         {{"-d", &in.debug, "Pause after each file operation and each unpack."},
                          {"-n", &in.dryRun,
                           "Dry run: show every step, create, copy, unpack and write nothing."}},
                         &status))
        return status;
    status = Run(in);
    if (!in.target.empty()) {
        InstallLogEnd(in, !in.complete           ? "Install failed:"
                          : status == kInstallOk ? "Install complete:"
                                                 : "Install complete, with errors:");
    }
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
