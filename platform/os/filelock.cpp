#include "platform/os/filelock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/os/fd.h"

namespace {

// Opens path with flags, waits for the exclusive lock and makes sure the name still leads to the
// locked file: an instance that removed the file while this one waited leaves a stale one, so
// the open is tried again on whatever the name holds now.
int OpenLocked(const std::string& path, int flags) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        OsFd fd(open(path.c_str(), flags | O_CLOEXEC | O_NOFOLLOW, 0600));
        if (fd.fd < 0) return -1;
        int rc;
        do rc = flock(fd.fd, LOCK_EX);
        while (rc != 0 && errno == EINTR);
        if (rc != 0) return -1;
        struct stat held, named;
        if (fstat(fd.fd, &held) != 0) return -1;
        if (!S_ISREG(held.st_mode)) {
            errno = EINVAL;
            return -1;
        }
        if (lstat(path.c_str(), &named) != 0) {
            if (errno != ENOENT || (flags & O_CREAT) == 0) return -1;
        } else if (named.st_dev == held.st_dev && named.st_ino == held.st_ino) {
            return fd.release();
        }
    }
    errno = EAGAIN;
    return -1;
}

}  // namespace

int OsFileOpenAppendLocked(const std::string& path) {
    return OpenLocked(path, O_WRONLY | O_APPEND | O_CREAT);
}

int OsFileOpenReadLocked(const std::string& path) {
    return OpenLocked(path, O_RDONLY);
}
