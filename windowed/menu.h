// The Lumira edition's main menu VEKMENU: its items (texts, mnemonics, nesting, ids), what each id
// does, the recent-files items, and which items are enabled.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/pixel.h"

struct Session;
struct FrontendHooks;

inline constexpr int kMenuFirstHistoryId = 98;  // 98, 100, ..., 112: the recent files
inline constexpr int kMenuHistoryItems = 8;
inline constexpr int kMenuTitleUpdateId = 476;  // sent by no item: the title from the top frame

// The menu bar as the table gives it, without the recent-files items.
std::vector<UiMenuItem> MainMenuItems();
// Carries out a menu id (a menu choice, a toolbar button, a key's command id). True when the id
// was one of the menu's, false for an id left to the current task's window commands.
bool MainMenuCommand(Session* s, int id);
// A menu id, else (with a task on top) the task's window command of that id.
void MenuOrTaskCommand(Session* s, int id);
// The recent-files items' text: "&<n>  <path>" with each '&' of the path doubled.
std::string FileHistoryItemText(int n, const std::string& path);
// Opens the file a recent-files item names (the item's text after its first run of blanks, "&&"
// read as "&").
void FileHistoryOpen(Session* s, const std::string& itemText);
// The edit popup menu from ZEDIT.POPUP: runs of commas skipped, "--------" a separator, ids from
// 50 on (separators counted), built once at start-up. At most 12 items (ids 50 to 61); a longer
// list is cut, with a message.
std::vector<UiMenuItem> EditPopupMenuBuild(Session* s);
// The texts of ZEDIT.POPUP's items, runs of commas skipped; a separator is kEditPopupSeparator.
std::vector<std::string> EditPopupItemTexts(Session* s);
inline constexpr const char* kEditPopupSeparator = "--------";
inline constexpr int kEditPopupFirstId = 50;
inline constexpr int kEditPopupItemsMax = 12;
// The menu, recent-files and enabling hooks of this edition.
void MenuHooksFill(FrontendHooks* hooks);
