// The thin-client installer: prepares this workstation to run an edition installed in a server
// folder. Started from the server's bin folder, it makes the user's local client folder
// <base>/VEKRQ/V70/<Edition> (System, System/AllUsers with a profile marking the client, Temp),
// writes a desktop menu entry that runs the server's program with the two folder variables, and
// prints the variables for the shell profile.
#pragma once

#include <string>

#include "setup/common/setup_edition.h"

// Exit statuses of the program (kSetupUsage after an argument it does not know).
inline constexpr int kClientOk = 0;
inline constexpr int kClientFailed = 1;

struct Client {
    bool dryRun = false;     // -n: every step shown, nothing created or written
    std::string serverHome;  // the folder above the program's bin, as it is
    const InstallEdition* edition = nullptr;
    std::string folder;  // <base>/VEKRQ/V70/<Edition>
};

// The whole run, with the program's arguments. The exit status.
int ClientInstallMain(int argc, char** argv);
