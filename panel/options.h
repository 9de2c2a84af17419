// The Tolmar edition's own Options files read at start-up: the display options
// (OptionsDisplay.txt), the menu bar (OptionsMenuBar.txt) and the Alt+Shift and Ctrl+Shift key
// maps (their readers are with the other key maps, core/session/options.h), found as every Options
// file is (the user's System folder, System/AllUsers, the install folder's Profiles).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct Session;

inline constexpr size_t kMenuBarNameMax = 31;
inline constexpr size_t kMenuBarCommandMax = 63;

struct MenuBarMenu;

// One entry of a menu-bar menu: run its command, or pull its submenu down.
struct MenuBarItem {
    int id = 0;                            // 1, 2, 3 ... in file order over the whole file
    int position = 0;                      // from 1 within its menu
    std::string name;                      // at most 31 characters
    std::string command;                   // at most 63 characters; may be empty
    std::unique_ptr<MenuBarMenu> submenu;  // or null
};

struct MenuBarMenu {
    std::vector<MenuBarItem> items;
};

// Reads OptionsMenuBar.txt into the session's menu bar (PanelState::menuBar): the first MENU is
// the bar, a MENU after a MENUITEM is that item's pull-down, MENUEND closes a menu, NAME, ID and
// PCMD fill the pending item (PCMD ends it). The first bad item is reported (OptMenuReadxx with
// the rest of the line) and leaves no menu bar; no file leaves none either.
void OptionsMenuBarRead(Session* s);
// The menu bar read at start-up, or null.
const MenuBarMenu* PanelMenuBar(Session* s);

// Reads OptionsDisplay.txt (keywords without regard to case), gives every empty display option
// its default and copies the field effect and caret shapes into the session.
void OptionsDisplayRead(Session* s);
// Writes all ten display options, empty ones included (OPTIONS25 on failure).
void OptionsDisplayWrite(Session* s);
// The defaults alone, where the options are empty, copied into the session as the reader does.
void PanelDisplayOptionsDefaults(Session* s);

// Reads OptionsFileList.txt into ZFLOPTION.* (keywords without regard to case, an empty option
// takes its default) and sets ZFLOPTION.OPENWITH "Edit" and ZFLOPTION.RECURS "FALSE", which the
// file does not keep.
void PanelOptionsFileListRead(Session* s);
// Writes the sixteen file-list options (OPTIONS25 on failure; they stay set in memory).
void PanelOptionsFileListWrite(Session* s);

// The edition's open-file chooser titled title in folder (the install root when empty) with the
// ZFILTERS annotations to choose from, filterIndex chosen first: *out the chosen file and
// *outFilter the filter in force, or "" and 0 when it was ended.
void PanelFileBrowse(Session* s, std::string_view title, std::string_view folder, int filterIndex,
                     std::string* out, int* outFilter);
// The process's current folder; "" when it cannot be had.
std::string CurrentDirGet(Session* s);

// The panel's Options readers in start-up order (display, file list, menu bar, the Alt+Shift
// and Ctrl+Shift keys): the reader
// PanelProfileLoad runs after the shared ones.
void PanelOptionsRead(Session* s);
