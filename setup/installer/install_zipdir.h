// The central directory of a zip archive, read from the archive's own bytes: what each member is
// (name, the system that made it, flags, sizes, mode) as the installer judges it before unzip
// unpacks anything. unzip's own listing tells the names; this tells what unzip's short listing
// shows differently for each system that made an archive, the Unix mode among them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ZipMember {
    std::string name;
    unsigned madeBy = 0;    // "version made by": the system that made it in the high byte
    unsigned flags = 0;     // general purpose bits; bit 0: encrypted
    uint64_t packed = 0;    // its compressed size
    uint64_t size = 0;      // its size once unpacked, as the directory says
    uint32_t external = 0;  // external attributes: a Unix mode in the high 16 bits
};

// The members of the archive bytes, in the directory's order. False when there is no end record,
// when the directory is not whole just before it (no data hidden between), an entry is cut short,
// or the archive spans disks or needs ZIP64 (which the editions' archives never do).
bool ZipDirRead(std::string_view bytes, std::vector<ZipMember>* members);
