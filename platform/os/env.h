// The program's surroundings: environment variables, the running program's path, the user and
// the home and current folders. Silent: "" when a value is not known.
#pragma once

#include <string>

std::string OsGetEnv(const char* name);  // empty when unset
std::string OsProgramPath();             // full path of the running program
std::string OsUserName();                // account name from the system, "" when unknown
unsigned OsUserId();                     // the user id the process runs as
std::string OsHomeDir();                 // $HOME, else the account's home folder
std::string OsCurrentFolder();           // the working folder, "" when unknown

// Makes path the working folder. 0, or -1 (errno set).
int OsSetCurrentFolder(const std::string& path);
bool OsIsSuperUser();       // the effective user is root
bool OsIsTerminal(int fd);  // fd (0 input, 1 output) is a terminal
