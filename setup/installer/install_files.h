// The installer's file operations: each is shown, logged, and in a dry run only shown.
// Each reports its own failure (InstallErrorPause) and returns 0 / -1.
#pragma once

#include <string>

#include "setup/installer/installer.h"

// Folders the installer makes: 0755 whatever the umask, so that every user can reach the
// installed program.
inline constexpr unsigned kInstallFolderMode = 0755;

// Copies the file from to the full file name to, deleting an existing file there first.
int InstallCopyFile(Installer& in, const std::string& from, const std::string& to);
// Deletes path; nothing when it does not exist (unless assumeExists: a dry run's copy that was
// never made).
int InstallDeleteFile(Installer& in, const std::string& path, bool assumeExists = false);
// Makes clear the file's owner may write it.
int InstallMakeWritable(Installer& in, const std::string& path);
// Makes every missing folder above the target from the root down (each kept in in.madeFolders)
// and checks the target: missing, or a folder (a link to a folder is installed through). 0, or -1.
int InstallMakeParents(Installer& in);
// Makes one folder below the stage: 0755, never through a link. 0, or -1.
int InstallMakeFolder(Installer& in, const std::string& path);
