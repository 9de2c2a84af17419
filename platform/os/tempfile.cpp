#include "platform/os/tempfile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "platform/os/fd.h"
#include "platform/os/files.h"

namespace {

// Removes a temporary file after a failure, keeping the failure's errno; -1.
int Abandon(const std::string& tempPath) {
    int e = errno;
    unlink(tempPath.c_str());
    errno = e;
    return -1;
}

// The folder of target and the temporary names' common start (".NAME.vektmp.").
void TempParts(const std::string& target, std::string* dir, std::string* prefix) {
    size_t slash = target.rfind('/');
    std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    *dir = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    // The temporary name must fit in one name (255 bytes) however long the target's is.
    *prefix = "." + name.substr(0, 200) + ".vektmp.";
}

// An unnamed file (nothing on disk ever has its name) has no links until it is linked in.
bool IsUnnamed(int fd) {
    struct stat st;
    return fstat(fd, &st) == 0 && st.st_nlink == 0;
}

// Makes a fresh name from the template tempPath ("...XXXXXX") with linkTo(name), which fails
// with EEXIST when the name is taken; the name in *named. 0, or -1.
template <class LinkTo>
int LinkFresh(const std::string& tempPath, std::string* named, const LinkTo& linkTo) {
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string base = tempPath.substr(0, tempPath.size() - 6);
    unsigned long seed = static_cast<unsigned long>(getpid()) * 2654435761UL ^
                         static_cast<unsigned long>(time(nullptr)) ^
                         reinterpret_cast<unsigned long>(named);
    for (int attempt = 0; attempt < 100; attempt++) {
        std::string name = base;
        for (int i = 0; i < 6; i++) {
            seed = seed * 6364136223846793005UL + 1442695040888963407UL;
            name += kChars[(seed >> 33) % (sizeof kChars - 1)];
        }
        if (linkTo(name) == 0) {
            *named = name;
            return 0;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

// Gives the unnamed file fd a fresh name from the template tempPath; the name in *named. 0, or -1.
int LinkIn(int fd, const std::string& tempPath, std::string* named) {
    std::string proc = "/proc/self/fd/" + std::to_string(fd);
    return LinkFresh(tempPath, named, [&](const std::string& name) {
        int rc = linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
        if (rc != 0 && errno == ENOENT)  // no /proc: the flag needs privilege but may be held
            rc = linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH);
        return rc;
    });
}

}  // namespace

int OsTempBeside(const std::string& target, std::string* tempPath, bool unnamed) {
    std::string dir, prefix;
    TempParts(target, &dir, &prefix);
    std::string tmpl = (dir == "/" ? "" : dir) + "/" + prefix + "XXXXXX";
    if (unnamed) {
        int fd = open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (fd >= 0) {
            *tempPath = tmpl;
            return fd;
        }
    }
    int fd = mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    *tempPath = tmpl;
    return fd;
}

int OsTempCommit(int fd, const std::string& tempPath, const std::string& target) {
    OsFd f(fd);
    struct stat st;
    mode_t mode = stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : (0666 & ~OsUmask());
    if (fsync(f.fd) != 0 || fchmod(f.fd, mode) != 0) {
        if (IsUnnamed(f.fd)) return -1;
        return Abandon(tempPath);
    }
    std::string named = tempPath;
    if (IsUnnamed(f.fd) && LinkIn(f.fd, tempPath, &named) != 0) return -1;
    if (close(f.release()) != 0 || rename(named.c_str(), target.c_str()) != 0)
        return Abandon(named);
    return 0;
}

int OsLinkOver(const std::string& existing, const std::string& target) {
    std::string dir, prefix;
    TempParts(target, &dir, &prefix);
    std::string named;
    if (LinkFresh((dir == "/" ? "" : dir) + "/" + prefix + "XXXXXX", &named,
                  [&](const std::string& name) { return link(existing.c_str(), name.c_str()); }) !=
        0)
        return -1;
    if (rename(named.c_str(), target.c_str()) != 0) return Abandon(named);
    return 0;
}

void OsTempAbandon(int fd, const std::string& tempPath) {
    int e = errno;
    bool unnamed = fd >= 0 && IsUnnamed(fd);
    if (fd >= 0) close(fd);
    if (!unnamed) unlink(tempPath.c_str());
    errno = e;
}

void OsTempSweep(const std::string& target, int minAgeSeconds) {
    std::string dir, prefix;
    TempParts(target, &dir, &prefix);
    DIR* d = opendir(dir.c_str());
    if (!d) return;
    int e = errno;
    time_t now = time(nullptr);
    while (struct dirent* ent = readdir(d)) {
        std::string name = ent->d_name;
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        struct stat st;
        // Only a plain file of one's own that nobody has written to for a while: a save running
        // now in another editor keeps its file fresh.
        if (fstatat(dirfd(d), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(st.st_mode) || st.st_uid != geteuid() || now - st.st_mtime < minAgeSeconds)
            continue;
        unlinkat(dirfd(d), name.c_str(), 0);
    }
    closedir(d);
    errno = e;
}

void OsOwnerCopy(int fd, const std::string& target) {
    struct stat st {};
    if (stat(target.c_str(), &st) != 0) return;
    struct stat own {};
    if (fstat(fd, &own) != 0 || (own.st_uid == st.st_uid && own.st_gid == st.st_gid)) return;
    int e = errno;
    if (fchown(fd, st.st_uid, st.st_gid) != 0) {
        // Not allowed to give the file away: keep at least the group where that is allowed.
        if (fchown(fd, static_cast<uid_t>(-1), st.st_gid) != 0) {
        }
    }
    errno = e;
}

std::FILE* OsTempBesideStream(const std::string& target, const char* mode, std::string* tempPath) {
    std::string temp;
    int fd = OsTempBeside(target, &temp);
    if (fd < 0) return nullptr;
    std::FILE* stream = fdopen(fd, mode);
    if (!stream) {
        OsTempAbandon(fd, temp);
        return nullptr;
    }
    *tempPath = temp;
    return stream;
}

int OsTempCommitStream(std::FILE* stream, const std::string& tempPath, const std::string& target) {
    bool flushed = std::fflush(stream) == 0 && !std::ferror(stream);
    int fd = flushed ? dup(fileno(stream)) : -1;
    std::fclose(stream);
    if (fd < 0) return Abandon(tempPath);
    return OsTempCommit(fd, tempPath, target);
}

int OsWriteFileWhole(const std::string& path, std::string_view bytes) {
    struct stat st;
    if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return EISDIR;
    std::string tmp;
    int fd = OsTempBeside(path, &tmp);
    if (fd < 0) return errno ? errno : EIO;
    if (OsWriteFull(fd, bytes.data(), bytes.size()) != 0) {
        int err = errno ? errno : EIO;
        close(fd);
        unlink(tmp.c_str());
        return err;
    }
    if (OsTempCommit(fd, tmp, path) != 0) return errno ? errno : EIO;
    return 0;
}
