// A small file that several program instances of one user share (the file clipboard): opened
// with a lock that waits until no other instance holds it, so a reader never sees half a line
// and a writer never adds to a file another instance is about to remove.
#pragma once

#include <string>

// Opens path for appending (made with mode 0600 when missing; never through a symbolic link as
// the last name) and waits for its exclusive lock. The descriptor (closing it drops the lock), or
// -1.
int OsFileOpenAppendLocked(const std::string& path);
// Opens the existing path for reading (never through a symbolic link as the last name) and waits
// for its exclusive lock. The descriptor, or -1 (errno ENOENT when there is no such file).
int OsFileOpenReadLocked(const std::string& path);
