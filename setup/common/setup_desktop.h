// Freedesktop menu entries the setup tools write: an entry that runs one program through env with
// the variables it needs, kept in the user's applications folder (as root, the system's). Its
// file is named vek-*.desktop, which is how the remover knows an entry of ours.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct DesktopEntry {
    std::string name;               // the menu's name for it
    std::string program;            // full path of the program it runs
    std::vector<std::string> vars;  // "NAME=value" set for the program by env
    bool terminal = false;          // runs in a terminal
};

// One argument of an Exec line: quoted when it holds a reserved character, '%' doubled.
std::string DesktopExecArg(std::string_view arg);
// A value of the entry with its backslashes and control characters escaped.
std::string DesktopValueEscape(std::string_view value);
// The entry's text.
std::string DesktopEntryText(const DesktopEntry& entry);
// Why the entry cannot be written as it is ("" when it can): env takes every argument holding
// '=' before the program for a variable, so such a program path would never run.
std::string DesktopEntryRefusal(const DesktopEntry& entry);
// $XDG_DATA_HOME/applications (default ~/.local/share/applications), as root the first folder of
// $XDG_DATA_DIRS (default /usr/local/share) and /applications. "" when no folder is known.
std::string DesktopApplicationsFolder();
// The path of the entry named vek-<name>.desktop (name lower-cased) in that folder, "" when
// no folder is known.
std::string DesktopEntryPathFor(std::string_view name);
// Whether path is one our tools write: an absolute vek-*.desktop in a folder named applications,
// with no "." or ".." part.
bool DesktopEntryPathOurs(std::string_view path);
// Makes the folder when missing and writes the entry whole. 0, or an errno value.
int DesktopEntryFileWrite(const std::string& path, const DesktopEntry& entry);
