/*
 * Builds a ZIP archive in memory, with every member stored uncompressed. One pass over the entries
 * writes each local header and its data to the output while collecting the matching central
 * directory records, which are appended afterwards with the end record. Sizes and offsets are
 * taken from the strings as they grow, so the order of the writes is part of the format.
 */
#include "tests/setup/zip_writer.h"

#include <cstdint>

namespace {

uint32_t Crc32(const std::string& data) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : data) {
        crc ^= c;
        // The mask is all ones when the low bit is set and zero otherwise, so the polynomial is
        // applied without a branch.
        for (int k = 0; k < 8; k++) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Low byte first, as ZIP requires, whatever the byte order of the host: 0x1234 is written as 34
// 12.
void Put16(std::string* out, uint32_t v) {
    out->push_back(static_cast<char>(v & 0xFF));
    out->push_back(static_cast<char>((v >> 8) & 0xFF));
}

void Put32(std::string* out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

}  // namespace

std::string ZipBytes(const std::vector<ZipEntry>& entries) {
    constexpr uint32_t kDate = (0 << 9) | (1 << 5) | 1;  // 1980-01-01
    std::string out, central;
    for (const ZipEntry& e : entries) {
        // Flipping one bit gives a checksum that cannot match, while the archive's structure stays
        // valid.
        uint32_t crc = Crc32(e.data) ^ (e.badCrc ? 1u : 0u);
        uint32_t size = static_cast<uint32_t>(e.data.size());
        // Must be read before the local header is written, because the central record points to
        // that header's start.
        uint32_t offset = static_cast<uint32_t>(out.size());
        Put32(&out, 0x04034b50);
        Put16(&out, 20);  // version needed
        Put16(&out, 0);   // flags
        Put16(&out, 0);   // stored
        Put16(&out, 0);   // time
        Put16(&out, kDate);
        Put32(&out, crc);
        Put32(&out, size);
        Put32(&out, size);
        Put16(&out, static_cast<uint32_t>(e.name.size()));
        Put16(&out, 0);
        out += e.name;
        out += e.data;

        // A mode that already carries file type bits keeps them. A plain 0644 becomes 0100644, a
        // regular file.
        uint32_t type = e.link ? 0120000u : (e.mode & 0170000u) != 0 ? 0u : 0100000u;
        Put32(&central, 0x02014b50);
        Put16(&central, (e.host << 8) | 20);
        Put16(&central, 20);
        Put16(&central, 0);
        Put16(&central, 0);
        Put16(&central, 0);
        Put16(&central, kDate);
        Put32(&central, crc);
        Put32(&central, size);
        Put32(&central, size);
        Put16(&central, static_cast<uint32_t>(e.name.size()));
        Put16(&central, 0);  // extra
        Put16(&central, 0);  // comment
        Put16(&central, 0);  // disk
        Put16(&central, 0);  // internal attributes
        // The Unix mode belongs in the upper 16 bits of the external attributes.
        Put32(&central, (type | (e.link ? 0777u : e.mode)) << 16);
        Put32(&central, offset);
        central += e.name;
    }
    uint32_t centralOffset = static_cast<uint32_t>(out.size());
    out += central;
    Put32(&out, 0x06054b50);
    Put16(&out, 0);
    Put16(&out, 0);
    Put16(&out, static_cast<uint32_t>(entries.size()));
    Put16(&out, static_cast<uint32_t>(entries.size()));
    Put32(&out, static_cast<uint32_t>(central.size()));
    Put32(&out, centralOffset);
    Put16(&out, 0);
    return out;
}
