// The installer's state for one run, and its entry point: one edition of VEK/RQ 7.0 installed
// from the archives in the installer's own folder into <base>/VEKRQ/V70/<Edition>.
#pragma once

#include <string>

#include "setup/common/setup_edition.h"

// Exit statuses of the program.
inline constexpr int kInstallOk = 0;
inline constexpr int kInstallFailed = 1;
inline constexpr int kInstallUsage = 2;

// The install log: opened (emptied) on its first entry, each entry its text and "\n\n".
struct InstallLog {
    std::string path;  // "" when no folder for it is known: entries are dropped
    int fd = -1;
    bool tried = false;  // the open was tried (it is tried once)
    int entries = 0;
};

struct Installer {
    bool debug = false;   // -d: pause after each shown file operation and each unpack
    bool dryRun = false;  // -n: every step shown, nothing created, copied, unpacked or written
    std::string source;   // the installer's own folder, which holds the archives
    const InstallEdition* edition = nullptr;
    std::string target;  // <base>/VEKRQ/V70/<Edition>
    InstallLog log;
    bool complete = false;  // every archive unpacked: the run's last steps follow
};

// The whole run, with the program's arguments. The exit status.
int InstallMain(int argc, char** argv);
