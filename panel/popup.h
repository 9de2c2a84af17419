// Popup menus of the Tolmar edition: the short context menus on an input field, a dialog's list
// row, a file-list entry, an edit task, a choice field's arrow, the path and type histories, and
// under a menu-bar button. A terminal has no native menus, so a popup is a boxed list drawn over
// the panel at ZPOPUP.COL / ZPOPUP.ROW (the kinds that open to the left end there), run modally:
// Up and Down (or a first letter) move the bar, Enter or a click chooses, Escape or a click outside
// dismisses. The choice comes back to the window as command 100 + n, n counting from 0 with the
// separators, and PopupMenuCommand acts on it by the popup's kind.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct Session;

// The item list keeps the layout of a 1,024-byte buffer of texts each ended by a NUL, the list
// ended by an empty text: an item that would not fit is left out, never written past the end.
inline constexpr size_t kPopupItemsBytes = 1024;
// Command identifiers of popup items: 100 + n.
inline constexpr int kPopupFirstId = 100;
inline constexpr int kPopupLastId = 199;

struct PanelPopup {
    std::string kind;                // upper-cased: INPUTFIELD, DLGLIST, FILELIST, EDIT, ...
    std::vector<std::string> items;  // "SEPARATOR" is a separator line
    std::vector<int> entries;        // MENUBAR: each item's menu-bar entry id (0: look it up)
    bool made = false;               // a popup was shown since the session began
};

// POPUPMENU <kind>: records the kind (upper-cased), builds its item list and shows it with
// PopupMenuTrack. A kind without a builder (MAINMENU among them) records the kind and shows
// nothing; so do DLGLIST without a LIST that has a POPUP text and CHOICE without an object under
// the cursor.
void PopupMenuBuild(Session* s, std::string_view kind);
// Sets the kind and the item list for a caller that fills its own (the menu bar): entries, when
// given, are the menu-bar entry ids of the items in order. Items past the list's room are left
// out; the number kept.
int PopupMenuItemsSet(Session* s, std::string_view kind, const std::vector<std::string>& items,
                      const std::vector<int>& entries = {});
// Shows the session's item list as a boxed list and waits for the choice, which is posted to the
// main window as command 100 + n. An empty list shows nothing.
void PopupMenuTrack(Session* s);
// PopupMenuItemsSet, then PopupMenuTrack: the menu bar's pull-downs come this way.
void PopupMenuShow(Session* s, std::string_view kind, const std::vector<std::string>& items,
                   const std::vector<int>& entries);
// The window's command 100..199: acts on item id - 100 of the popup last shown by its kind.
// Nothing before the first popup or for an id past the list.
void PopupMenuCommand(Session* s, int id);
