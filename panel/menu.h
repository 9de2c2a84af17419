// The Tolmar edition's menus: MENU <name> shows a menu file (<name>.mnu along ZPATH.MENUS) or, in
// the menu style ModernV, an in-memory menu built from the menu bar, as option buttons with their
// verbs and annotations under a title; Enter on a menu runs the option typed; in the style ModernH
// the menu bar's buttons pull their submenus down as popup menus.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "panel/menu_def.h"

struct Session;
struct MenuBarMenu;
struct MenuBarItem;

// An in-memory menu: its name ("DYNAMICMENU001" ...), its lines in the menu-file format and the
// read position.
struct DynamicMenu {
    std::string name;
    std::vector<std::string> lines;
    size_t readAt = 0;
};

// The session's menus: the current menu, the in-memory menus (built once, kept for the session)
// and the name of the in-memory menu of the bar's Help entry.
struct PanelMenus {
    std::unique_ptr<MenuDef> current;
    std::vector<DynamicMenu> dynamic;
    int counter = 0;  // the number of the last in-memory menu built
    std::string helpMenu;
    std::string noted;  // the menu whose cut or clipping was last said: it is said once
};

PanelMenus* PanelMenusGet(Session* s);

// MENU <name>: reads the menu (MENU50 when there is no source, the parser's message on a
// fault; then the frame on top is drawn again and -1), lays it out in the body rows (" Option"
// as the command label in the style Legacy), pushes a "menu" frame unless that menu is on top
// already, and titles the window. More than 32 options keeps the first 32 (MENU55); a menu
// taller than the body rows shows what fits (MENU53); each said once while that menu stays up.
// 0 when shown.
int MenuRead(Session* s, std::string_view name);
// Enter on a menu: the command field's text (a leading '&' dropped and the text kept in the
// field, else the field emptied): empty shows the menu again; else the first option beginning
// with it (without regard to case) runs its command; else "x.y" runs as "=x.y" and anything else
// as typed. With no menu on top the text runs as a primary command.
void MenuEnter(Session* s);

// Builds the in-memory menu of a menu-bar level and, right after each entry's line, those of its
// submenus; the name of the level's menu.
std::string MenuBarToDynamicMenus(Session* s, const MenuBarMenu& level);
// The in-memory menu of that exact name, rewound; null when none.
DynamicMenu* DynamicMenuFind(Session* s, std::string_view name);
// The menu-bar entry whose ID is the number in the text, at any depth; null when none.
const MenuBarItem* MenuBarEntryFind(Session* s, std::string_view idText);
// A menu-bar entry chosen (its button clicked, or its line in a pull-down): runs its command, or
// pulls its submenu down at (row, column); MENUBAR10 / MENUBAR05 with the label otherwise.
void MenuBarPulldown(Session* s, std::string_view label, std::string_view idText, int row,
                     int column);
// Shows a submenu as a MENUBAR popup at (row, column): the items are the entries' names (" ..."
// after one with its own submenu), each entry's "ZMB.<letters>" variable holds its ID, and
// ZPOPUP.COL / ZPOPUP.ROW the place.
void MenuBarPopupShow(Session* s, const MenuBarMenu& submenu, int row, int column);

// The panel's calls (PanelCalls): MENU <name>, and a bar button's click on entry id (the
// button under the cursor gives the label; the pull-down opens at the cursor).
void MenuCommandRead(Session* s, std::string_view name);
void MenuBarButtonPulldown(Session* s, int id);
