// Whole-file reads, safe rewrites (temporary file in the same folder, flushed, renamed over the
// old one with its mode kept) and deletes. Silent: callers word any message.
#pragma once

#include <string>
#include <string_view>

// 0 with the file's bytes in out, -1 when it cannot be opened or read (out is then empty).
int OsFileReadAll(const std::string& path, std::string* out);
// Writes bytes as the whole content of path. 0, or an errno value (the old file is untouched and
// no temporary file is left).
int OsWriteFileWhole(const std::string& path, std::string_view bytes);
// 0 when path holds exactly bytes; -1 leaves the old file (if any) whole and no temporary behind.
int OsFileReplace(const std::string& path, std::string_view bytes);
// 0 when the file was removed, -1 otherwise (a folder is never removed).
int OsFileDelete(const std::string& path);
