// The Tolmar edition's profile: VEKRQ.prf read with the edition's defaults, the ZPATH.* search
// paths, the Options files and the colour scheme; the path and type histories of the file lists
// that the profile keeps; and the settings the session copies from the options.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "panel/colorscheme.h"

struct Session;

inline constexpr int kPathHistoryEntries = 16;
inline constexpr size_t kHistoryTextMax = 255;  // longer texts are not kept
inline constexpr size_t kEnterSettingMax = 15;  // characters kept of the Enter settings

// The session's profile state (one member of Session, made on first use).
struct TolmarProfile {
    std::array<std::string, kPathHistoryEntries> pathHistory;  // [0] the most recent
    std::array<std::string, kPathHistoryEntries> typeHistory;  // [0] the most recent
    std::string enterStyle;                                    // ZENTER.STYLE: "3270" or "Standard"
    std::string enterKey3270;  // ZENTER.KEY.3270: its first letter counts
    std::string enterKeyCr;    // ZENTER.KEY.CR: its first letter counts
    bool scrollBarH = false;   // ZSCROLLBAR.H is "TRUE"
    bool scrollBarV = false;   // ZSCROLLBAR.V is "TRUE"
    char xlateSubChar = '?';   // first character of ZXLATESUBCHAR
    char arrowKeyMode = '\0';  // first letter of ZEDIT.ARROWKEYMODE
    ColorScheme scheme = ColorSchemeBuiltIn();
};

TolmarProfile* PanelProfileState(Session* s);

// Reads the profile (the user's, else the AllUsers one), fills the defaults, sets the search
// paths, reads the Options files (the shared ones, then the panel's own: PanelOptionsRead), loads
// the colour scheme and sets the profile-loaded flag.
// Always 0: a missing profile leaves every default; bad lines are reported where found.
int PanelProfileLoad(Session* s);

// Puts text at the front of a most-recent-first list: an equal entry (exact) moves to the
// front, else the oldest entry is dropped. Empty texts and texts over 255 characters are not kept.
void HistoryAdd(std::string* list, int entries, std::string_view text);
void PathHistoryAdd(Session* s, std::string_view path);
void TypeHistoryAdd(Session* s, std::string_view mask);
// Entry i (0 the most recent) of the path or type history; "" outside 0..15.
const std::string& PathHistoryGet(Session* s, int i);
const std::string& TypeHistoryGet(Session* s, int i);
// The histories as the profile keeps them: the oldest first, numbered from 1.
std::string PanelProfileHistoryLines(Session* s);
