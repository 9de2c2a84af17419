// The install log in the user's own state folder:
// $XDG_STATE_HOME/vek/VEKRQ-V70-<Edition>-InstallLog.txt (default ~/.local/state/vek).
#pragma once

#include <string>

#include "setup/installer/installer.h"

// The log's path for an edition, "" when neither XDG_STATE_HOME nor a home folder is known.
std::string InstallLogPath(const std::string& editionName);
// Appends an entry; the first one makes the folder and opens the file (emptied, never through a
// link). When it cannot be opened entries are dropped. In a dry run the entry is printed instead.
void InstallLogWrite(Installer& in, const std::string& text);
void InstallLogClose(Installer& in);
