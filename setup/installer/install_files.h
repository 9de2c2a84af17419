// The installer's file operations: each is shown, logged, and in a dry run only shown.
// Each reports its own failure (InstallErrorPause) and returns 0 / -1.
#pragma once

#include <string>

#include "setup/installer/installer.h"

// Copies the file from to the full file name to, deleting an existing file there first.
int InstallCopyFile(Installer& in, const std::string& from, const std::string& to);
// Deletes path; nothing when it does not exist (unless assumeExists: a dry run's copy that was
// never made).
int InstallDeleteFile(Installer& in, const std::string& path, bool assumeExists = false);
// Makes clear the file's owner may write it.
int InstallMakeWritable(Installer& in, const std::string& path);
// Makes every missing folder of the target from the root down. 0, or -1.
int InstallMakeTarget(Installer& in);
// Makes the missing sub-folders of the edition's archives in the target. *created says whether
// one was made. 0, or -1.
int InstallMakeSubfolders(Installer& in, bool* created);
