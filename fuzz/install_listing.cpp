// An archive as the installer reads it before unpacking: unzip's list of its names (unzip -Z1)
// and the archive's own bytes, whose central directory is read and checked against the names;
// here the two are separated by the first NUL byte.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "setup/installer/install_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    size_t nul = input.find('\0');
    std::string_view names = input.substr(0, nul);
    std::string_view bytes = nul == std::string_view::npos ? "" : input.substr(nul + 1);
    std::vector<ArchiveMember> members;
    if (ArchiveListingParse(names, bytes, &members)) ArchiveMembersRefusal(members);
    return 0;
}
