// The folders of an edition at start-up: the install folder, the read/write root with its folder
// tree, the user's folders (made on first use), the start-up macro's path. Both editions use them
// with their own names (VEKRQ70 and .../Tolmar, VEKLE70 and .../Lumira).
#pragma once

#include <string>
#include <string_view>

struct Session;

// What start-up takes from the process's surroundings.
struct StartupEnv {
    std::string programPath;  // the running program
    std::string userName;     // the account name (getpwuid)
    std::string installVar;   // $VEKRQ70 / $VEKLE70
    std::string rwVar;        // $VEKRQ70RW / $VEKLE70RW
    std::string xdgDataHome;  // $XDG_DATA_HOME
    std::string home;         // the user's home folder
};

// The surroundings of this process for the edition ("Tolmar" or "Lumira").
StartupEnv StartupEnvRead(std::string_view edition);

// The install folder when no variable names one: the folder above the program's own folder when
// it holds the edition's files (Dialogs and Profiles, as an install made by the installer does),
// else the build tree's share/vek/<edition> beside the program's folder.
std::string InstallFolderBesideProgram(const std::string& programPath, std::string_view edition);

// Keeps the program path and the edition; sets ZVEKVERSION, ZVEKBUILD, ZVEKEDITION, ZVEKEXE.
void EditionVarsSet(Session* s, const StartupEnv& env, std::string_view edition);

// Fills the session's user name, install folder and root, and read/write root.
// With the RW variable set nothing is made; otherwise the default root ($XDG_DATA_HOME/vek/
// <edition>, else ~/.local/share/vek/<edition>) and Temp, Temp/<user>, System, System/AllUsers,
// System/<user> are made when missing, the user's own 0700; when System/<user> had to be made,
// *newUser is set and a message says so. 0, or -1 after a message: a user name that can not
// name a folder, or a folder that could not be made (start-up then ends).
int EditionFoldersSetup(Session* s, const StartupEnv& env, std::string_view edition, bool* newUser);

// "<read/write root>/<sub>/<user>" for sub "Temp" or "System", making both levels when missing;
// when it made one and tell is set, a message box tells the user. A folder that cannot be made
// is reported (SESSION52) and the path comes back as far as it was built.
std::string UserFolderPathMade(Session* s, std::string_view sub, bool tell = true);

// The start-up macro to run: System/AllUsers/VEKINIT.C, else System/<user>/VEKINIT.C; "" when
// neither exists.
std::string StartupMacroPath(Session* s);
