/*
 * Wraps POSIX file calls for facts, copies, listings and path resolution. Replacing work follows
 * one path: OsTempBeside makes a hidden temporary name in the target's folder, the content is put
 * there, and a rename moves it over the target in one step. Because both names share a folder, the
 * rename normally stays inside one file system. Failures after that point go through Abandon,
 * which removes the temporary name and keeps the errno that caused the failure.
 */
#include "platform/os/fs.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>

#include "platform/os/fd.h"


namespace {


int TypeOf(mode_t m) {
    if (S_ISREG(m)) return OS_TYPE_FILE;
    if (S_ISDIR(m)) return OS_TYPE_DIR;
    if (S_ISLNK(m)) return OS_TYPE_LINK;
    return OS_TYPE_OTHER;
}

// Works on the text alone: "a" gives ".", "/a" gives "/", "/x/a" gives "/x". A trailing slash is
// not trimmed, so OsResolvePath strips it first.
std::string DirOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Puts tempPath in place of target; without replace an existing target is kept (EEXIST).
int RenameInto(const std::string& tempPath, const std::string& target, bool replace) {
    if (replace) return rename(tempPath.c_str(), target.c_str());
    if (renameat2(AT_FDCWD, tempPath.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    // Only these two errors mean that the flag is not supported; others, EEXIST among them, are
    // the real answer and go to the caller.
    if (errno != EINVAL && errno != ENOSYS) return -1;
    // A file system without RENAME_NOREPLACE: link() refuses an existing name just the same.
    if (link(tempPath.c_str(), target.c_str()) != 0) return -1;
    // After link() both names lead to the same file, so dropping the temporary one completes the
    // move.
    unlink(tempPath.c_str());
    return 0;
}

// Removes a temporary file after a failure, keeping the failure's errno; -1.
int Abandon(const std::string& tempPath) {
    int e = errno;
    unlink(tempPath.c_str());
    errno = e;
    return -1;
}

int CopyBytes(int in, int out) {
    for (;;) {
        // Null offsets make the kernel advance both descriptors' own positions. If a later call
        // fails with one of the errors below, the read/write loop therefore goes on where this one
        // stopped instead of starting over.
        ssize_t n = copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0);
        if (n == 0) return 0;
        if (n > 0) continue;
        if (errno == EINTR) continue;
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
        // write() may take only part of the buffer; done counts what has gone out, so the rest is
        // sent before the next read overwrites buf.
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

int OsFileInfoGet(const std::string& path, bool follow, OsFileInfo* info) {
    struct statx sx;
    int flags = follow ? 0 : AT_SYMLINK_NOFOLLOW;
    if (statx(AT_FDCWD, path.c_str(), flags, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) return -1;
    info->type = TypeOf(sx.stx_mode);
    info->size = sx.stx_size;
    info->mode = sx.stx_mode & 07777;
    info->accessed = sx.stx_atime.tv_sec;
    info->modified = sx.stx_mtime.tv_sec;
    // The kernel sets the STATX_BTIME bit in stx_mask only when it filled in a birth time; without
    // the test the field could not be relied on.
    info->created = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime.tv_sec : sx.stx_mtime.tv_sec;
    // Major goes in the upper 32 bits, minor in the lower: 8 and 1 give 0x800000001. Device and
    // inode together identify a file.
    info->device = (static_cast<uint64_t>(sx.stx_dev_major) << 32) | sx.stx_dev_minor;
    info->inode = sx.stx_ino;
    return 0;
}

int OsAccess(const std::string& path, bool write) {
    return access(path.c_str(), write ? R_OK | W_OK : R_OK) == 0 ? 1 : 0;
}

unsigned OsUmask() {
    // umask() can be read only by setting it, so the old value is put back at once. The mask
    // belongs to the whole process, not to one thread.
    mode_t m = umask(022);
    umask(m);
    return m;
}

// "/etc/a.txt" gives "/etc/.a.txt.vektmp.XXXXXX", with the X's filled in by mkostemp. The longest
// name is 1 + 200 + 14 = 215 bytes. tempPath is set only on success, and the caller then owns both
// the descriptor and the file.
int OsTempBeside(const std::string& target, std::string* tempPath) {
    size_t slash = target.rfind('/');
    std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string dir = DirOf(target);
    // The temporary name must fit in one name (255 bytes) however long the target's is.
    std::string tmpl = (dir == "/" ? "" : dir) + "/." + name.substr(0, 200) + ".vektmp.XXXXXX";
    int fd = mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    *tempPath = tmpl;
    return fd;
}

int OsTempCommit(int fd, const std::string& tempPath, const std::string& target) {
    OsFd f(fd);
    struct stat st;
    // An existing target passes its permission bits on; for a new one, a umask of 022 gives 0666 &
    // ~022 = 0644. mkostemp made the file 0600, so the mode has to be set explicitly.
    mode_t mode = stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : (0666 & ~OsUmask());
    // The order matters: the bytes are flushed before the rename, so that after a crash the
    // target's name does not lead to content that was never stored. close() is checked too, since
    // some file systems report write errors only there.
    if (fsync(f.fd) != 0 || fchmod(f.fd, mode) != 0 || close(f.release()) != 0 ||
        rename(tempPath.c_str(), target.c_str()) != 0)
        return Abandon(tempPath);
    return 0;
}

int OsFileCopy(const std::string& src, const std::string& dst, bool replace) {
    OsFd in(open(src.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.fd < 0) return -1;
    struct stat st;
    if (fstat(in.fd, &st) != 0) return -1;
    if (!S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return -1;
    }
    if (!replace) {
        struct stat dst_st;
        // This early test spares a useless copy; RenameInto tests again for a dst that appears
        // meanwhile. lstat() makes a dangling link count as existing.
        if (lstat(dst.c_str(), &dst_st) == 0) {
            errno = EEXIST;
            return -1;
        }
    }
    std::string tempPath;
    OsFd out(OsTempBeside(dst, &tempPath));
    if (out.fd < 0) return -1;
    // Taken from the fstat() before the copy, as reading can change the source's access time. They
    // are applied after the last write, which would otherwise set the modification time to now.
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
    // readlink() cuts a long target without an error and adds no terminator, so a completely
    // filled buffer may be a truncated one and is refused.
    if (static_cast<size_t>(n) >= target.size()) {
        errno = ENAMETOOLONG;
        return -1;
    }
    target.resize(static_cast<size_t>(n));
    if (!replace) return symlink(target.c_str(), dst.c_str());
    std::string tempPath;
    int fd = OsTempBeside(dst, &tempPath);
    if (fd < 0) return -1;
    // The temporary file served only to find an unused name. symlink() refuses an existing name,
    // so the file has to go first.
    close(fd);
    unlink(tempPath.c_str());
    if (symlink(target.c_str(), tempPath.c_str()) != 0) return -1;
    if (rename(tempPath.c_str(), dst.c_str()) != 0) return Abandon(tempPath);
    return 0;
}

int OsDirNames(const std::string& path, bool follow, std::vector<std::string>* names) {
    int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW);
    int fd = open(path.c_str(), flags);
    if (fd < 0) return -1;
    // On success the DIR owns fd and closedir() closes it; when fdopendir() fails, fd is still
    // ours and is closed below.
    std::unique_ptr<DIR, int (*)(DIR*)> dir(fdopendir(fd), closedir);
    if (!dir) {
        close(fd);
        return -1;
    }
    names->clear();
    // readdir() returns null both at the end and on an error; only errno, cleared beforehand,
    // tells them apart.
    errno = 0;
    while (dirent* e = readdir(dir.get())) {
        std::string_view name = e->d_name;
        if (name != "." && name != "..") names->emplace_back(name);
    }
    return errno == 0 ? 0 : -1;
}

int OsMakeOneDir(const std::string& path) { return mkdir(path.c_str(), 0777); }
int OsRemoveDir(const std::string& path) { return rmdir(path.c_str()); }
int OsRemoveFile(const std::string& path) { return unlink(path.c_str()); }
int OsChmod(const std::string& path, unsigned mode) {
    return chmod(path.c_str(), static_cast<mode_t>(mode));
}

int OsTouch(const std::string& path) {
    // Without O_CREAT a missing file fails instead of being made. O_NONBLOCK keeps the open from
    // waiting on a FIFO that has no reader.
    OsFd f(open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (f.fd < 0) return -1;
    return futimens(f.fd, nullptr);
}

// When the path is missing, resolves its folder by recursion and appends the last name. With only
// "/a" present, "/a/x/y" goes up to "/a", then becomes "/a/x" and "/a/x/y". Errors other than
// ENOENT give "".
std::string OsResolvePath(const std::string& path) {
    std::unique_ptr<char, void (*)(void*)> real(realpath(path.c_str(), nullptr), free);
    if (real) return real.get();
    if (errno != ENOENT) return "";
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    std::string dir = DirOf(trimmed);
    // "/" and "." are their own folder; stopping here ends the recursion.
    if (dir == trimmed) return "";
    std::string parent = OsResolvePath(dir);
    if (parent.empty()) return "";
    size_t slash = trimmed.rfind('/');
    std::string name = slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
    if (name == "." || name.empty()) return parent;
    // The parent is already resolved, so ".." can be taken off as text: "/a/no/.." has parent
    // "/a/no" and gives "/a".
    if (name == "..") return DirOf(parent);
    return parent == "/" ? "/" + name : parent + "/" + name;
}
