// The thin-client installer's run, in the order of its steps.
#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform/os/env.h"
#include "platform/os/files.h"
#include "platform/os/tempfile.h"
#include "setup/client/client.h"
#include "setup/client/client_profile.h"
#include "setup/common/setup_console.h"
#include "setup/common/setup_desktop.h"
#include "setup/common/setup_folders.h"

namespace {

constexpr unsigned kFolderMode = 0755;  // as the editions make their read/write folders
constexpr unsigned kDataMode = 0700;    // a missing base of the user's own data
// The editions read a shared profile only when no one but its owner may write it.
constexpr unsigned kProfileMode = 0644;

char Upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// One failure: a line with a bell.
int Fail(const std::string& text) {
    InstallPrintError("\a\n" + text + "\n");
    return kClientFailed;
}

int EndOfInput() {
    return Fail("End of input: install stopped.");
}

// The edition prompt. Null at the end of input.
const InstallEdition* AskEdition() {
    for (;;) {
        InstallPrint("\nSpecify Edition:\n\n    l - Lumira Edition\n    t - Tolmar Edition\n");
        std::string line;
        if (!InstallReadLine(&line)) return nullptr;
        if (line.empty()) continue;
        // The first character answers; the rest of the line is dropped.
        char letter = Upper(line[0]);
        if (letter == 'L' || letter == 'T') return InstallEditionOf(letter);
    }
}

// The base folder of the local control files, proposed as the user's data folder. False at the
// end of input.
bool AskBase(std::string* base) {
    std::string proposed = SetupUserDataFolder();
    for (;;) {
        InstallPrint("\nSpecify base folder for local VEK control files");
        if (!proposed.empty()) InstallPrint(" (Enter for " + proposed + ")");
        InstallPrint(":\n\n");
        std::string line;
        if (!InstallReadLine(&line)) return false;
        if (line.empty()) line = proposed;
        if (line.empty()) continue;
        std::string why = SetupFolderAnswerRefusal(line);
        if (!why.empty()) {
            // Asked again at once: the next line typed (or piped in) is the next answer.
            InstallPrintError("\nClient base folder refused: " + why + "\n");
            continue;
        }
        *base = SetupFolderAnswerNormal(line);
        return true;
    }
}

// Makes the folder when it is missing. 0, or kClientFailed after the message.
int MakeFolder(const Client& c, const std::string& path, unsigned mode) {
    OsFileInfo info;
    if (OsFileInfoGet(path, true, &info) == 0) {
        if (info.type == OS_TYPE_DIR) return 0;
        return Fail("Not a directory: " + path);
    }
    if (c.dryRun) {
        InstallPrint("\nWould create " + path + "\n");
        return 0;
    }
    if (OsMakeDirs(path, mode) != 0) {
        return Fail(InstallFormat("Unable to create %s: %s", path.c_str(), std::strerror(errno)));
    }
    return 0;
}

int MakeFolders(const Client& c, const std::string& base) {
    if (MakeFolder(c, base, kDataMode) != 0) return kClientFailed;
    for (const std::string& path :
         {base + "/VEKRQ", base + "/VEKRQ/V70", c.folder, c.folder + "/System",
          c.folder + "/System/AllUsers", c.folder + "/Temp"}) {
        if (MakeFolder(c, path, kFolderMode) != 0) return kClientFailed;
    }
    return 0;
}

// Writes the client line into the profile, keeping what else it holds.
int WriteProfile(const Client& c) {
    std::string path = c.folder + "/System/AllUsers/VEKRQ.prf";
    std::string old;
    bool existed = OsExists(path);
    if (existed && OsFileReadAll(path, &old) != 0)
        return Fail(InstallFormat("Unable to read %s: %s", path.c_str(), std::strerror(errno)));
    std::string text;
    if (!ClientProfileText(old, &text)) {
        InstallPrint("\nKept " + path + "\n");
        return 0;
    }
    if (c.dryRun) {
        InstallPrint((existed ? "\nWould update " : "\nWould create ") + path + "\n");
        return 0;
    }
    int err = OsWriteFileWhole(path, text);
    if (err == 0 && !existed && OsChmod(path, kProfileMode) != 0) err = errno;
    if (err != 0) {
        return Fail(
            InstallFormat("Unable to open %s for write: %s", path.c_str(), std::strerror(err)));
    }
    InstallPrint((existed ? "\nUpdated " : "\nCreated ") + path + "\n");
    return 0;
}

DesktopEntry EntryOf(const Client& c) {
    DesktopEntry entry;
    entry.name = InstallFormat("%s %s Client", c.edition->name, kInstallVersion);
    std::string home = c.serverHome == "/" ? "" : c.serverHome;
    entry.program = home + "/bin/" + c.edition->program;
    entry.vars = {std::string(c.edition->installVar) + "=" + c.serverHome,
                  std::string(c.edition->rwVar) + "=" + c.folder};
    entry.terminal = c.edition->terminal;
    return entry;
}

int WriteDesktopEntry(const Client& c, const DesktopEntry& entry, const std::string& path) {
    if (path.empty()) return Fail("Unable to find the applications folder: HOME is not set.");
    std::string refusal = DesktopEntryRefusal(entry);
    if (!refusal.empty())
        return Fail("Unable to write desktop menu entry " + path + ": " + refusal);
    if (c.dryRun) return 0;
    if (int err = DesktopEntryFileWrite(path, entry); err != 0) {
        return Fail(InstallFormat("Unable to write desktop menu entry %s: %s", path.c_str(),
                                  std::strerror(err)));
    }
    return 0;
}

int Run(Client& c) {
    InstallPrint(
        InstallFormat("\n*** VEK/RQ %s Thin Client Install (Rev 2) ***\n", kInstallVersion));
    if (c.dryRun) InstallPrint("\nDry run is ON: nothing is created or written.\n");

    // The server home is derived from where the program stands: <server home>/bin/client.
    std::string bin = OsDirName(OsProgramPath());
    if (Lower(OsBaseName(bin)) != "bin")
        return Fail("Execute CLIENT.EXE from server so we can derive VEK/RQ server path.");
    c.serverHome = OsDirName(bin);

    InstallPrint(
        InstallFormat("\nVEK/RQ home directory on server is '%s'\n\n", c.serverHome.c_str()));
    InstallPrint("Press 'Enter' to confirm or any other character to abort\n");
    std::string line;
    if (InstallReadLine(&line) && !line.empty()) return Fail("Install aborted");

    c.edition = AskEdition();
    if (!c.edition) return EndOfInput();
    std::string base;
    if (!AskBase(&base)) return EndOfInput();
    c.folder = (base == "/" ? "" : base) + "/VEKRQ/V70/" + c.edition->name;

    if (MakeFolders(c, base) != 0) return kClientFailed;
    InstallPrint(
        InstallFormat("\nInstalling VEK/RQ client directories in:\n\n%s\n\n", c.folder.c_str()));
    InstallPrint("Press 'Enter' to continue.\n");
    InstallReadLine(&line);

    if (WriteProfile(c) != 0) return kClientFailed;
    DesktopEntry entry = EntryOf(c);
    // The entry starts the program with this user's own folders: it is this user's, even as root.
    std::string entryPath =
        DesktopEntryPathFor(std::string(c.edition->name) + "-client", /*forAllUsers=*/false);
    if (WriteDesktopEntry(c, entry, entryPath) != 0) return kClientFailed;
    if (c.dryRun) {
        InstallPrint("\n*** VEK/RQ client install dry run complete: nothing was changed ***\n\n");
    } else {
        InstallPrint("\n*** VEK/RQ client install complete ***\n\n");
    }

    InstallPrint("1) Add these lines to your shell profile (~/.profile) and log in again:\n\n");
    InstallPrint("   export " + std::string(c.edition->installVar) + "=" +
                 SetupShellWord(c.serverHome) + "\n\n");
    InstallPrint("   export " + std::string(c.edition->rwVar) + "=" + SetupShellWord(c.folder) +
                 "\n\n");
    InstallPrint(InstallFormat("2) Desktop menu entry '%s' %s:\n\n   %s\n\n", entry.name.c_str(),
                               c.dryRun ? "to be written" : "written", entryPath.c_str()));
    InstallPrint("   It starts:\n\n   " + entry.program + "\n");
    return kClientOk;
}

}  // namespace

int ClientInstallMain(int argc, char** argv) {
    Client c;
    int status = 0;
    if (!SetupFlagsParse(argc, argv, "client",
                         {{"-n", &c.dryRun, "Dry run: show every step, create and write nothing."}},
                         &status))
        return status;
    status = Run(c);
    InstallPrint("\nPress 'Enter' to exit\n");
    std::string line;
    InstallReadLine(&line);
    return status;
}
