// RENAME of one listed file or folder: the Rename dialog, then the new name (in the same folder
// unless fully qualified) given without ever replacing an existing file; the list entry follows.
#pragma once

#include <string>

struct Session;

// 0 renamed or left alone (the dialog cancelled or returned from), -1 refused or failed.
int FileRenameVerb(Session* s, const std::string& path);
// The rename the dialog's fields describe (Rename.OldName and Rename.NewName; the Tolmar
// edition's Rename.File.Current and Rename.File.New). 0 done or nothing to do, 1 refused or
// failed (reported).
int FileRenameApply(Session* s);
