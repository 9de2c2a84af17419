// Low-level pieces of rewriting a file in place of the old one: whole writes, the last bytes of a
// file, hard links for backups, the old owner kept, a temporary file given up. Silent: 0 / -1
// with errno set, or a count.
#pragma once

#include <cstddef>
#include <string>

// Writes all len bytes (partial writes and EINTR retried). 0, or -1 with errno.
int OsWriteFull(int fd, const void* data, size_t len);
// Starts writing the bytes written to fd from offset (len bytes) out to the disk without waiting,
// so that a flush at the end has less left to wait for. Nothing where the system cannot.
void OsStartWriteback(int fd, long long offset, long long len);
// Reads the last `want` bytes of path (fewer for a shorter file) into out. The count, or -1.
int OsReadTail(const std::string& path, unsigned char* out, int want);
// Makes linkPath a second name of the file existing. 0, or -1.
int OsHardLink(const std::string& existing, const std::string& linkPath);
// Gives the open file fd the owner and group of target, where allowed; nothing when target is
// missing. Failures are ignored: a file of one's own stays one's own.
void OsOwnerCopy(int fd, const std::string& target);
// Closes fd and removes the temporary file tempPath, keeping errno.
void OsTempAbandon(int fd, const std::string& tempPath);
