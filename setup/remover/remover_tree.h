// Deleting what one list line names: lstat throughout, a link deleted as a link and never
// followed. Names beginning with UNINSTALL (any case) stay, and so do names beginning with '.',
// with the folders that hold them.
#pragma once

#include <string>

#include "setup/remover/remover.h"

// Deletes the file or link path, unless its name is kept. True when it is gone; false when it
// stays (kept, or its failure reported).
bool RemoveFile(Remover& r, const std::string& path);
// Deletes the folder path with everything in it but the kept names. True when it is gone.
bool RemoveFolder(Remover& r, const std::string& path);
// Whether every folder from root (exclusive) down to path's parent is a folder and no link; a
// missing one makes *missing true.
bool RemoverPathPlain(const std::string& root, const std::string& path, bool* missing);
