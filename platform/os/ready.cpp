#include "platform/os/ready.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "platform/os/fd.h"
#include "platform/os/process.h"

int OsProcessStartReporting(const std::vector<std::string>& argv, int* readyFd) {
    *readyFd = -1;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return -1;
    OsFd readEnd(ends[0]);
    OsFd writeEnd(ends[1]);
    // Above the descriptors the child is given, so that moving it to 3 always takes effect.
    OsFd high(fcntl(writeEnd.fd, F_DUPFD_CLOEXEC, 10));
    if (high.fd < 0) return -1;
    int pid = OsProcessStartKeeping(argv, high.fd, std::string(kReadyFdVar) + "=3");
    if (pid < 0) return -1;
    *readyFd = readEnd.release();
    return pid;
}

int OsReadyWait(int readyFd, int waitMs) {
    pollfd p{readyFd, POLLIN, 0};
    int rc;
    do {
        rc = poll(&p, 1, waitMs);
    } while (rc < 0 && errno == EINTR);
    if (rc == 0) return 2;
    char byte = 0;
    ssize_t n = -1;
    if (rc > 0) {
        do {
            n = read(readyFd, &byte, 1);
        } while (n < 0 && errno == EINTR);
    }
    close(readyFd);
    return n == 1 ? 0 : 1;
}

void OsReadyClose(int readyFd) {
    if (readyFd >= 0) close(readyFd);
}

void OsReadyReport() {
    const char* value = getenv(kReadyFdVar);
    if (!value) return;
    int fd = -1;
    const char* end = value + std::strlen(value);
    auto [ptr, ec] = std::from_chars(value, end, fd);
    unsetenv(kReadyFdVar);
    if (ec != std::errc{} || ptr != end || fd < 3) return;
    // Only a pipe: a number set by hand must not make this write into a file it names.
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISFIFO(st.st_mode)) return;
    // A starter that stopped waiting has closed its end: that must not end this program.
    struct sigaction ignore {
    }, old{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &old);
    const char byte = 'R';
    ssize_t n;
    do {
        n = write(fd, &byte, 1);
    } while (n < 0 && errno == EINTR);
    sigaction(SIGPIPE, &old, nullptr);
    close(fd);
}
