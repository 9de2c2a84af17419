#include "platform/os/tempfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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

}  // namespace

int OsTempBeside(const std::string& target, std::string* tempPath) {
    size_t slash = target.rfind('/');
    std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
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
    mode_t mode = stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : (0666 & ~OsUmask());
    if (fsync(f.fd) != 0 || fchmod(f.fd, mode) != 0 || close(f.release()) != 0 ||
        rename(tempPath.c_str(), target.c_str()) != 0)
        return Abandon(tempPath);
    return 0;
}

void OsTempAbandon(int fd, const std::string& tempPath) {
    int e = errno;
    if (fd >= 0) close(fd);
    unlink(tempPath.c_str());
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
