/*
 * Wraps the system's file calls for the core, with helpers for the longer jobs. Copies run through
 * CopyBytes into a file that gets its final name only when whole, by linkat, RenameInto or rename;
 * OsWriteInPlace is the exception and overwrites the target directly. OsFd closes descriptors on
 * early returns, so a function that hands one out or closes it itself must call release first.
 * Path texts are handled without touching the disk, except in OsResolvePath, which resolves the
 * part that exists and appends the rest.
 */
#include "platform/os/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/os/fd.h"
#include "platform/os/tempfile.h"

namespace {

// Unlike OsDirName this does not strip trailing slashes: "/a/b/" gives "/a/b". ResolveFrom strips
// them itself where it matters.
std::string DirOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

int TypeOf(unsigned m) {
    if (S_ISREG(m)) return OS_TYPE_FILE;
    if (S_ISDIR(m)) return OS_TYPE_DIR;
    if (S_ISLNK(m)) return OS_TYPE_LINK;
    return OS_TYPE_OTHER;
}

// Serves both paths and open files: an empty path with AT_EMPTY_PATH describes dirfd itself.
int InfoFrom(int dirfd, const char* path, int flags, OsFileInfo* info) {
    struct statx sx;
    if (statx(dirfd, path, flags, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) return -1;
    info->type = TypeOf(sx.stx_mode);
    info->size = sx.stx_size;
    info->mode = sx.stx_mode & 07777;
    info->accessed = sx.stx_atime.tv_sec;
    info->modified = sx.stx_mtime.tv_sec;
    // The kernel clears STATX_BTIME in the returned mask when it has no birth time; the field must
    // not be read then.
    info->created = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime.tv_sec : sx.stx_mtime.tv_sec;
    info->modifiedNs =
        static_cast<int64_t>(sx.stx_mtime.tv_sec) * 1000000000 + sx.stx_mtime.tv_nsec;
    // Major number in the upper 32 bits, minor in the lower: major 8, minor 1 gives 0x800000001.
    info->device = (static_cast<uint64_t>(sx.stx_dev_major) << 32) | sx.stx_dev_minor;
    info->inode = sx.stx_ino;
    info->owner = sx.stx_uid;
    return 0;
}

// Puts tempPath in place of target; without replace an existing target is kept (EEXIST).
int RenameInto(const std::string& tempPath, const std::string& target, bool replace) {
    if (replace) return rename(tempPath.c_str(), target.c_str());
    if (renameat2(AT_FDCWD, tempPath.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
    // A file system without RENAME_NOREPLACE: link() refuses an existing name just the same.
    if (link(tempPath.c_str(), target.c_str()) != 0) return -1;
    // After link() the file has both names, so the temporary one is dropped.
    unlink(tempPath.c_str());
    return 0;
}

// Removes a temporary file after a failure, keeping the failure's errno; -1.
int Abandon(const std::string& tempPath) {
    // unlink may change errno, and callers report the error that made them give up.
    int e = errno;
    unlink(tempPath.c_str());
    errno = e;
    return -1;
}

// Copies from the current position of in to its end, inside the kernel where possible. The null
// offsets make copy_file_range advance both file positions, so the read and write loop can take
// over at the point reached without losing or repeating bytes.
int CopyBytes(int in, int out) {
    for (;;) {
        ssize_t n = copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0);
        if (n == 0) return 0;
        if (n > 0) continue;
        if (errno == EINTR) continue;
        // These errors mean that the kernel cannot copy between these two files; others, such as a
        // full disk, are real failures.
        if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP) return -1;
        break;
    }
    std::unique_ptr<char[]> buf(new char[1 << 16]);
    for (;;) {
        ssize_t n = read(in, buf.get(), 1 << 16);
        if (n == 0) return 0;
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        // write may take less than asked: of 65536 bytes with 40000 taken, the next round writes
        // the remaining 25536 from offset 40000.
        for (ssize_t done = 0; done < n;) {
            ssize_t w = write(out, buf.get() + done, static_cast<size_t>(n - done));
            if (w < 0) {
                if (errno == EINTR) continue;
                return -1;
            }
            done += w;
        }
    }
}

}  // namespace

// ---- facts ----

int OsFileInfoGet(const std::string& path, bool follow, OsFileInfo* info) {
    return InfoFrom(AT_FDCWD, path.c_str(), follow ? 0 : AT_SYMLINK_NOFOLLOW, info);
}

int OsFileInfoOf(int fd, OsFileInfo* info) {
    return InfoFrom(fd, "", AT_EMPTY_PATH, info);
}

int OsAccess(const std::string& path, bool write) {
    return access(path.c_str(), write ? R_OK | W_OK : R_OK) == 0 ? 1 : 0;
}

bool OsIsDir(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool OsIsFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool OsExists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

bool OsSameFile(const std::string& a, const std::string& b) {
    // Equal texts count as the same file even when nothing exists under that name.
    if (a == b) return true;
    struct stat sa, sb;
    return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

unsigned OsUmask() {
    // The umask can only be read by setting it. It belongs to the whole process, so a file another
    // thread makes between the two calls gets 022.
    mode_t m = umask(022);
    umask(m);
    return m;
}

// ---- open, read, write ----

int OsFileOpenRead(const std::string& path) {
    return open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

namespace {

// Opens path for writing with the extra flags, refusing a link as the last name and anything but
// a regular file. Non-blocking while it looks, so that a pipe put in the file's place cannot hold
// the open. The descriptor, or -1.
int OpenRegularForWrite(const std::string& path, int flags, unsigned mode) {
    OsFd fd(
        open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | flags, mode));
    if (fd.fd < 0) return -1;
    struct stat st;
    if (fstat(fd.fd, &st) != 0) return -1;
    if (!S_ISREG(st.st_mode)) {
        errno = EINVAL;
        return -1;
    }
    // The flag was wanted for the open only; later writes should block as usual.
    int now = fcntl(fd.fd, F_GETFL);
    if (now >= 0) fcntl(fd.fd, F_SETFL, now & ~O_NONBLOCK);
    return fd.release();
}

}  // namespace

int OsFileOpenEmptied(const std::string& path, unsigned mode) {
    // The type is looked at before anything is emptied.
    OsFd fd(OpenRegularForWrite(path, 0, mode));
    // When emptying fails, OsFd closes the descriptor on return.
    if (fd.fd < 0 || ftruncate(fd.fd, 0) != 0) return -1;
    return fd.release();
}

int OsFileOpenAppend(const std::string& path, unsigned mode) {
    return OpenRegularForWrite(path, O_APPEND, mode);
}

int OsFileOpenLocked(const std::string& path, bool create, bool* locked) {
    *locked = false;
    int fd = create ? open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666)
                    : open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return -1;
    // Zeroed start and length cover the whole file, however far it grows. l_pid must also be 0 for
    // locks of an open file description.
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    if (fcntl(fd, F_OFD_SETLK, &fl) == 0) {
        *locked = true;
        return fd;
    }
    if (errno == EAGAIN || errno == EACCES) {
        close(fd);
        // Set after close, which may change errno.
        errno = EWOULDBLOCK;
        return -1;
    }
    return fd;  // a file system without these locks: the file is used unlocked
}

int OsFileClose(int fd) {
    return close(fd);
}

// A count below len means that the file ended. An error gives -1 even when earlier rounds have
// already put bytes into buf.
long long OsReadFull(int fd, void* buf, size_t len) {
    auto* p = static_cast<unsigned char*>(buf);
    size_t got = 0;
    while (got < len) {
        ssize_t n = read(fd, p + got, len - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    return static_cast<long long>(got);
}

int OsWriteFull(int fd, const void* data, size_t len) {
    const auto* p = static_cast<const unsigned char*>(data);
    while (len > 0) {
        ssize_t n = write(fd, p, len);
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        // A write that takes nothing would otherwise repeat without end.
        if (n == 0) {
            errno = EIO;
            return -1;
        }
        p += n;
        len -= static_cast<size_t>(n);
    }
    return 0;
}

void OsStartWriteback(int fd, long long offset, long long len) {
#ifdef SYNC_FILE_RANGE_WRITE
    // This is only a hint, so its failure must not disturb the errno a caller may still want to
    // report.
    int e = errno;
    if (sync_file_range(fd, offset, len, SYNC_FILE_RANGE_WRITE) != 0) errno = e;
#else
    (void)fd, (void)offset, (void)len;
#endif
}

int OsFileReadAll(const std::string& path, std::string* out) {
    out->clear();
    OsFd f(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (f.fd < 0) return -1;
    struct stat st;
    if (fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    // The size known: read straight into the text, not through a buffer copied again.
    size_t have = 0;
    out->resize(static_cast<size_t>(st.st_size));
    while (have < out->size()) {
        ssize_t n = read(f.fd, out->data() + have, out->size() - have);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            out->clear();
            return -1;
        }
        if (n == 0) break;
        have += static_cast<size_t>(n);
    }
    out->resize(have);
    // Fewer bytes than the stated size means that the end was already seen. Otherwise reading goes
    // on, because the file may have grown since fstat, and files under /proc state size 0 although
    // they have content.
    if (have < static_cast<size_t>(st.st_size)) return 0;
    char buf[65536];
    for (;;) {
        ssize_t n = read(f.fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            out->clear();
            return -1;
        }
        if (n == 0) return 0;
        out->append(buf, static_cast<size_t>(n));
    }
}

int OsReadTextLines(const std::string& path, std::vector<std::string>* lines) {
    std::string data;
    if (OsFileReadAll(path, &data) != 0) return -1;
    // Cleared only after a successful read, so a failure leaves the caller's lines as they were.
    lines->clear();
    size_t start = 0;
    // A line end closes a line and does not open another: "a\r\nb\n" gives "a" and "b", "\n\n"
    // gives two empty lines, and an empty file gives none.
    while (start < data.size()) {
        size_t end = data.find('\n', start);
        size_t next = end == std::string::npos ? data.size() : end + 1;
        if (end == std::string::npos) end = data.size();
        size_t len = end - start;
        // One CR at most is removed, and also from a last line without LF.
        if (len > 0 && data[start + len - 1] == '\r') --len;
        lines->emplace_back(data, start, len);
        start = next;
    }
    return 0;
}

// ---- folders ----

int OsDirNames(const std::string& path, bool follow, std::vector<std::string>* names) {
    int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW);
    int fd = open(path.c_str(), flags);
    if (fd < 0) return -1;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(fdopendir(fd), closedir);
    // A failed fdopendir leaves the descriptor with the caller.
    if (!dir) {
        close(fd);
        return -1;
    }
    names->clear();
    // readdir returns null both at the end and on an error; only errno tells them apart, so it
    // must be 0 beforehand. After an error names holds what was read so far.
    errno = 0;
    while (dirent* e = readdir(dir.get())) {
        std::string_view name = e->d_name;
        if (name != "." && name != "..") names->emplace_back(name);
    }
    return errno == 0 ? 0 : -1;
}

int OsMakeDir(const std::string& path, unsigned mode) {
    return mkdir(path.c_str(), static_cast<mode_t>(mode));
}

int OsMakeDirs(const std::string& path, unsigned mode) {
    if (path.empty()) return -1;
    if (OsIsDir(path)) return 0;
    std::string parent = OsDirName(path);
    // Parents are made first: for "/a/b/c" with only "/a" present, the recursion makes "/a/b" and
    // this call "/a/b/c". A path that is its own parent, "/" or ".", ends the recursion.
    if (parent != path && !OsIsDir(parent) && OsMakeDirs(parent, mode) != 0) return -1;
    if (OsMakeDir(path, mode) == 0) return 0;
    if (errno == EEXIST && OsIsDir(path)) return 0;  // made meanwhile
    return -1;
}

int OsRemoveDir(const std::string& path) {
    return rmdir(path.c_str());
}

// ---- files ----

int OsRemoveFile(const std::string& path) {
    return unlink(path.c_str());
}

int OsChmod(const std::string& path, unsigned mode) {
    return chmod(path.c_str(), static_cast<mode_t>(mode));
}

int OsTouch(const std::string& path) {
    // Without O_CREAT a missing file is an error. O_NONBLOCK keeps a pipe without a reader from
    // holding the open, and O_NOCTTY keeps a terminal from becoming the controlling one.
    OsFd f(open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (f.fd < 0) return -1;
    return futimens(f.fd, nullptr);
}

namespace {

// A new file's copy as an unnamed file in dst's folder (O_TMPFILE), given the name dst only once
// whole; linkat refuses an existing name (EEXIST) as RENAME_NOREPLACE does. One directory entry
// made instead of a temporary name and its rename. 0, -1 (errno set), or 1 when the folder's file
// system (or a missing /proc) leaves it to the named temporary file; in is back at its start then.
int NewFileCopy(int in, const struct stat& st, const std::string& dst) {
    OsFd out(open(OsDirName(dst).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    // Nothing has been read from in yet, so the caller can start over without a rewind.
    if (out.fd < 0) return 1;
    const std::array times{st.st_atim, st.st_mtim};
    // The times are set after the bytes because writing would change the modification time again.
    // On failure the file has no name, so closing it is enough to remove it.
    if (CopyBytes(in, out.fd) != 0 || fchmod(out.fd, st.st_mode & 07777) != 0 ||
        futimens(out.fd, times.data()) != 0)
        return -1;
    const std::string self = "/proc/self/fd/" + std::to_string(out.fd);
    // The /proc entry is a link to the open file; without AT_SYMLINK_FOLLOW linkat would try to
    // link that entry itself.
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, dst.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return close(out.release()) == 0 ? 0 : -1;
    if (errno == EEXIST) return -1;
    // The copy moved in to its end, so it is rewound before the caller copies again.
    return lseek(in, 0, SEEK_SET) == 0 ? 1 : -1;
}

}  // namespace

int OsFileCopy(const std::string& src, const std::string& dst, bool replace) {
    OsFd in(open(src.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.fd < 0) return -1;
    struct stat st;
    if (fstat(in.fd, &st) != 0) return -1;
    if (!S_ISREG(st.st_mode)) {
        // A folder gets its own errno, so that a caller can tell it from a pipe or device.
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return -1;
    }
    // A new target is given its name without replacing one: a name that exists by then fails
    // with EEXIST, so it is not looked up first.
    if (!replace) {
        int rc = NewFileCopy(in.fd, st, dst);
        // 0 and -1 are final; only 1 goes on to the named temporary file.
        if (rc <= 0) return rc;
    }
    std::string tempPath;
    OsFd out(OsTempBeside(dst, &tempPath));
    if (out.fd < 0) return -1;
    // Access time first, then modification time, as futimens expects.
    struct timespec times[2] = {st.st_atim, st.st_mtim};
    // Only a replaced target has old bytes to lose on a crash; a new one needs no flush.
    if (CopyBytes(in.fd, out.fd) != 0 || (replace && fsync(out.fd) != 0) ||
        fchmod(out.fd, st.st_mode & 07777) != 0 || futimens(out.fd, times) != 0 ||
        close(out.release()) != 0 || RenameInto(tempPath, dst, replace) != 0)
        return Abandon(tempPath);
    return 0;
}

int OsLinkCopy(const std::string& src, const std::string& dst, bool replace) {
    std::string target(4096, '\0');
    ssize_t n = readlink(src.c_str(), target.data(), target.size());
    if (n < 0) return -1;
    // readlink cuts a long text without an error, so a full buffer may be incomplete: 4095 bytes
    // are accepted, 4096 refused.
    if (static_cast<size_t>(n) >= target.size()) {
        errno = ENAMETOOLONG;
        return -1;
    }
    target.resize(static_cast<size_t>(n));
    // symlink refuses an existing name by itself with EEXIST.
    if (!replace) return symlink(target.c_str(), dst.c_str());
    std::string tempPath;
    int fd = OsTempBeside(dst, &tempPath);
    if (fd < 0) return -1;
    close(fd);
    // The temporary file only served to find a free name; it must go because symlink does not
    // replace. Should the name be taken in between, symlink fails and overwrites nothing.
    unlink(tempPath.c_str());
    if (symlink(target.c_str(), tempPath.c_str()) != 0) return -1;
    if (rename(tempPath.c_str(), dst.c_str()) != 0) return Abandon(tempPath);
    return 0;
}

bool OsWriteInPlaceWanted(const std::string& target) {
    struct stat st;
    if (stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || access(target.c_str(), W_OK) != 0)
        return false;
    // A rename would give target a new inode and leave its other hard links with the old content.
    // In a folder without write permission neither a temporary file nor a rename is possible.
    return st.st_nlink > 1 || access(OsDirName(target).c_str(), W_OK) != 0;
}

int OsWriteInPlace(int src, const std::string& target) {
    OsFd out(open(target.c_str(), O_WRONLY | O_CLOEXEC));
    // src is rewound before target is emptied, so a failed seek costs nothing; a failure after
    // ftruncate leaves target incomplete. src must not be the target file itself, or its bytes
    // would be gone before the copy. Mode, owner and hard links of target stay.
    if (out.fd < 0 || lseek(src, 0, SEEK_SET) != 0 || ftruncate(out.fd, 0) != 0 ||
        CopyBytes(src, out.fd) != 0 || fsync(out.fd) != 0 || close(out.release()) != 0)
        return -1;
    return 0;
}

int OsCopyAside(const std::string& src, const std::string& folder, std::string* copyPath) {
    OsFd in(open(src.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.fd < 0) return -1;
    std::string tempPath;
    // For src "/d/a.txt" and folder "/tmp" the name is built from "/tmp/vek-save-a.txt".
    OsFd out(OsTempBeside(folder + "/vek-save-" + OsBaseName(src), &tempPath));
    if (out.fd < 0) return -1;
    if (CopyBytes(in.fd, out.fd) != 0 || fsync(out.fd) != 0 || close(out.release()) != 0)
        return Abandon(tempPath);
    *copyPath = tempPath;
    return 0;
}

std::string OsSystemTempFolder() {
    const char* dir = std::getenv("TMPDIR");
    // A relative TMPDIR is ignored, since its meaning would change with the working folder.
    return dir && *dir == '/' && OsIsDir(dir) ? std::string(dir) : std::string("/tmp");
}

int OsHardLink(const std::string& existing, const std::string& linkPath) {
    return link(existing.c_str(), linkPath.c_str());
}

int OsRenameNoReplace(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
    // A file system without RENAME_NOREPLACE (folders cannot take the link() route): look first.
    struct stat st;
    // lstat rather than stat, so that a dangling link also counts as a taken name.
    if (lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return -1;
    }
    return rename(from.c_str(), to.c_str());
}

int OsRenameExchange(const std::string& a, const std::string& b) {
    return renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE);
}

// ---- path texts ----

namespace {
// OsResolvePath, following a link whose target is missing to that target (depth bounds a loop of
// such links).
std::string ResolveFrom(const std::string& path, int depth) {
    // realpath allocates the result, hence free as the deleter. It succeeds only when the whole
    // path exists; the rest of the function deals with a missing part.
    std::unique_ptr<char, void (*)(void*)> real(realpath(path.c_str(), nullptr), free);
    if (real) return real.get();
    // Other errors, such as a denied folder or a loop of links, give no usable path.
    if (errno != ENOENT) return "";
    struct stat st;
    if (depth < 40 && lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        std::vector<char> buf(static_cast<size_t>(PATH_MAX) + 1);
        ssize_t n = readlink(path.c_str(), buf.data(), buf.size() - 1);
        if (n > 0) {
            std::string to(buf.data(), static_cast<size_t>(n));
            // A relative link text counts from the link's own folder: "/a/l" holding "f" leads to
            // "/a/f".
            if (to[0] != '/') to = DirOf(path) + "/" + to;
            return ResolveFrom(to, depth + 1);
        }
    }
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    std::string dir = DirOf(trimmed);
    // "/" and "." are their own parents; stopping here ends the recursion.
    if (dir == trimmed) return "";
    // Resolves the parent first and then adds the last name. The path gets shorter each time, so
    // depth need not rise; it counts followed links only.
    std::string parent = ResolveFrom(dir, depth);
    if (parent.empty()) return "";
    size_t slash = trimmed.rfind('/');
    std::string name = slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
    if (name == "." || name.empty()) return parent;
    // With "/a" present and "x" missing, "/a/x/.." has the parent "/a/x" and gives "/a".
    if (name == "..") return DirOf(parent);
    // The root already ends in a slash, so a second one is avoided.
    return parent == "/" ? "/" + name : parent + "/" + name;
}
}  // namespace

std::string OsResolvePath(const std::string& path) {
    return ResolveFrom(path, 0);
}

// Trailing slashes do not count: "/a/b/" gives "/a". "/a" and "/" both give "/", and an empty path
// gives ".".
std::string OsDirName(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return ".";
    if (slash == 0) return "/";
    return std::string(path.substr(0, slash));
}

// "/a/b/" gives "b"; "/" has no last name and gives an empty string.
std::string OsBaseName(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Adds a slash only where dir lacks one: "/" and "x" give "/x". An empty dir leaves name as it is.
// An absolute name gets no special treatment: "/a" and "/b" give "/a//b".
std::string OsPathJoin(std::string_view dir, std::string_view name) {
    if (dir.empty()) return std::string(name);
    std::string out(dir);
    if (out.back() != '/') out += '/';
    out += name;
    return out;
}
