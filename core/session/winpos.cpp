/*
 * Saves window places as small text files, reads them back fitted to the work area, and moves the
 * main window. WindowCommand either hands a saved name to WindowNameRestore, which reads it
 * through SavedWindowRead, or works out a rectangle from the session's mainPlace. Places describe
 * the client area, so both routes add the frame, caption and menu sizes before they call
 * UiPlaceWindow. WindowSaveCommand checks a name and writes the place its caller supplies.
 */
#include "core/session/winpos.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>
#include <vector>

#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "platform/os/files.h"
#include "platform/os/tempfile.h"
#include "platform/ui/ui.h"

namespace {

// The number after "KEY=" when line begins with it.
bool ValueOf(std::string_view line, std::string_view key, int* out) {
    if (!line.starts_with(key)) return false;
    *out = std::atoi(std::string(line.substr(key.size())).c_str());
    return true;
}

// Member pointers let one loop in SavedWindowRead fill the numeric fields; MAXIMIZED is handled
// apart because its value is a word.
constexpr std::pair<std::string_view, int WindowPlace::*> kKeys[] = {
    {"X_POS=", &WindowPlace::x},
    {"Y_POS=", &WindowPlace::y},
    {"X_EXTENT=", &WindowPlace::width},
    {"Y_EXTENT=", &WindowPlace::height},
};

// The saved file of a name: the exact name first, else one that differs only in case (the names
// were case-blind where the format comes from). A name that is not one file name has none.
bool SavedWindowFind(Session* s, std::string_view name, std::string* path) {
    // A '/' could lead out of the System folder, and a NUL would end the path early when it
    // reaches the system as a C string.
    if (name.find('/') != std::string_view::npos || name.find('\0') != std::string_view::npos)
        return false;
    *path = SavedWindowPath(s, name);
    if (OsIsFile(*path)) return true;
    const std::string folder = OsDirName(*path);
    // For "work" this is "VEKWORK.POS", which also matches a file named "VEKWork.pos".
    // WindowCommand upper-cases its operands while WindowSaveCommand keeps their case, so this
    // search is what brings the two together.
    const std::string want = AsciiUpper(OsBaseName(*path));
    std::vector<std::string> names;
    if (OsDirNames(folder, true, &names) != 0) return false;
    for (const std::string& n : names)
        if (AsciiUpper(n) == want) {
            *path = OsPathJoin(folder, n);
            // The first name that matches decides, even if it turns out not to be a file.
            return OsIsFile(*path);
        }
    return false;
}

enum PlaceMode { PLACE_NONE, PLACE_NORMAL, PLACE_CASCADE, PLACE_PLACE };

}  // namespace

std::string SavedWindowPath(Session* s, std::string_view name) {
    return UserFolderPath(s, "System") + "/VEK" + std::string(name) + ".pos";
}

int SavedWindowWrite(Session* s, std::string_view name, const WindowPlace& place) {
    // The last line has no line end; SavedWindowRead takes the end of the text in its place.
    std::string text = "X_POS=" + std::to_string(place.x) + "\nY_POS=" + std::to_string(place.y) +
                       "\nX_EXTENT=" + std::to_string(place.width) +
                       "\nY_EXTENT=" + std::to_string(place.height) +
                       "\nMAXIMIZED=" + (place.maximized ? "TRUE" : "FALSE");
    return OsWriteFileWhole(SavedWindowPath(s, name), text) == 0 ? 0 : -1;
}

