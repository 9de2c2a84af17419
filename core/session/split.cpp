/*
 * Opens a second instance of the program in one of four layouts. A layout letter is settled first,
 * and without one nothing is written or started. Otherwise the profile is written, this window is
 * moved when the two are to share the screen, its placement is saved for all but the full overlay,
 * and only then is the new instance started.
 */
#include "core/session/split.h"

#include "core/session/instance.h"
#include "core/session/keycmd.h"
#include "core/session/session.h"
#include "core/session/userprofile.h"
#include "core/session/var.h"

namespace {

// The layout letter of the parameter, or of ZEDIT.NEWEDITS; 0 for none.
char Layout(Session* s, std::string_view parameter) {
    // Only the first character that is not a blank counts, case ignored: "  vert" gives 'V'. Any
    // other character, or a blank parameter, falls through to the variable.
    size_t at = parameter.find_first_not_of(' ');
    if (at != std::string_view::npos) {
        char c = AsciiUpper(parameter.substr(at, 1))[0];
        if (c == 'C' || c == 'F' || c == 'H' || c == 'V') return c;
    }
    std::string mode = AsciiUpper(VarGet(s, "ZEDIT.NEWEDITS"));
    if (mode == "KEEPINCURRENTSESSION" || mode == "NEWSESSIONOVERUNDER") return 'H';
    if (mode == "NEWSESSIONCASCADE") return 'C';
    if (mode == "NEWSESSIONFULLOVERLAY") return 'F';
    if (mode == "NEWSESSIONSIDEBYSIDE") return 'V';
    return 0;
}

}  // namespace

void SplitCommand(Session* s, std::string_view parameter, const WindowPlace& place) {
    char layout = Layout(s, parameter);
    if (!layout) return;
    ProfileWrite(s);
    switch (layout) {
        case 'C':
            SavedWindowWrite(s, "current", place);
            InstanceStart(s, InstancePlace::Window, "", "window cascade");
            return;
        case 'F':
            InstanceStart(s, InstancePlace::Window, "", "");
            return;
        case 'H':
            // This window takes the bottom half and the new one the top, so the two texts must
            // stay complementary.
            WindowCommand(s, "vsize half vpos bottom");
            SavedWindowWrite(s, "current", place);
            InstanceStart(s, InstancePlace::OverUnder, "", "window vsize half vpos top");
            return;
        default:
            WindowCommand(s, "hsize half hpos right");
            SavedWindowWrite(s, "current", place);
            InstanceStart(s, InstancePlace::SideBySide, "", "window hsize half hpos left");
            return;
    }
}
