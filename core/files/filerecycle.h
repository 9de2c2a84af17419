// The recycle folder: a copy of a file about to be deleted kept in "$DeletedFiles" beside it
// (every such folder made is listed in PathsDeletedFiles.txt in the user's System folder), and
// RESTORE, which puts a kept copy back where it came from.
#pragma once

#include <string>

struct Session;

inline constexpr const char* kRecycleFolder = "$DeletedFiles";

// Keeps a copy of the file path in its folder's recycle folder before a deletion. 0 when the
// caller may delete the file now (copy made, or a folder never recycled into, after telling the
// user); -1 when the file must be kept (already reported).
int FileRecycle(Session* s, const std::string& path);
// Copies a file of a recycle folder back into the folder above it (asking before it replaces a
// file there) and deletes the recycled copy. 0 restored, -1 not (reported).
int FileRestore(Session* s, const std::string& path);