WindowPlace SavedWindowRead(Session* s, std::string_view name, int workWidth, int workHeight,
                            bool* found) {
    WindowPlace p;
    // The default place, which also fills in for keys the file lacks. A work area of 1920 by 1080
    // gives 800 by 480 at 560, 300.
    p.width = workWidth >= 800 ? 800 : workWidth >= 640 ? 640 : workWidth;
    p.height = (p.width / 10) * 6;
    p.x = workWidth > p.width ? (workWidth - p.width) / 2 : 0;
    p.y = workHeight > p.height ? (workHeight - p.height) / 2 : 0;
    std::string text, path;
    const bool read = SavedWindowFind(s, name, &path) && OsFileReadAll(path, &text) == 0;
    if (found) *found = read;
    if (!read) {
        // A missing "current" is passed over without a message; the caller still gets the default
        // place.
        if (name != "current")
            ShowMsg(s, "POSANDSIZEREAD", "No VEK window saved under name:  %.*s",
                    static_cast<int>(name.size()), name.data());
    } else {
        size_t at = 0;
        while (at < text.size()) {
            size_t end = text.find('\n', at);
            if (end == std::string::npos) end = text.size();
            std::string_view line(text.data() + at, end - at);
            // Steps over the '\n'; after an unterminated last line this lies past the end and
            // stops the loop.
            at = end + 1;
            for (const auto& [key, field] : kKeys)
                if (ValueOf(line, key, &(p.*field))) break;
            // Only the start of the value is compared, so a CR left at the end of the line does no
            // harm.
            if (line.starts_with("MAXIMIZED=")) p.maximized = line.substr(10).starts_with("TRUE");
        }
    }
    // The size is limited first because the position limits use it. With a work width of 1920 and
    // a width of 800, x 1500 becomes 1120; zero and negative positions stay as saved.
    p.width = std::min(p.width, workWidth);
    p.height = std::min(p.height, workHeight);
    if (p.x > 0) p.x = std::max(0, std::min(p.x, workWidth - p.width));
    if (p.y > 0) p.y = std::max(0, std::min(p.y, workHeight - p.height));
    return p;
}

void WindowNameRestore(Session* s, std::string_view name) {
    const UiWindowMetrics m = UiWindowMetricsGet();
    bool found = false;
    WindowPlace saved = SavedWindowRead(s, name, m.workWidth, m.workHeight, &found);
    // SavedWindowRead has already reported a missing name, and its default place must not move the
    // window.
    if (!found) return;
    int x = saved.x, y = saved.y, w = saved.width, h = saved.height;
    // Turns the client area into the outer rectangle: with a frame 8 wide, x 100 and width 800
    // become 92 and 816. A maximized place gets no frame added.
    if (!saved.maximized) {
        x -= m.frameWidth;
        y -= m.frameHeight;
        w += 2 * m.frameWidth;
        h += 2 * m.frameHeight;
    }
    y -= m.captionHeight + m.menuHeight;
    h += m.captionHeight + m.menuHeight;
    // A place saved while maximized is only moved to, never maximized again.
    if (!saved.maximized) s->mainPlace.maximized = false;
    UiPlaceWindow(x, y, w, h, !saved.maximized);
}

