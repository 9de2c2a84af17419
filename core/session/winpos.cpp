#include "core/session/winpos.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "core/session/msg.h"
#include "core/session/session.h"
#include "platform/os/files.h"
#include "platform/os/tempfile.h"

namespace {

// The number after "KEY=" when line begins with it.
bool ValueOf(std::string_view line, std::string_view key, int* out) {
    if (!line.starts_with(key)) return false;
    *out = std::atoi(std::string(line.substr(key.size())).c_str());
    return true;
}

constexpr std::pair<std::string_view, int WindowPlace::*> kKeys[] = {
    {"X_POS=", &WindowPlace::x},
    {"Y_POS=", &WindowPlace::y},
    {"X_EXTENT=", &WindowPlace::width},
    {"Y_EXTENT=", &WindowPlace::height},
};

}  // namespace

std::string SavedWindowPath(Session* s, std::string_view name) {
    return UserFolderPath(s, "System") + "/VEK" + std::string(name) + ".pos";
}

int SavedWindowWrite(Session* s, std::string_view name, const WindowPlace& place) {
    std::string text = "X_POS=" + std::to_string(place.x) + "\nY_POS=" + std::to_string(place.y) +
                       "\nX_EXTENT=" + std::to_string(place.width) +
                       "\nY_EXTENT=" + std::to_string(place.height) +
                       "\nMAXIMIZED=" + (place.maximized ? "TRUE" : "FALSE");
    return OsWriteFileWhole(SavedWindowPath(s, name), text) == 0 ? 0 : -1;
}

WindowPlace SavedWindowRead(Session* s, std::string_view name, int workWidth, int workHeight) {
    WindowPlace p;
    p.width = workWidth >= 800 ? 800 : workWidth >= 640 ? 640 : workWidth;
    p.height = (p.width / 10) * 6;
    p.x = workWidth > p.width ? (workWidth - p.width) / 2 : 0;
    p.y = workHeight > p.height ? (workHeight - p.height) / 2 : 0;
    std::string text;
    if (OsFileReadAll(SavedWindowPath(s, name), &text) != 0) {
        if (name != "current")
            ShowMsg(s, "POSANDSIZEREAD", "No VEK window saved under name:  %.*s",
                    static_cast<int>(name.size()), name.data());
    } else {
        size_t at = 0;
        while (at < text.size()) {
            size_t end = text.find('\n', at);
            if (end == std::string::npos) end = text.size();
            std::string_view line(text.data() + at, end - at);
            at = end + 1;
            for (const auto& [key, field] : kKeys)
                if (ValueOf(line, key, &(p.*field))) break;
            if (line.starts_with("MAXIMIZED=")) p.maximized = line.substr(10).starts_with("TRUE");
        }
    }
    p.width = std::min(p.width, workWidth);
    p.height = std::min(p.height, workHeight);
    if (p.x > 0) p.x = std::max(0, std::min(p.x, workWidth - p.width));
    if (p.y > 0) p.y = std::max(0, std::min(p.y, workHeight - p.height));
    return p;
}
