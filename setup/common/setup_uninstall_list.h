// The uninstall list: uninstall.txt in an installation's bin folder, one path a line (relative
// to the installation, or absolute), naming what the remover deletes. The installer writes it
// from what it made.
#pragma once

#include <string>
#include <vector>

inline constexpr const char* kUninstallListName = "uninstall.txt";

// The list's lines whole, LF or CR LF ended. 0, or -1 (errno set) when it cannot be read.
int UninstallListRead(const std::string& path, std::vector<std::string>* lines);
// Writes the list whole with these lines, readable by all (mode 0644 whatever the umask: the
// remover may be run by any user who can delete the installation). 0, or an errno value.
int UninstallListWrite(const std::string& path, const std::vector<std::string>& lines);
// Adds line to the list at path unless it is there already; a missing list is made. 0, or an
// errno value (a list that is there but unreadable stays as it is).
int UninstallListAdd(const std::string& path, const std::string& line);
