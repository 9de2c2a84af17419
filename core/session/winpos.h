// Saved window positions: the main window's place and size kept under a name as
// "VEK<name>.pos" in the user's System folder; "current" is the running state, written at exit
// and read at start-up. A terminal's window is its screen, so the Tolmar edition keeps cells.
#pragma once

#include <string>
#include <string_view>

struct Session;

struct WindowPlace {
    int x = 0, y = 0;           // left and top of the client area
    int width = 0, height = 0;  // client size
    bool maximized = false;
};

// "<user's System folder>/VEK<name>.pos".
std::string SavedWindowPath(Session* s, std::string_view name);
// Writes the place under the name (X_POS, Y_POS, X_EXTENT, Y_EXTENT lines, then MAXIMIZED=TRUE or
// FALSE without a line end), replacing the file whole. 0, or -1 when it could not be written (no
// message, as for a window position nothing is said).
int SavedWindowWrite(Session* s, std::string_view name, const WindowPlace& place);
// The place saved under the name, clamped to a work area of workWidth x workHeight; defaults
// (800 x 480 or smaller, centred) for what the file does not give. A missing file is silent for
// "current", else POSANDSIZEREAD.
WindowPlace SavedWindowRead(Session* s, std::string_view name, int workWidth, int workHeight);
