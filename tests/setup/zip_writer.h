// Zip archives made byte by byte (stored, no compression), so a test can hold any member name,
// a symbolic link, a damaged checksum or a system of origin that a zip tool would not write.
// A mode with no type bits is a file's.
#pragma once

#include <string>
#include <vector>

struct ZipEntry {
    std::string name;
    std::string data;  // for a link, its target
    unsigned mode = 0644;
    bool link = false;
    bool badCrc = false;  // the stored checksum does not match the data
    unsigned host = 3;    // the system that made it (3 Unix, 2 VMS, 0 MS-DOS ...)
};

std::string ZipBytes(const std::vector<ZipEntry>& entries);
