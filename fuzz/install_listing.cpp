// unzip's two listings of an archive as the installer reads them before unpacking: the names
// (unzip -Z1) and the short listing (unzip -Z -s), here separated by the first NUL byte.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "setup/installer/install_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    size_t nul = input.find('\0');
    std::string_view names = input.substr(0, nul);
    std::string_view listing = nul == std::string_view::npos ? "" : input.substr(nul + 1);
    std::vector<ArchiveMember> members;
    if (ArchiveListingParse(names, listing, &members)) {
        for (const ArchiveMember& m : members) ArchiveMemberSafe(m.name);
    }
    return 0;
}
