// A descriptor closed on every path out of a function.
#pragma once

#include <unistd.h>

struct OsFd {
    int fd = -1;
    OsFd() = default;
    explicit OsFd(int f) : fd(f) {}
    ~OsFd() {
        if (fd >= 0) close(fd);
    }
    OsFd(const OsFd&) = delete;
    OsFd& operator=(const OsFd&) = delete;
    int release() {
        int f = fd;
        fd = -1;
        return f;
    }
};
