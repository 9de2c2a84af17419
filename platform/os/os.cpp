/*
 * Answers questions about the environment, the user and paths, and creates folders. The path
 * functions work on text alone, while the folder tests ask the file system. OsMakeDirs builds on
 * both: it climbs with OsDirName to a folder that exists, then creates the missing ones on the way
 * back down.
 */
#include "platform/os/os.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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
    // readlink() adds no terminator, so the length comes from its result.
    return std::string(buf.data(), static_cast<size_t>(n));
}

std::string OsUserName() {
    struct passwd pw;
    struct passwd* result = nullptr;
    std::vector<char> buf(16384);
    // A user without an entry gives return value 0 and a null result, so both are tested. The
    // strings lie in buf and are copied out before it is freed.
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &result) != 0 || !result) return "";
    return result->pw_name ? result->pw_name : "";
}

std::string OsHomeDir() {
    std::string home = OsGetEnv("HOME");
    // A set, non-empty HOME wins over the account database.
    if (!home.empty()) return home;
    struct passwd pw;
    struct passwd* result = nullptr;
    std::vector<char> buf(16384);
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &result) != 0 || !result) return "";
    return result->pw_dir ? result->pw_dir : "";
}

int OsMakeDir(const std::string& path, unsigned mode) {
    if (mkdir(path.c_str(), static_cast<mode_t>(mode)) == 0) return 0;
    // EEXIST is also reported when a plain file has the name; only a folder, perhaps just made by
    // another process, counts as success.
    if (errno == EEXIST && OsIsDir(path)) return 0;
    return -1;
}

int OsMakeDirs(const std::string& path, unsigned mode) {
    if (path.empty()) return -1;
    if (OsIsDir(path)) return 0;
    std::string parent = OsDirName(path);
    // With only "/a" present, "/a/b/c" first makes "/a/b" through the recursion, then "c". A path
    // that is its own parent, such as "/", ends the climb.
    if (parent != path && !OsIsDir(parent) && OsMakeDirs(parent, mode) != 0) return -1;
    return OsMakeDir(path, mode);
}

bool OsIsDir(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool OsIsFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool OsExists(const std::string& path) {
    struct stat st;
    // lstat() does not follow links, so a dangling link exists here though OsIsFile and OsIsDir
    // deny it.
    return lstat(path.c_str(), &st) == 0;
}

std::string OsDirName(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return ".";
    if (slash == 0) return "/";
    return std::string(path.substr(0, slash));
}

std::string OsBaseName(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    size_t slash = path.rfind('/');
    // For "/" the part after the slash is empty, so the result is "".
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string OsPathJoin(std::string_view dir, std::string_view name) {
    // An empty dir must not add a slash, or the relative "a" would become "/a".
    if (dir.empty()) return std::string(name);
    std::string out(dir);
    if (out.back() != '/') out += '/';
    out += name;
    return out;
}
