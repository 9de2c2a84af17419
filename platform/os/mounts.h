// Mount points: where a file system is attached. A Linux path has no drive letter; the mount
// point holding a path stands where a drive root would.
#pragma once

#include <string>

// The mount point that holds path (an absolute path that need not exist): the longest mount
// point of the system's mount table that is path itself or a folder above it; "/" when the table
// cannot be read.
std::string OsMountPointOf(const std::string& path);
// Whether path (with or without a trailing '/') is a mount point.
bool OsIsMountPoint(const std::string& path);
