// Files and folders for the core: opening (with the write lock an edit task holds), reading,
// file facts and times, folder listings, making and deleting, copies and links, path texts.
// Functions report nothing; they return 0 / -1 (errno set) or a result.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// ---- facts ----

enum OsFileType { OS_TYPE_NONE, OS_TYPE_FILE, OS_TYPE_DIR, OS_TYPE_LINK, OS_TYPE_OTHER };

struct OsFileInfo {
    int type = OS_TYPE_NONE;
    uint64_t size = 0;
    unsigned mode = 0;     // permission bits
    int64_t accessed = 0;  // seconds since 1970
    int64_t modified = 0;
    int64_t created = 0;     // birth time where the file system keeps one, else modified
    int64_t modifiedNs = 0;  // the modification time in nanoseconds since 1970
    uint64_t device = 0, inode = 0;
    uint32_t owner = 0;  // the owning user's id
};

// Facts of path; follow = false describes a symbolic link itself. 0, or -1 (errno: ENOENT when
// it does not exist) when it cannot be examined.
int OsFileInfoGet(const std::string& path, bool follow, OsFileInfo* info);
// Facts of the open file fd. 0, or -1.
int OsFileInfoOf(int fd, OsFileInfo* info);
// 1 when the current user may read (and, with write, also write) path; else 0.
int OsAccess(const std::string& path, bool write);
bool OsIsDir(const std::string& path);   // a folder (symbolic links followed)
bool OsIsFile(const std::string& path);  // a regular file (symbolic links followed)
bool OsExists(const std::string& path);  // anything, a dangling link too
// Whether the two names lead to one file: the same text, or the same device and inode (symbolic
// links followed).
bool OsSameFile(const std::string& a, const std::string& b);
// The process's umask, read without changing it for longer than the call.
unsigned OsUmask();

// ---- open, read, write ----

// Opens path for reading. The descriptor, or -1.
int OsFileOpenRead(const std::string& path);
// Opens path for reading and writing (with create, made when missing, mode 0666 less the umask)
// and takes the write lock of the open file description: no other description (another task,
// another program instance) can take it while this one is open, and closing drops it.
// The descriptor, with *locked false only where the file system has no such locks; or -1 with
// errno EWOULDBLOCK when another description holds the lock (the file was opened, and closed
// again), else errno of the open.
int OsFileOpenLocked(const std::string& path, bool create, bool* locked);
// Opens path for writing, made with mode (less the umask) when missing, else emptied. Refuses a
// symbolic link as the last name (ELOOP) and anything but a regular file (EINVAL, or the open's
// own error), so a planted link or pipe never receives the text. The descriptor, or -1.
int OsFileOpenEmptied(const std::string& path, unsigned mode);
// Opens path for appending, made with mode (less the umask) when missing, refusing a symbolic
// link and anything but a regular file as OsFileOpenEmptied does. The descriptor, or -1.
int OsFileOpenAppend(const std::string& path, unsigned mode);
// Closes fd (and with it any lock of its description). 0, or -1.
int OsFileClose(int fd);
// Reads until len bytes are in buf or the file ends (EINTR retried). The count, or -1.
long long OsReadFull(int fd, void* buf, size_t len);
// Writes all len bytes (partial writes and EINTR retried). 0, or -1.
int OsWriteFull(int fd, const void* data, size_t len);
// Starts writing the bytes written to fd from offset (len bytes) out to the disk without waiting,
// so that a flush at the end has less left to wait for. Nothing where the system cannot.
void OsStartWriteback(int fd, long long offset, long long len);
// 0 with the regular file's bytes in out, -1 when it cannot be opened or read (out is then empty).
int OsFileReadAll(const std::string& path, std::string* out);
// The lines of a text file, LF or CR LF ended (the line ends removed); -1 when it cannot be read.
int OsReadTextLines(const std::string& path, std::vector<std::string>* lines);

// ---- folders ----

// The names in folder path but "." and "..", in listing order. Without follow a path that is a
// symbolic link is refused (ELOOP / ENOTDIR). 0, or -1.
int OsDirNames(const std::string& path, bool follow, std::vector<std::string>* names);
// One folder, mode less the umask; -1 (EEXIST) when the name exists already.
int OsMakeDir(const std::string& path, unsigned mode);
// The folder with every missing parent; 0 when it exists already as a folder.
int OsMakeDirs(const std::string& path, unsigned mode);
int OsRemoveDir(const std::string& path);  // an empty folder

// ---- files ----

int OsRemoveFile(const std::string& path);  // a file or a symbolic link, never its target
int OsChmod(const std::string& path, unsigned mode);
// Sets the modification and access times of an existing file to now. 0, or -1.
int OsTouch(const std::string& path);
// Copies the regular file src to dst through a temporary file beside dst, keeping the source's
// permission bits and times. With replace an existing dst is replaced whole; without, -1 with
// errno EEXIST when dst exists. 0, or -1.
int OsFileCopy(const std::string& src, const std::string& dst, bool replace);
// Makes dst a symbolic link with the same content as the link src, as OsFileCopy does.
int OsLinkCopy(const std::string& src, const std::string& dst, bool replace);
// Whether a new content of target must be written into the file itself rather than renamed
// over it: a writable regular file with other names (hard links) or in a folder one cannot
// write to.
bool OsWriteInPlaceWanted(const std::string& target);
// Replaces the content of target with the bytes of the open file src (read from its start):
// truncated, written and flushed. Used only once a whole copy of the old content is safe
// elsewhere. 0, or -1.
int OsWriteInPlace(int src, const std::string& target);
// A flushed copy of the file src under a fresh name in folder, readable by its owner only; the
// name in copyPath. 0, or -1 with nothing left.
int OsCopyAside(const std::string& src, const std::string& folder, std::string* copyPath);
// The system's folder for temporary files: TMPDIR when it names one, else /tmp.
std::string OsSystemTempFolder();
// Makes linkPath a second name of the file existing. 0, or -1.
int OsHardLink(const std::string& existing, const std::string& linkPath);
// Renames from (a file, folder or link) to to, never replacing anything: -1 with errno EEXIST when
// to exists already. 0, or -1.
int OsRenameNoReplace(const std::string& from, const std::string& to);
// Swaps two existing names (files, folders or links) in one step, so that no moment sees either
// missing. 0, or -1 (EINVAL or ENOSYS where the file system cannot swap; nothing changed then).
int OsRenameExchange(const std::string& a, const std::string& b);

// ---- path texts ----

// The path with every symbolic link, "." and ".." resolved; a link to a missing file gives that
// file, and a missing tail is appended as written. "" when even the first folder cannot be
// resolved.
std::string OsResolvePath(const std::string& path);
std::string OsDirName(std::string_view path);   // "/a/b" -> "/a"; "b" -> "."
std::string OsBaseName(std::string_view path);  // "/a/b" -> "b"
std::string OsPathJoin(std::string_view dir, std::string_view name);
