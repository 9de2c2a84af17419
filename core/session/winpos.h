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
// The place saved under the name (the file whose name matches "VEK<name>.pos" without regard to
// case when none matches exactly), clamped to a work area of workWidth x workHeight; defaults
// (800 x 480 or smaller, centred) for what the file does not give. A missing file is silent for
// "current", else POSANDSIZEREAD; *found (when given) tells whether the file was read.
WindowPlace SavedWindowRead(Session* s, std::string_view name, int workWidth, int workHeight,
                            bool* found = nullptr);

// WINDOW: up to four keyword-value pairs. NAME <name> restores a saved place; NORMAL takes a
// maximized window back to its place; CASCADE moves it down and right by a step; VSIZE, HSIZE
// (FULL or HALF), VPOS (TOP, CENTER, BOTTOM) and HPOS (LEFT, CENTER, RIGHT) place it in the work
// area. The window rectangle goes to the UI layer (UiPlaceWindow), which a terminal ignores. No
// keyword it knows: a message naming the text. A name with no saved place leaves the window
// where it is, after its message.
void WindowCommand(Session* s, std::string_view text);
// WINDOW NAME <name> for a name held whole (a listed file's name may hold blanks): the place
// saved under it, as WINDOW NAME restores it.
void WindowNameRestore(Session* s, std::string_view name);
// WINDOWSAVE: the operands, one word of letters and digits, name the place saved (as the front
// end reports it). Without operands, or with another character (a blank too), a WINDOWSAVE
// message and nothing is written.
void WindowSaveCommand(Session* s, std::string_view operands, const WindowPlace& place);
// True when every character is an ASCII letter or digit (an empty text too).
bool NameIsAlphanumeric(std::string_view text);
