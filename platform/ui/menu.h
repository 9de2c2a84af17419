// Menus: a top-level window's menu bar made from a table, its items enabled, grayed and checked
// by id, and popup menus. A chosen item arrives as UI_COMMAND with its id (x UI_NOTIFY_CLICKED).
#pragma once

#include <functional>
#include <vector>

#include "platform/ui/pixel.h"

void UiMenuBarSet(UiWindow window, const std::vector<UiMenuItem>& items);
const std::vector<UiMenuItem>& UiMenuBar(UiWindow window);
// The item of that id anywhere in the bar; null when none.
const UiMenuItem* UiMenuFind(UiWindow window, int id);
void UiMenuEnable(UiWindow window, int id, bool enabled);
// Enables or grays every item of the bar by its id at once (one change for the screen).
void UiMenuEnableAll(UiWindow window, const std::function<bool(int id)>& enabled);
void UiMenuCheck(UiWindow window, int id, bool checked);
// Opens the bar's menu whose title has that mnemonic letter, as Alt and the letter do where the
// program leaves them to the window system; false when no title has it or the screen has no menus.
bool UiMenuOpen(UiWindow window, char letter);
// Shows a popup menu at client pixel (x, y) of the window and waits for the choice: the chosen
// item's id, 0 when none was chosen. Nothing is posted.
int UiPopupMenu(UiWindow window, const std::vector<UiMenuItem>& items, int x, int y);
