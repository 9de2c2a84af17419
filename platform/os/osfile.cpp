/*
 * Reads, rewrites and deletes whole files. A rewrite goes to a temporary file from OsTempBeside,
 * is filled by OsWriteFull and put in place by OsTempCommit, so the old content stays under its
 * name until the rename.
 */
#include "platform/os/osfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/os/fd.h"
#include "platform/os/fs.h"
#include "platform/os/filewrite.h"
#include "platform/os/os.h"



int OsFileReadAll(const std::string& path, std::string* out) {
    out->clear();
    OsFd f(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (f.fd < 0) return -1;
    struct stat st;
    // Checks the opened descriptor, so the file tested is the one read.
    if (fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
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

int OsWriteFileWhole(const std::string& path, std::string_view bytes) {
    struct stat st;
    // The final rename would put a plain file in place of a device or FIFO. A missing path passes
    // and is created.
    if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return EISDIR;
    std::string tmp;
    int fd = OsTempBeside(path, &tmp);
    if (fd < 0) return errno ? errno : EIO;
    if (OsWriteFull(fd, bytes.data(), bytes.size()) != 0) {
        // Saved first, because close() and unlink() may change errno.
        int err = errno ? errno : EIO;
        close(fd);
        unlink(tmp.c_str());
        return err;
    }
    // OsTempCommit closes fd and removes the temporary file itself on failure, so no cleanup
    // follows.
    if (OsTempCommit(fd, tmp, path) != 0) return errno ? errno : EIO;
    return 0;
}

int OsFileReplace(const std::string& path, std::string_view bytes) {
    return OsWriteFileWhole(path, bytes) == 0 ? 0 : -1;
}

int OsFileDelete(const std::string& path) {
    struct stat st;
    // lstat() looks at the link itself, so a link to a folder can be deleted.
    if (lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return -1;
    return unlink(path.c_str()) == 0 ? 0 : -1;
}
