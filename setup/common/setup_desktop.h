// Freedesktop menu entries the setup tools write: an entry that runs one program through env with
// the variables it needs, kept in the user's applications folder or the system's. Its file is
// named vek-*.desktop, and its TryExec names the program it starts: the remover deletes an entry
// only when that program is one of the installation it removes.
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
// '=' before the program for a variable, so such a program path would never run; and an entry's
// values are UTF-8 text, so a menu cannot start a path that is not.
std::string DesktopEntryRefusal(const DesktopEntry& entry);
// With forAllUsers the system's folder: the first folder of $XDG_DATA_DIRS (default
// /usr/local/share) and /applications; else the user's $XDG_DATA_HOME/applications (default
// ~/.local/share/applications). "" when no folder is known.
std::string DesktopApplicationsFolder(bool forAllUsers);
// The path of the entry named vek-<name>.desktop (name lower-cased) in that folder, "" when
// no folder is known.
std::string DesktopEntryPathFor(std::string_view name, bool forAllUsers);
// A short tag of folder (8 hex digits of its hash) that names one installation's entry apart
// from another's of the same edition.
std::string DesktopFolderTag(std::string_view folder);
// The program the entry text starts (its TryExec value, escapes undone); "" when it names none.
std::string DesktopEntryProgram(std::string_view text);
// Whether the entry file at path (a regular file, no link) starts a program that lies directly
// in folder.
bool DesktopEntryStartsFrom(const std::string& path, const std::string& folder);
// Whether path is one our tools write: an absolute vek-*.desktop in a folder named applications,
// with no "." or ".." part.
bool DesktopEntryPathOurs(std::string_view path);
// Makes the folder when missing and writes the entry whole, readable by all (mode 0644, folders
// 0755, whatever the umask: a system-wide entry is read by every user). 0, or an errno value.
int DesktopEntryFileWrite(const std::string& path, const DesktopEntry& entry);
