// The mount table is outside text: fuzzed lines are read as mount entries (escapes undone, points
// mounted again folded), and each entry's figures are formatted from the input's bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "panel/dialog_drives.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view in(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines;
    size_t i = 0;
    while (i <= in.size() && lines.size() < 2000) {
        size_t j = in.find('\n', i);
        if (j == std::string_view::npos) j = in.size();
        lines.emplace_back(in.substr(i, j - i));
        i = j + 1;
    }
    for (const DriveMount& m : DriveMountsParse(lines)) {
        if (m.point.empty()) continue;
        std::uint64_t total = 0, free = 0;
        std::memcpy(&total, m.point.data(), std::min(sizeof total, m.point.size()));
        std::memcpy(&free, m.type.data(), std::min(sizeof free, m.type.size()));
        (void)DriveFigures(total, free);
    }
    return 0;
}
