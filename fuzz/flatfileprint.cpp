// The flat-file print's record cutting on any bytes, under each record format the profile may
// name: every record lies within the compacted bytes.
#include "core/files/flatfileprint.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const char recfm = (data[0] & 1) ? 'F' : 'V';
    const bool ebcdic = (data[0] & 2) != 0;
    const int maxRecLen = 8 + data[1] % 120;
    std::string bytes(reinterpret_cast<const char*>(data + 2), size - 2);
    for (const FlatRecord& r : FlatFileRecords(&bytes, recfm, maxRecLen, ebcdic))
        if (r.offset + r.length > bytes.size()) std::abort();
    return 0;
}
