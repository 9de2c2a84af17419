/*
 * Byte-level helpers for rewriting a file, working on raw descriptors and POSIX calls. Whole
 * writes and tail reads loop over interrupted calls, so callers see only success or a real error.
 * The helpers that hint, copy ownership or clean up after a failure put errno back, so the caller
 * still sees the error it had before.
 */
#include "platform/os/filewrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

int OsWriteFull(int fd, const void* data, size_t len) {
    const auto* p = static_cast<const unsigned char*>(data);
    while (len > 0) {
        ssize_t n = ::write(fd, p, len);
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (n == 0) {
            errno = EIO;
            return -1;
        }
        // A short write moves the pointer on: if 10 bytes are asked and 4 taken, the next turn
        // writes the remaining 6 from p + 4.
        p += n;
        len -= static_cast<size_t>(n);
    }
    return 0;
}

void OsStartWriteback(int fd, long long offset, long long len) {
#ifdef SYNC_FILE_RANGE_WRITE
    int e = errno;
    if (::sync_file_range(fd, offset, len, SYNC_FILE_RANGE_WRITE) != 0) errno = e;
#else
    (void)fd, (void)offset, (void)len;
#endif
}

int OsReadTail(const std::string& path, unsigned char* out, int want) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    int got = -1;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        // A 10-byte file with want 4 is read from offset 6; a 3-byte file is read from 0 and gives
        // 3.
        off_t from = st.st_size > want ? st.st_size - want : 0;
        size_t n = static_cast<size_t>(st.st_size - from);
        ssize_t r;
        do {
            r = ::pread(fd, out, n, from);
        } while (r < 0 && errno == EINTR);
        got = r < 0 ? -1 : static_cast<int>(r);
    }
    // close() may set errno itself, so the value from the read is carried across it.
    int e = errno;
    ::close(fd);
    errno = e;
    return got;
}

int OsHardLink(const std::string& existing, const std::string& linkPath) {
    return ::link(existing.c_str(), linkPath.c_str());
}

void OsOwnerCopy(int fd, const std::string& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0) return;
    struct stat own {};
    if (::fstat(fd, &own) != 0 || (own.st_uid == st.st_uid && own.st_gid == st.st_gid)) return;
    int e = errno;
    if (::fchown(fd, st.st_uid, st.st_gid) != 0) {
        // Not allowed to give the file away: keep at least the group where that is allowed.
        if (::fchown(fd, static_cast<uid_t>(-1), st.st_gid) != 0) {}
    }
    errno = e;
}

void OsTempAbandon(int fd, const std::string& tempPath) {
    int e = errno;
    if (fd >= 0) ::close(fd);
    ::unlink(tempPath.c_str());
    errno = e;
}
