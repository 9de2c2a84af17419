/*
 * Shows option menus, runs what is entered on them, and opens menu bar items as commands or
 * popups. Reading a menu chooses a line source, either a .mnu file or lines generated from the
 * menu bar, parses it, lays the options out on the cleared panel and pushes a frame unless that
 * menu is already on top. The parsed definition stays in the panel's menu state as the current
 * one, and Enter later matches the command field against it. Menu bar items are looked up by id
 * through all levels.
 */
#include "panel/menu.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "core/profiles/pathsearch.h"
#include "core/session/command.h"
#include "core/session/frame.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/title.h"
#include "core/session/var.h"
#include "panel/colorscheme.h"
#include "panel/fieldedit.h"
#include "panel/fixedrows.h"
#include "panel/frames.h"
#include "panel/options.h"
#include "panel/panel.h"
#include "panel/panelstate.h"
#include "panel/stand_ins.h"
#include "panel/status_clock.h"

namespace {

// Used for the menu's file name: the name is held in upper case, but the file is looked for in
// lower case.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Fills with blanks up to the width so that columns line up; a text already that long is returned
// uncut.
std::string Padded(std::string text, size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

// Lines of an open menu file: each cut at the longest a menu line may be (the rest of a longer
// line is passed over, never read as a line of its own).
MenuLineSource FileLines(std::FILE* f) {
    // The source borrows the open file, which must stay open until parsing is over; MenuLoad holds
    // it for that long.
    return [f](std::string* line) {
        line->clear();
        int c = std::fgetc(f);
        // Only an end of file before the first character ends the source. A last line without a
        // newline is still delivered, and an empty line counts as a line.
        if (c == EOF) return false;
        while (c != EOF && c != '\n') {
            if (line->size() <= kMenuLineMax) line->push_back(static_cast<char>(c));
            c = std::fgetc(f);
        }
        return true;
    };
}

MenuLineSource DynamicLines(DynamicMenu* menu) {
    // The reading position is kept in the menu, not in the source, so a second source would go on
    // where the first stopped. DynamicMenuFind sets it back to 0 before each use. The menu must
    // not move in memory while the source is in use.
    return [menu](std::string* line) {
        if (menu->readAt >= menu->lines.size()) return false;
        *line = menu->lines[menu->readAt++];
        return true;
    };
}

// The menu's source parsed into def: false after its message.
bool MenuLoad(Session* s, MenuDef* def) {
    if (VarGet(s, "ZMENUSTYLE") == "ModernV") {
        PanelMenus* m = PanelMenusGet(s);
        // The menu bar is converted once: later reads find the list filled and reuse it.
        if (m->dynamic.empty())
            if (const MenuBarMenu* bar = PanelMenuBar(s)) MenuBarToDynamicMenus(s, *bar);
        // The other menus (KEYS, a MENU typed) still come from their files.
        if (DynamicMenu* menu = DynamicMenuFind(s, def->name))
            return MenuDefParse(s, DynamicLines(menu), def);
    }
    std::unique_ptr<PathFile> f = FileOpenByPath(s, "ZPATH.MENUS", Lower(def->name) + ".mnu", "r");
    if (!f || !f->stream) {
        ShowMsg(s, "MENU50", "Unable to open menu definition file %s.MNU", def->name.c_str());
        return false;
    }
    return MenuDefParse(s, FileLines(f->stream), def);
}

void Colors(Session* s, int element, int* fg, int* bg) {
    // A failed lookup sets both colors to 0, so the caller never works with unset values.
    if (PanelColorSelectorGet(s, element, fg, bg) != 0) *fg = *bg = 0;
}

// A STATIC text at column col, cut to what the row holds; 0 when placed or nothing fits.
int AddText(Panel* p, std::string_view name, const std::string& text, int row, int col, int fg,
            int bg) {
    int len = static_cast<int>(std::min<size_t>(text.size(), kPanelMaxCols));
    // The object keeps its full length while the shown part is cut to the space left of the row. A
    // text starting beyond the row counts as success, so in a narrow window the option stays and
    // just loses its text.
    int shown = std::min(len, p->columns - col);
    if (shown < 1) return 0;
    return DLMAddObj(p, name, text, "", POBJ_STATIC, row, col, shown, len, fg, bg);
}

// The options, one a row from the second body row; the number of options placed.
size_t Layout(Session* s, Panel* p, const MenuDef& def) {
    // A first pass finds the widest option and verb, so that the columns line up over all entries,
    // including those that will not fit.
    size_t optionWidth = 0, verbWidth = 0;
    bool verbs = false;
    for (const MenuDefEntry& e : def.entries) {
        optionWidth = std::max(optionWidth, e.option.size());
        verbWidth = std::max(verbWidth, e.verb.size());
        verbs |= e.hasVerb;
    }
    int buttonFg, buttonBg, labelFg, labelBg;
    Colors(s, PE_DIALOGBUTTON, &buttonFg, &buttonBg);
    Colors(s, PE_DIALOGLABEL, &labelFg, &labelBg);
    // One blank on each side of the option. With options "1" and "10" the width is 2, the button 4
    // and the verb column 2 + 4 + 1 = 7; verbs of up to 8 characters put the annotation at 7 + 8 +
    // 2 = 17. Without verbs it starts at 2 + 4 + 2 = 8.
    int buttonWidth = static_cast<int>(optionWidth) + 2;
    int verbCol = 2 + buttonWidth + 1;
    int annotationCol = (verbs ? verbCol + static_cast<int>(verbWidth) : 2 + buttonWidth) + 2;
    // The first body row stays free, so a body of 10 rows takes 9 options; the lower bound keeps a
    // body of no rows from giving a negative count.
    int fitting = std::max(p->bodyRows - 1, 0);
    size_t placed = 0;
    for (const MenuDefEntry& e : def.entries) {
        if (placed == static_cast<size_t>(fitting)) break;
        int row = p->firstBodyRow + 1 + static_cast<int>(placed);
        std::string caption = " " + Padded(e.option, optionWidth) + " ";
        int shown = std::min(buttonWidth, p->columns - 2);
        if (shown < 1 || DLMAddObj(p, "MENUOPTION", caption, e.option, POBJ_BUTTON, row, 2, shown,
                                   buttonWidth, buttonFg, buttonBg) != 0)
            break;
        if (verbs &&
            AddText(p, "MENUVERB", Padded(e.verb, verbWidth), row, verbCol, labelFg, labelBg) != 0)
            break;
        if (!e.annotation.empty() &&
            AddText(p, "MENUANNOTATION", e.annotation, row, annotationCol, labelFg, labelBg) != 0)
            break;
        // Counted only after every part of the row was added, so MenuRead can compare the count
        // with the number of entries to see whether options are missing.
        ++placed;
    }
    return placed;
}

// A menu from a file keeps its own title. Generated menus carry a title starting with DynamicMenu,
// which is replaced: the first one, made from the bar's top level, gets the primary title and the
// others the edition and version.
std::string WindowTitle(Session* s, const MenuDef& def) {
    if (def.title.rfind("DynamicMenu", 0) != 0) return def.title;
    if (def.title == "DynamicMenu001") return VarGet(s, "ZPRIMETITLE");
    return "VEK/" + VarGet(s, "ZVEKEDITION") + "Edition " + VarGet(s, "ZVEKVERSION");
}

// The frame on top drawn again after a menu could not be shown; with none there is nothing to
// draw (and no reason to end the program).
void RedrawAfterFault(Session* s) {
    if (DisplayFrameTop(s)) PanelFrameRedraw(s);
}

// Searches depth first: an item's submenu is gone through before the next item on the same level.
// The result points into the menu bar and is valid only as long as the bar is.
const MenuBarItem* FindIn(const MenuBarMenu& menu, int id) {
    for (const MenuBarItem& item : menu.items) {
        if (item.id == id) return &item;
        if (item.submenu)
            if (const MenuBarItem* found = FindIn(*item.submenu, id)) return found;
    }
    return nullptr;
}

}  // namespace

void MenuBarButtonPulldown(Session* s, int id) {
    Panel* p = SessionGetPanel(s);
    int row = PanelGetCursorRow(p), column = PanelGetCursorCol(p);
    // The label serves the messages alone and stays empty when no object lies under the cursor;
    // the item itself is found by its id.
    std::string label;
    if (PanelObject* b = PanelObjectAt(p, row, column)) label = PanelObjectGetValue(p, b);
    MenuBarPulldown(s, label, std::to_string(id), row, column);
}

void MenuCommandRead(Session* s, std::string_view name) {
    MenuRead(s, name);
}

// Creates the menu state on first use. The panel state owns it, so callers must not free the
// pointer.
PanelMenus* PanelMenusGet(Session* s) {
    PanelState* st = PanelStateGet(s);
    if (!st->menus) st->menus = std::make_shared<PanelMenus>();
    return st->menus.get();
}

int MenuRead(Session* s, std::string_view name) {
    PanelMenus* m = PanelMenusGet(s);
    auto def = std::make_unique<MenuDef>();
    // The name is copied, cut and upper-cased before the current definition is released, so it
    // would survive even if it pointed into that definition.
    def->name = AsciiUpper(name.substr(0, std::min(name.size(), kMenuNameMax)));
    // Dropped before loading: after a failed read there is no current menu, and MenuEnter will not
    // match input against an old one.
    m->current.reset();
    Panel* p = SessionGetPanel(s);
    if (!MenuLoad(s, def.get()) || !p) {
        RedrawAfterFault(s);
        return -1;
    }
    m->current = std::move(def);
    const MenuDef& menu = *m->current;
    if (VarGet(s, "ZMENUSTYLE") == "Legacy") PanelSetCommandLabel(p, 'O');
    PanelClearBody(p);
    size_t placed = Layout(s, p, menu);
    const DisplayFrame* top = DisplayFrameTop(s);
    // Reading the menu that is already on top redraws it in place; pushing again would make the
    // user end the same menu twice.
    bool pushed = !(top && top->kind == "menu" && top->name == menu.name);
    if (pushed) PanelDisplayFramePush(s, "menu", menu.name);
    StatusClockShow(s);
    PanelInvalidateAll(p);
    PanelCursorToCommandField(p);
    MainTitleUpdate(s, WindowTitle(s, menu));
    // Said once, when the menu comes up (not each time it is drawn again): a file cut at the
    // options a menu holds, and a terminal that cannot be made taller.
    bool clipped = placed < menu.entries.size();
    if (m->noted != menu.name) {
        if (menu.cut)
            ShowMsg(s, "MENU55", "Menu %s has more than %zu options: the rest are left out.",
                    menu.name.c_str(), kMenuEntriesMax);
        if (clipped)
            ShowMsg(s, "MENU53",
                    "Menu %s does not fit the window: it shows %zu of its %zu options.",
                    menu.name.c_str(), placed, menu.entries.size());
    }
    // Remembers the menu just reported, so a redraw does not repeat its messages. A menu that fits
    // and is complete clears the name, so the messages can come again later.
    m->noted = clipped || menu.cut ? menu.name : std::string();
    return 0;
}

void MenuEnter(Session* s) {
    const DisplayFrame* top = DisplayFrameTop(s);
    PanelMenus* m = PanelMenusGet(s);
    Panel* p = SessionGetPanel(s);
    // The definition must belong to the frame on top; if another menu or a dialog has come
    // between, Enter is treated as ordinary field input.
    if (!p || !top || top->kind != "menu" || !m->current || m->current->name != top->name) {
        StandInFieldRun(s);
        return;
    }
    std::string text = PanelGetCommandField(p);
    // A leading ampersand is taken off the command that runs, but the field keeps the text as
    // typed; without it the field is emptied.
    if (!text.empty() && text[0] == '&')
        text.erase(0, 1);
    else
        PanelSetCommandField(p, "");
    PanelCursorToCommandField(p);
    std::string name = m->current->name;
    if (text.empty()) {
        // The frame is dropped first, so that MENU finds a different top and pushes this menu
        // afresh. The name was copied beforehand because reading a menu replaces the current
        // definition.
        DisplayFrameDrop(s);
        PrimaryCommandRun(s, "MENU " + name);
        return;
    }
    std::string upper = AsciiUpper(text);
    for (const MenuDefEntry& e : m->current->entries) {
        // The typed text need only be the beginning of an option, in either case, and the first
        // match in menu order wins: "1" takes "1" or "10", whichever is listed first.
        if (AsciiUpper(e.option).rfind(upper, 0) == 0) {
            std::string command = e.command;  // the run may read another menu
            PrimaryCommandRun(s, command);
            return;
        }
    }
    // No option matched. Text with a period in second place, such as "3.4", is run as "=3.4";
    // anything else runs as a command of its own.
    PrimaryCommandRun(s, text.size() > 1 && text[1] == '.' ? "=" + text : text);
}

std::string MenuBarToDynamicMenus(Session* s, const MenuBarMenu& level) {
    PanelMenus* m = PanelMenusGet(s);
    char title[32];
    std::snprintf(title, sizeof title, "DynamicMenu%03d", ++m->counter);
    // An index is kept, not a reference: the recursive call below adds to the same vector, which
    // may move its elements.
    size_t index = m->dynamic.size();
    m->dynamic.push_back(
        DynamicMenu{AsciiUpper(title), {"Title=\"" + std::string(title) + "\""}, 0});
    for (const MenuBarItem& item : level.items) {
        std::string line = "\"" + item.name + "\",\"NULL\",";
        if (item.submenu) {
            // The submenu's lines follow this one; its name is known before it is built.
            char sub[32];
            // The submenu takes the next number as soon as it is built, so the name must be formed
            // right before the recursion. With the counter at 1 the line says DYNAMICMENU002; if
            // that menu has a submenu of its own it gets 003, and the next sibling 004.
            std::snprintf(sub, sizeof sub, "DYNAMICMENU%03d", m->counter + 1);
            m->dynamic[index].lines.push_back(line + "menu " + sub);
            MenuBarToDynamicMenus(s, *item.submenu);
            if (item.name == "Help") m->helpMenu = sub;
        } else {
            m->dynamic[index].lines.push_back(line + item.command);
        }
    }
    return m->dynamic[index].name;
}

// Finding a menu also rewinds it, so each search makes its lines readable from the start. The
// names are stored in upper case and compared exactly.
DynamicMenu* DynamicMenuFind(Session* s, std::string_view name) {
    for (DynamicMenu& menu : PanelMenusGet(s)->dynamic) {
        if (menu.name == name) {
            menu.readAt = 0;
            return &menu;
        }
    }
    return nullptr;
}

const MenuBarItem* MenuBarEntryFind(Session* s, std::string_view idText) {
    const MenuBarMenu* bar = PanelMenuBar(s);
    std::string text(idText);
    char* end = nullptr;
    long id = std::strtol(text.c_str(), &end, 10);
    // Text that does not begin with a number gives null, as does a missing menu bar. Characters
    // behind the digits are ignored, so "12x" looks for item 12.
    if (!bar || text.empty() || end == text.c_str()) return nullptr;
    return FindIn(*bar, static_cast<int>(id));
}

void MenuBarPulldown(Session* s, std::string_view label, std::string_view idText, int row,
                     int column) {
    std::string shown(label);
    const MenuBarItem* item = MenuBarEntryFind(s, idText);
    if (!item) {
        ShowMsg(s, "MENUBAR10", "Menu item not found:  %s", shown.c_str());
    } else if (!item->command.empty()) {
        // Copied because the command may change the menu bar that the item belongs to.
        std::string command = item->command;
        PrimaryCommandRun(s, command);
    } else if (item->submenu) {
        MenuBarPopupShow(s, *item->submenu, row, column);
    } else {
        ShowMsg(s, "MENUBAR05", "Menu item has no primary command or sub-menu:  %s", shown.c_str());
    }
}

void MenuBarPopupShow(Session* s, const MenuBarMenu& submenu, int row, int column) {
    std::vector<std::string> items;
    std::vector<int> entries;
    for (const MenuBarItem& item : submenu.items) {
        // The dots mark an item that leads to a further menu.
        items.push_back(item.submenu ? item.name + " ..." : item.name);
        entries.push_back(item.id);
        std::string var = "ZMB.";
        for (char c : item.name)
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) var += c;
        VarSet(s, var, std::to_string(item.id));
    }
    // The position is stored before the popup call, which is not given it as an argument.
    VarSet(s, "ZPOPUP.COL", std::to_string(column));
    VarSet(s, "ZPOPUP.ROW", std::to_string(row));
    // The popup keeps each item's entry, so two items of one "ZMB." name run their own.
    PanelStateGet(s)->calls.popupShow(s, "MENUBAR", items, entries);
}
