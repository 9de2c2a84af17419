// The installer's state for one run, and its entry point: one edition of VEK/RQ 7.0 installed
// from the archives in the installer's own folder into <base>/VEKRQ/V70/<Edition>.
//
// The archives are unpacked into a new folder beside the target, which takes the target's place
// in one step only when every archive is in it whole: a run that fails (a damaged member, a full
// disk) leaves the earlier install as it was, or nothing.
#pragma once

#include <string>
#include <vector>

#include "setup/common/setup_edition.h"

// Exit statuses of the program (kSetupUsage after an argument it does not know).
inline constexpr int kInstallOk = 0;
inline constexpr int kInstallFailed = 1;

// The install log: appended to, never emptied; each run starts with a header and ends with a
// line saying how it ended; each entry is its text and "\n\n".
struct InstallLog {
    std::string path;  // "" when no folder for it is known: entries are dropped
    int fd = -1;
    int entries = 0;
};

struct Installer {
    bool debug = false;   // -d: pause after each shown file operation and each unpack
    bool dryRun = false;  // -n: every step shown, nothing created, copied, unpacked or written
    std::string source;   // the installer's own folder, which holds the archives
    const InstallEdition* edition = nullptr;
    std::string target;  // <base>/VEKRQ/V70/<Edition>
    std::string place;   // the folder the new install takes the place of: the target, or the
                         // folder a link there names
    std::string stage;   // the folder the archives are unpacked into, beside the place
    std::vector<std::string> madeFolders;  // folders above the target this run made
    InstallLog log;
    bool complete = false;  // the new install is in the target's place: the last steps follow
};

// The whole run, with the program's arguments. The exit status.
int InstallMain(int argc, char** argv);
