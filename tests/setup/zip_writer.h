// Zip archives made byte by byte (stored, no compression), so a test can hold any member name,
// a symbolic link or a damaged checksum that a zip tool would refuse to write.
#pragma once

#include <string>
#include <vector>

struct ZipEntry {
    std::string name;
    std::string data;  // for a link, its target
    unsigned mode = 0644;
    bool link = false;
    bool badCrc = false;  // the stored checksum does not match the data
};

std::string ZipBytes(const std::vector<ZipEntry>& entries);
