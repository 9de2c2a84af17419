// POSIX file and folder services for the core: file facts without following links, access tests,
// copies that never leave a half-written target, folder listings, deletion and times.
// Functions report nothing; they return 0 / -1 (errno set) or a result.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum OsFileType { OS_TYPE_NONE, OS_TYPE_FILE, OS_TYPE_DIR, OS_TYPE_LINK, OS_TYPE_OTHER };

struct OsFileInfo {
    int type = OS_TYPE_NONE;
    uint64_t size = 0;
    unsigned mode = 0;        // permission bits
    int64_t accessed = 0;     // seconds since 1970
    int64_t modified = 0;
    int64_t created = 0;      // birth time where the file system keeps one, else modified
    uint64_t device = 0, inode = 0;
};

// Facts of path; follow = false describes a symbolic link itself. 0, or -1 when it cannot be
// examined.
int OsFileInfoGet(const std::string& path, bool follow, OsFileInfo* info);
// 1 when the current user may read (and, with write, also write) path; else 0.
int OsAccess(const std::string& path, bool write);

// Copies the regular file src to dst through a temporary file beside dst, keeping the source's
// permission bits and times. With replace an existing dst is replaced whole; without, -1 with
// errno EEXIST when dst exists. 0, or -1.
int OsFileCopy(const std::string& src, const std::string& dst, bool replace);
// Makes dst a symbolic link with the same content as the link src, as OsFileCopy does.
int OsLinkCopy(const std::string& src, const std::string& dst, bool replace);

// The names in folder path but "." and "..", in listing order. Without follow a path that is a
// symbolic link is refused (ELOOP / ENOTDIR). 0, or -1.
int OsDirNames(const std::string& path, bool follow, std::vector<std::string>* names);
int OsMakeOneDir(const std::string& path);       // mode 0777 less the umask
int OsRemoveDir(const std::string& path);        // an empty folder
int OsRemoveFile(const std::string& path);       // a file or a symbolic link, never its target
int OsChmod(const std::string& path, unsigned mode);
// Sets the modification and access times of an existing file to now. 0, or -1.
int OsTouch(const std::string& path);
// The path with every symbolic link, "." and ".." resolved; a missing tail is appended as
// written. "" when even the first folder cannot be resolved.
std::string OsResolvePath(const std::string& path);
// The process's umask, read without changing it for longer than the call.
unsigned OsUmask();

// A temporary file beside target, made with mkstemp; its path in tempPath. The descriptor, or -1.
int OsTempBeside(const std::string& target, std::string* tempPath);
// Flushes fd to disk, gives it the mode of the existing target (else 0666 less the umask),
// closes it and renames tempPath over target. On failure the temporary file is removed and the
// old target stays whole. 0, or -1.
int OsTempCommit(int fd, const std::string& tempPath, const std::string& target);
