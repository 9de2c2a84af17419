/*
 * Looks for the end record from the back of the archive, checks that the directory ends exactly
 * where that record starts, then walks its entries into ZipMember values. Numbers are built byte
 * by byte, low byte first, whatever the host's byte order. After false the vector may hold the
 * entries read so far, so its content counts only after true.
 */
#include "setup/installer/install_zipdir.h"

namespace {

constexpr uint32_t kEndSignature = 0x06054b50;
constexpr uint32_t kEntrySignature = 0x02014b50;
constexpr size_t kEndSize = 22;
constexpr size_t kEntrySize = 46;
constexpr size_t kCommentMax = 0xFFFF;
constexpr uint32_t kZip64Mark = 0xFFFFFFFF;

uint32_t Get16(std::string_view b, size_t at) {
    // The unsigned char cast keeps a byte of 0x80 or more from being sign-extended; the bytes 34
    // 12 (hex) give 0x1234.
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8;
}

uint32_t Get32(std::string_view b, size_t at) {
    return Get16(b, at) | Get16(b, at + 2) << 16;
}

}  // namespace

bool ZipDirRead(std::string_view bytes, std::vector<ZipMember>* members) {
    members->clear();
    if (bytes.size() < kEndSize) return false;
    // The end record is the last one within a comment's reach of the end, as unzip finds it.
    size_t end = bytes.size() - kEndSize;
    // Unsigned, so clamped: 100 bytes give end 78 and lowest 0.
    size_t lowest = end > kCommentMax ? end - kCommentMax : 0;
    for (;; end--) {
        if (Get32(bytes, end) == kEndSignature) break;
        if (end == lowest) return false;
    }
    uint32_t disk = Get16(bytes, end + 4), dirDisk = Get16(bytes, end + 6);
    uint32_t here = Get16(bytes, end + 8), count = Get16(bytes, end + 10);
    uint32_t dirSize = Get32(bytes, end + 12), dirAt = Get32(bytes, end + 16);
    if (disk != 0 || dirDisk != 0 || here != count || count == 0xFFFF || dirSize == kZip64Mark ||
        dirAt == kZip64Mark)
        return false;
    // Added in 64 bits so the sum cannot wrap; a directory at 100 of 60 bytes needs end at 160.
    if (static_cast<uint64_t>(dirAt) + dirSize != end) return false;

    size_t at = dirAt;
    for (uint32_t i = 0; i < count; i++) {
        // at never passes end, because whole is checked before at moves, so end - at cannot wrap.
        if (end - at < kEntrySize || Get32(bytes, at) != kEntrySignature) return false;
        ZipMember m;
        m.madeBy = Get16(bytes, at + 4);
        m.flags = Get16(bytes, at + 8);
        m.packed = Get32(bytes, at + 20);
        m.size = Get32(bytes, at + 24);
        size_t nameLen = Get16(bytes, at + 28), extraLen = Get16(bytes, at + 30);
        size_t commentLen = Get16(bytes, at + 32);
        m.external = Get32(bytes, at + 38);
        if (m.packed == kZip64Mark || m.size == kZip64Mark || Get16(bytes, at + 34) != 0)
            return false;
        size_t whole = kEntrySize + nameLen + extraLen + commentLen;
        if (end - at < whole) return false;
        m.name.assign(bytes.substr(at + kEntrySize, nameLen));
        members->push_back(std::move(m));
        at += whole;
    }
    // Bytes left over after count entries also make the directory invalid.
    return at == end;
}
