#include "platform/os/textfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/os/os.h"

namespace {

struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) close(fd);
    }
};

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

int OsReadTextLines(const std::string& path, std::vector<std::string>* lines) {
    Fd f;
    f.fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (f.fd < 0) return -1;
    struct stat st;
    if (fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    std::string data;
    char buf[65536];
    for (;;) {
        ssize_t n = read(f.fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (n == 0) break;
        data.append(buf, static_cast<size_t>(n));
    }
    lines->clear();
    size_t start = 0;
    while (start < data.size()) {
        size_t end = data.find('\n', start);
        size_t next = end == std::string::npos ? data.size() : end + 1;
        if (end == std::string::npos) end = data.size();
        size_t len = end - start;
        if (len > 0 && data[start + len - 1] == '\r') --len;
        lines->emplace_back(data, start, len);
        start = next;
    }
    return 0;
}

int OsFileReplace(const std::string& path, std::string_view bytes) {
    std::string name = ".";
    name += OsBaseName(path);
    name += ".XXXXXX";
    std::string tmpl = OsPathJoin(OsDirName(path), name);
    Fd f;
    f.fd = mkostemp(tmpl.data(), O_CLOEXEC);
    if (f.fd < 0) return -1;
    struct stat st;
    mode_t mode;
    if (stat(path.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    bool ok = fchmod(f.fd, mode) == 0 && WriteAll(f.fd, bytes) && fsync(f.fd) == 0;
    ok = close(f.fd) == 0 && ok;
    f.fd = -1;
    if (!ok || rename(tmpl.c_str(), path.c_str()) != 0) {
        unlink(tmpl.c_str());
        return -1;
    }
    return 0;
}
