// Named objects (profiles, colorizations, dialogs, macros ...) found along a ZPATH.* folder list
// and read from the first folder that holds them, or written into the first folder of the list.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "core/session/zpath.h"

struct Session;

// A named-object file opened by FileOpenByPath. A file opened for writing is a temporary file
// beside its target until FileCommit puts it in place; dropped uncommitted, it is removed and
// the old file stays whole.
struct PathFile {
    std::FILE* stream = nullptr;
    std::string path;      // the file read, or the file being written
    std::string tempPath;  // while writing
    PathFile() = default;
    PathFile(const PathFile&) = delete;
    PathFile& operator=(const PathFile&) = delete;
    ~PathFile();
};

// Mode "r" (or "R", optionally followed by "b" or "+"): the file found by FilePathSearch, opened
// for reading; null when none is found or it does not open. Mode "w": the file created in the
// first folder of listVar's value; null when the list is empty or the file cannot be made.
// Other modes: FILESERV155 and null. Only the bad mode is reported: callers word the rest.
std::unique_ptr<PathFile> FileOpenByPath(Session* s, std::string_view listVar,
                                         std::string_view fileName, std::string_view mode);
// Flushes a file opened for writing to disk and renames it over its target (the target's mode
// kept); closes a file opened for reading. 0, or -1 when the bytes could not be put in place
// (the old file stays whole). Reports nothing.
int FileCommit(PathFile* f);
