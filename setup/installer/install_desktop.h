// The desktop menu entry that launches an installed edition: a freedesktop entry
// vek-<edition>.desktop in the user's applications folder (as root, the system's).
#pragma once

#include <string>
#include <string_view>

#include "setup/installer/installer.h"

// One argument of an Exec line: quoted when it holds a reserved character, '%' doubled.
std::string DesktopExecArg(std::string_view arg);
// A value of the entry with its backslashes and control characters escaped.
std::string DesktopValueEscape(std::string_view value);
// The entry's text for the edition installed in target.
std::string DesktopEntryText(const InstallEdition& edition, const std::string& target);
// Where the entry goes: $XDG_DATA_HOME/applications (default ~/.local/share/applications), as
// root the first folder of $XDG_DATA_DIRS (default /usr/local/share) and /applications. "" when
// no folder is known.
std::string DesktopEntryPath(const InstallEdition& edition);
// Writes the entry and adds its path to the target's bin/uninstall.txt. 0, or -1 after the
// message. In a dry run only shown.
int DesktopEntryWrite(Installer& in, const std::string& path);
