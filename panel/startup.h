// The Tolmar edition's start-up set-up: the system variables, the install folder, the read/write
// root with its folder tree, the user's folders (made on first use), the start-up macro's path.
#pragma once

#include <string>
#include <string_view>

#include "core/session/rwfolders.h"

struct Session;

// The surroundings of this process.
StartupEnv StartupEnvFromSystem();

// Keeps the program path and the edition; sets ZVEKVERSION, ZVEKBUILD, ZVEKEDITION, ZVEKEXE.
void PanelStartupVarsSet(Session* s, const StartupEnv& env);

// Fills the session's user name, install folder and root, and read/write root.
// With $VEKRQ70RW set nothing is made; otherwise the default root ($XDG_DATA_HOME/vek/Tolmar,
// else ~/.local/share/vek/Tolmar) and Temp, Temp/<user>, System, System/AllUsers,
// System/<user> are made when missing, the user's own 0700; when System/<user> had to be made,
// *newUser is set and a message says so. 0, or -1 after a message: a user name that can not
// name a folder, or a folder that could not be made (start-up then ends).
int PanelFoldersSetup(Session* s, const StartupEnv& env, bool* newUser);

// "<read/write root>/<sub>/<user>" for sub "Temp" or "System", making both levels when missing;
// when it made one, a message box tells the user. A folder that cannot be made is reported
// (SESSION52) and the path comes back as far as it was built.
std::string PanelUserFolderPath(Session* s, std::string_view sub);
