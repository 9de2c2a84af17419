// Whole folder trees of an install: settled after unzip (only files and folders, each with the
// installer's own mode), carried over from the earlier install, and deleted. lstat throughout:
// no symbolic link is ever followed.
#pragma once

#include <functional>
#include <string>

// Deletes path: a file or link as itself, a folder with everything in it. 0, or -1 with errno
// of the first failure (the rest is still tried).
int InstallTreeRemove(const std::string& path);
// Gives every folder below and at folder mode 0755 and every file 0755 when the archive gave it
// an execute bit, else 0644, whatever the archive and the umask said. 0; or -1 with *found set
// to the first thing that is neither a file nor a folder (a link unzip made, a device); or -1
// with errno set when a mode cannot be given.
int InstallTreeSettle(const std::string& folder, std::string* found);
// Moves into the new tree what the old tree holds and the new one does not: files and whole
// folders, at the deepest level where the new tree lacks them. Anything else of the old tree
// (a link) is not carried. Each carried path (in the new tree) and each one not carried (in the
// old tree) is told to carried(path, true / false). 0, or -1 with errno set: what could not be
// moved stays in the old tree.
int InstallTreeCarry(const std::string& oldTree, const std::string& newTree,
                     const std::function<void(const std::string&, bool)>& carried);
