// Deleting what one list line names: lstat throughout, a link deleted as a link and never
// followed. Names beginning with UNINSTALL (any case) stay, and so do names beginning with '.',
// with the folders that hold them.
#pragma once

#include <string>

#include "setup/remover/remover.h"

// Deletes the file or link path, unless its name is kept (and evenKept is false). True when it is
// gone; false when it stays (kept, or its failure reported).
bool RemoveFile(Remover& r, const std::string& path, bool evenKept = false);
// Deletes the folder path with everything in it but the kept names; a folder that keeps one
// stays, and is not said to be deleted. True when it is gone.
bool RemoveFolder(Remover& r, const std::string& path);
// Deletes the folder path, which holds nothing left. True when it is gone (a failure reported).
bool RemoveEmptyFolder(Remover& r, const std::string& path);
// Whether everything in the folder path is gone (in a dry run: would be).
bool FolderLeftEmpty(const Remover& r, const std::string& path);
// Whether every folder from root (exclusive) down to path's parent is a folder and no link; a
// missing one makes *missing true.
bool RemoverPathPlain(const std::string& root, const std::string& path, bool* missing);
