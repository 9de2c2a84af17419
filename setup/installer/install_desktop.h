// The desktop menu entry that launches an installed edition: a freedesktop entry
// vek-<edition>-<tag>.desktop, the tag naming the install folder, so that two installs of one
// edition keep an entry each. As root it goes to the system's applications folder when every
// user can reach the program, else to the user's own.
#pragma once

#include <string>

#include "setup/common/setup_desktop.h"
#include "setup/installer/installer.h"

// The entry for the edition installed in target.
DesktopEntry DesktopEntryOf(const InstallEdition& edition, const std::string& target);
// "<edition>-<tag of target>": the name DesktopEntryPathFor makes vek-....desktop of.
std::string DesktopEntryName(const InstallEdition& edition, const std::string& target);
// Where the entry for in's install goes. "" when no folder is known.
std::string DesktopEntryPath(const Installer& in);
// Writes the entry and adds its path to the target's bin/uninstall.txt. 0, or -1 after the
// message. In a dry run only shown.
int DesktopEntryWrite(Installer& in, const std::string& path);
