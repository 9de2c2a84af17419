// The remover's uninstall list: each line judged against an install root as the remover judges
// it before touching anything. A path it accepts must lie inside the root or be one of our
// desktop entries, and hold no "." or ".." part.
#include "setup/remover/remover_list.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "setup/common/setup_desktop.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string root = "/opt/VEKRQ/V70/Tolmar";
    std::string_view input(reinterpret_cast<const char*>(data), size);
    size_t pos = 0;
    while (pos <= input.size()) {
        size_t end = input.find('\n', pos);
        if (end == std::string_view::npos) end = input.size();
        bool desktopEntry = false;
        std::string why;
        std::string path = RemoverLinePath(root, input.substr(pos, end - pos), &desktopEntry, &why);
        if (!path.empty()) {
            bool inside = path.compare(0, root.size() + 1, root + "/") == 0;
            if (desktopEntry ? !DesktopEntryPathOurs(path) : !inside) __builtin_trap();
            if (path.find("/../") != std::string::npos || path.find("/./") != std::string::npos)
                __builtin_trap();
        }
        pos = end + 1;
    }
    return 0;
}
