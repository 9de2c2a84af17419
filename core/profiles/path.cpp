/*
 * Works on path texts alone. PathMakeFull joins a typed name to a folder, using the other helpers
 * to test for an absolute name and to add the separator, then rebuilds the path from its
 * components. The helpers keep no state, and the Session argument is not used.
 */
#include "core/profiles/path.h"

#include <cctype>
#include <vector>

int PathIsFullyQualified(std::string_view path) {
    return !path.empty() && path[0] == '/' ? 1 : 0;
}

int PathIsRootSep(std::string_view path, size_t pos) {
    return pos == 0 && !path.empty() && path[0] == '/' ? 1 : 0;
}

std::string PathAddSlash(std::string_view path) {
    std::string out(path);
    if (!out.empty() && out.back() != '/') out += '/';
    return out;
}

std::string PathMakeFull(Session*, std::string_view folder, std::string_view name) {
    if (!name.empty() && name.front() == '"') name.remove_prefix(1);
    if (!name.empty() && name.front() == '\'') name.remove_prefix(1);
    if (!name.empty() && (name.back() == '"' || name.back() == '\'')) name.remove_suffix(1);

    std::string joined;
    if (PathIsFullyQualified(name))
        joined.assign(name);
    else
        joined = PathAddSlash(folder.empty() ? std::string_view("/") : folder) + std::string(name);

    // Every "." and ".." component is resolved as text; ".." at the root stays at the root.
    std::vector<std::string_view> parts;
    // The parts are views into joined, so joined must stay unchanged until out is built. With
    // folder "/a/b" and name "../c/./d" the parts end as a, c, d and the result is "/a/c/d".
    std::string_view rest = joined;
    while (!rest.empty()) {
        size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::string out;
    for (std::string_view part : parts) {
        out += '/';
        out += part;
    }
    return out.empty() ? "/" : out;
}

std::string PathExtUpper(Session*, std::string_view path) {
    // The scan runs backwards and stops at a '/', so "x.tar.gz" gives "GZ" and "/a.b/c" gives "".
    for (size_t i = path.size(); i-- > 0;) {
        if (path[i] == '/') break;
        if (path[i] == '.') {
            std::string ext(path.substr(i + 1));
            for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            return ext;
        }
    }
    return "";
}
