/*
 * Finds the mount point of a path by reading /proc/self/mounts afresh on each call. Each line's
 * second field is unescaped, stripped of trailing slashes and compared with the path as text, and
 * the longest match wins. Symbolic links are not resolved here.
 */
#include "platform/os/mounts.h"

#include <fstream>
#include <sstream>
#include <string_view>

namespace {

// A mount-table field: "\040" and the like stand for a blank, tab, newline or backslash.
std::string Unescape(std::string_view field) {
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        // Three characters must follow the backslash. "\040" gives 0 * 64 + 4 * 8 + 0 = 32, a
        // blank; a first digit up to 3 keeps octal values within one byte.
        if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] >= '0' &&
            field[i + 1] <= '3') {
            int v = (field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0');
            out += static_cast<char>(v);
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

std::string NoTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// The match must end at a name boundary: "/mnt/a" holds "/mnt/a/b" but not "/mnt/ab".
bool Holds(const std::string& mount, const std::string& path) {
    if (mount == "/") return !path.empty() && path[0] == '/';
    return path.compare(0, mount.size(), mount) == 0 &&
           (path.size() == mount.size() || path[mount.size()] == '/');
}

}  // namespace

std::string OsMountPointOf(const std::string& path) {
    std::string p = NoTrailingSlash(path);
    std::string best = "/";
    std::ifstream in("/proc/self/mounts");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string device, where;
        // Fields are split before unescaping, so a blank inside a mount point's name does not
        // break it in two.
        if (!(fields >> device >> where)) continue;
        std::string mount = NoTrailingSlash(Unescape(where));
        if (mount.size() > best.size() && Holds(mount, p)) best = mount;
    }
    return best;
}

bool OsIsMountPoint(const std::string& path) {
    std::string p = NoTrailingSlash(path);
    return !p.empty() && p[0] == '/' && OsMountPointOf(p) == p;
}
