// The install log in the user's own state folder:
// $XDG_STATE_HOME/vek/VEKRQ-V70-<Edition>-InstallLog.txt (default ~/.local/state/vek).
// Every run appends to it: a header (when, who, which installer, from where, into where), an
// entry per step and per failure, and a last entry saying how the run ended.
#pragma once

#include <string>

#include "setup/installer/installer.h"

// The log's path for an edition, "" when neither XDG_STATE_HOME nor a home folder is known.
std::string InstallLogPath(const std::string& editionName);
// Opens the log for appending (made 0600 in a 0700 folder, never through a link) and writes the
// run's header. When it cannot be opened entries are dropped. In a dry run the header is shown.
void InstallLogStart(Installer& in);
// Appends an entry. In a dry run the entry is shown instead.
void InstallLogWrite(Installer& in, const std::string& text);
// Appends "Failed:" and the text, its blank lines made single so that it stays one entry.
void InstallLogFailure(Installer& in, const std::string& text);
// Appends the run's last entry: how it ended (head, such as "Install complete:") and when.
void InstallLogEnd(Installer& in, const std::string& head);
void InstallLogClose(Installer& in);
