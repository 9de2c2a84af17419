/*
 * Does the steps that can fail on a temporary file beside the target, so that the final rename is
 * the only change to path itself.
 */
#include "platform/os/filereplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/os/os.h"

namespace {

mode_t NewFileMode() {
    // The umask can only be read by setting it, so it is put back at once.
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

int OsFileReplace(const std::string& path, std::string_view bytes) {
    std::string name = ".";
    name.append(OsBaseName(path)).append(".XXXXXX");
    std::string tmp = OsPathJoin(OsDirName(path), name);
    int fd = mkstemp(tmp.data());
    if (fd < 0) return -1;
    struct stat st;
    // mkstemp creates the file with mode 0600, so the wanted mode has to be set explicitly.
    mode_t mode = stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : NewFileMode();
    bool ok = WriteAll(fd, bytes) && fchmod(fd, mode) == 0 && fsync(fd) == 0;
    // close stands first in the test so that it also runs after a failed step.
    ok = close(fd) == 0 && ok;
    if (ok && rename(tmp.c_str(), path.c_str()) == 0) return 0;
    unlink(tmp.c_str());
    return -2;
}
