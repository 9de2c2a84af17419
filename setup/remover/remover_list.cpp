/*
 * Turns a list line into a path by splitting it at '/' and joining the parts again, then judges by
 * the text whether it lies below the install root. Links on the way are not looked at here.
 */
#include "setup/remover/remover_list.h"

#include <vector>

#include "setup/common/setup_desktop.h"

std::string RemoverLinePath(const std::string& root, std::string_view line, bool* desktopEntry,
                            std::string* why) {
    *desktopEntry = false;
    why->clear();
    if (line.empty()) return "";
    if (line.find('\0') != std::string_view::npos) {
        *why = "a name holding a NUL byte";
        return "";
    }
    std::vector<std::string_view> parts;
    size_t pos = 0;
    while (pos <= line.size()) {
        size_t end = line.find('/', pos);
        if (end == std::string_view::npos) end = line.size();
        std::string_view part = line.substr(pos, end - pos);
        // "." and ".." would let a line climb out of the folder it seems to lie in.
        if (part == "." || part == "..") {
            *why = "a path with '.' or '..' parts";
            return "";
        }
        // Doubled and trailing slashes vanish: "a//b/" becomes root + "/a/b".
        if (!part.empty()) parts.push_back(part);
        pos = end + 1;
    }
    std::string joined;
    for (std::string_view part : parts) joined += "/" + std::string(part);
    if (line.front() != '/') return root + joined;
    // The '/' after the root matters: with root /opt/v, /opt/vx/f is not inside. The root itself
    // is too short to pass.
    if (joined.size() > root.size() && joined.compare(0, root.size(), root) == 0 &&
        joined[root.size()] == '/')
        return joined;
    if (DesktopEntryPathOurs(joined)) {
        *desktopEntry = true;
        return joined;
    }
    *why = "outside the install folder " + root;
    return "";
}