void WindowCommand(Session* s, std::string_view text) {
    const std::string upper = AsciiUpper(text);
    // Room for four keyword and value pairs; further words are ignored.
    std::string words[8];
    size_t at = 0;
    for (std::string& w : words) {
        at = upper.find_first_not_of(' ', at);
        if (at == std::string::npos) break;
        size_t end = std::min(upper.find(' ', at), upper.size());
        w = upper.substr(at, end - at);
        at = end;
    }
    const UiWindowMetrics m = UiWindowMetricsGet();
    const int W = m.workWidth, H = m.workHeight;
    PlaceMode mode = PLACE_NONE;
    std::string vsize, hsize, vpos, hpos;
    struct PlaceKey {
        std::string_view key;
        std::string_view values[3];
        std::string* slot;
    };
    const PlaceKey placeKeys[] = {
        {"VSIZE", {"FULL", "HALF"}, &vsize},
        {"HSIZE", {"FULL", "HALF"}, &hsize},
        {"VPOS", {"TOP", "CENTER", "BOTTOM"}, &vpos},
        {"HPOS", {"LEFT", "CENTER", "RIGHT"}, &hpos},
    };
    // Words are taken strictly in pairs. NORMAL and CASCADE end the loop, so what follows them is
    // not looked at, and an unknown keyword matters only when no known one is found.
    for (int i = 0; i < 8 && mode != PLACE_NORMAL && mode != PLACE_CASCADE; i += 2) {
        const std::string& key = words[i];
        const std::string& value = words[i + 1];
        if (key.empty()) continue;
        if (key == "NAME") {
            // Acts at once and drops any place keywords that came before it.
            WindowNameRestore(s, value);
            return;
        }
        if (key == "NORMAL") {
            mode = PLACE_NORMAL;
        } else if (key == "CASCADE") {
            mode = PLACE_CASCADE;
        } else {
            for (const PlaceKey& k : placeKeys) {
                if (key != k.key) continue;
                mode = PLACE_PLACE;  // even with a value it does not know
                for (std::string_view v : k.values)
                    if (!v.empty() && v == value) *k.slot = value;
            }
        }
    }
    if (mode == PLACE_NONE) {
        ShowMsg(s, "",
                "Error in parms:  %.*s\n\nSee HELP, item QUICK REF, item GENERAL PRIMARY "
                "COMMANDS, review command WINDOW.",
                static_cast<int>(text.size()), text.data());
        return;
    }
    // The window rectangle of the present client area.
    const bool maximized = s->mainPlace.maximized;
    int x = std::max(s->mainPlace.x, 0), y = std::max(s->mainPlace.y, 0);
    int w = s->mainPlace.width, h = s->mainPlace.height;
    if (!maximized) {
        w += 2 * m.frameWidth;
        h += 2 * m.frameHeight;
        x -= m.frameWidth;
        y -= m.frameHeight;
    }
    h += m.captionHeight + m.menuHeight;
    y -= m.captionHeight + m.menuHeight;
    if (mode == PLACE_NORMAL) {
        // A window that is not maximized is already in its normal place.
        if (!maximized) return;
    } else if (mode == PLACE_CASCADE) {
        x += 4 * s->edit.charWidth;
        y += m.frameHeight + m.captionHeight;
        // The window is narrowed, not moved back: with W 1920, x 1200 and w 800 the width becomes
        // 720. The height follows the same rule.
        if (x + w > W) w = W - x;
        if (y + h > H) h = H - y;
    } else {
        // Sizes come before positions because CENTER, BOTTOM and RIGHT use them: with H 1000,
        // VSIZE HALF and VPOS BOTTOM give h 500 and y 500. A direction without a keyword keeps its
        // present value.
        if (vsize == "HALF") h = H / 2;
        if (vsize == "FULL") h = H;
        if (hsize == "HALF") w = W / 2;
        if (hsize == "FULL") w = W;
        if (vpos == "TOP") y = 0;
        if (vpos == "CENTER") y = (H - h) / 2;
        if (vpos == "BOTTOM") y = H - h;
        if (hpos == "LEFT") x = 0;
        if (hpos == "CENTER") x = (W - w) / 2;
        if (hpos == "RIGHT") x = W - w;
    }
    s->mainPlace.maximized = false;
    UiPlaceWindow(x, y, w, h, true);
}

bool NameIsAlphanumeric(std::string_view text) {
    // The cast matters because isalnum is undefined for negative char values. Empty text passes,
    // so callers must test for it themselves.
    for (char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

void WindowSaveCommand(Session* s, std::string_view operands, const WindowPlace& place) {
    // Comes first because NameIsAlphanumeric accepts an empty name; the test after it also keeps
    // '/' and NUL out of the file name.
    if (operands.empty()) {
        ShowMsg(s, "WINDOWSAVE", "requires one parameter,  P1 = name");
    } else if (!NameIsAlphanumeric(operands)) {
        ShowMsg(s, "WINDOWSAVE",
                "name may not have blanks and must be all alphanumeric (A-Z, a-z, 0-9)");
    } else {
        SavedWindowWrite(s, operands, place);
    }
}
