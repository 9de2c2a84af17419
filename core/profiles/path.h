// Path texts on POSIX: full-path tests, the root, a trailing '/', resolving a typed name against
// a current folder, the extension. Text operations only: nothing touches the file system and
// nothing reports.
#pragma once

#include <string>
#include <string_view>

struct Session;

// 1 when path starts with '/'.
int PathIsFullyQualified(std::string_view path);
// 1 when pos is the '/' that ends the root of path (the first character of an absolute path).
int PathIsRootSep(std::string_view path, size_t pos);
// path with '/' appended unless it ends with one; an empty path stays empty.
std::string PathAddSlash(std::string_view path);
// The full path of name typed relative to folder: one pair of surrounding quotes (" or ') is
// dropped, "." and ".." are resolved (never above "/"), an absolute name stands as it is, and a
// trailing '/' is dropped except at the root.
std::string PathMakeFull(Session* s, std::string_view folder, std::string_view name);
// The text after the last '.' of the last component, upper-cased; "" when it has none.
std::string PathExtUpper(Session* s, std::string_view path);
