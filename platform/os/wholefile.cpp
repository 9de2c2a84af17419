/*
 * Fills a temporary file beside path and renames it into place; err keeps the first failure, which
 * skips the later steps except closing and removal.
 */
#include "platform/os/wholefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/os/os.h"

namespace {

int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // One write may take only part of the bytes; the loop goes on with the rest.
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return 0;
}

}  // namespace

int OsWriteFileWhole(const std::string& path, std::string_view bytes) {
    // A new file gets the usual mode under the umask; an existing one keeps its own.
    mode_t mode = 0;
    struct stat st;
    if (stat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return EISDIR;
        mode = st.st_mode & 07777;
    } else {
        // umask() tells the old mask only by setting a new one, so it is put back at once; 022
        // gives 0644.
        mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    std::string tmp = OsPathJoin(OsDirName(path), "." + OsBaseName(path) + ".XXXXXX");
    int fd = mkstemp(tmp.data());
    if (fd < 0) return errno;
    int err = WriteAll(fd, bytes);
    if (err == 0 && fchmod(fd, mode) != 0) err = errno;
    // Flushed before the rename, so that a crash cannot leave path naming unwritten data.
    if (err == 0 && fsync(fd) != 0) err = errno;
    if (close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && rename(tmp.c_str(), path.c_str()) != 0) err = errno;
    if (err != 0) unlink(tmp.c_str());
    return err;
}
