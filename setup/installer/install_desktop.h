// The desktop menu entry that launches an installed edition: a freedesktop entry
// vek-<edition>.desktop in the user's applications folder (as root, the system's).
#pragma once

#include <string>

#include "setup/common/setup_desktop.h"
#include "setup/installer/installer.h"

// The entry for the edition installed in target.
DesktopEntry DesktopEntryOf(const InstallEdition& edition, const std::string& target);
// Where the entry goes (DesktopEntryPathFor the edition's name). "" when no folder is known.
std::string DesktopEntryPath(const InstallEdition& edition);
// Writes the entry and adds its path to the target's bin/uninstall.txt. 0, or -1 after the
// message. In a dry run only shown.
int DesktopEntryWrite(Installer& in, const std::string& path);
