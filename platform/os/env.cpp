/*
 * Asks the C library or the kernel anew on each call and keeps no state, so a changed variable or
 * working folder shows at the next call.
 */
#include "platform/os/env.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

std::string OsGetEnv(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

std::string OsProgramPath() {
    std::vector<char> buf(4096);
    ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0) return "";
    // readlink adds no ending zero, so the returned length bounds the text.
    return std::string(buf.data(), static_cast<size_t>(n));
}

std::string OsUserName() {
    struct passwd pw;
    struct passwd* result = nullptr;
    std::vector<char> buf(16384);
    // getpwuid_r returns 0 with a null result when the account has no entry, so both are tested.
    // The strings it yields live in buf; the return copies them out.
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &result) != 0 || !result) return "";
    return result->pw_name ? result->pw_name : "";
}

unsigned OsUserId() {
    return getuid();
}

std::string OsHomeDir() {
    std::string home = OsGetEnv("HOME");
    // An empty HOME counts as unset.
    if (!home.empty()) return home;
    struct passwd pw;
    struct passwd* result = nullptr;
    std::vector<char> buf(16384);
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &result) != 0 || !result) return "";
    return result->pw_dir ? result->pw_dir : "";
}

std::string OsCurrentFolder() {
    std::string buf(4096, '\0');
    if (!getcwd(buf.data(), buf.size())) return "";
    buf.resize(std::char_traits<char>::length(buf.c_str()));
    return buf;
}

bool OsIsSuperUser() {
    return geteuid() == 0;
}

bool OsIsTerminal(int fd) {
    return isatty(fd) == 1;
}

int OsSetCurrentFolder(const std::string& path) {
    return chdir(path.c_str());
}
