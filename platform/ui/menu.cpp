/*
 * Keeps a window's menu bar as a tree of items in its window record and edits that tree by item
 * id. A change is written to the record first and announced with UI_SYNC_MENU afterwards, so the
 * backend is told when the tree is already complete. Opening a menu by letter and showing a popup
 * go straight to the pixel backend, and give false or 0 where it offers no such function.
 */
#include "platform/ui/menu.h"

#include "platform/ui/window.h"

namespace {

// Searches depth first, an item before its children, so the first of two items with the same id
// wins. Id 0 never matches, because separators carry it.
UiMenuItem* Find(std::vector<UiMenuItem>& items, int id) {
    for (UiMenuItem& item : items) {
        if (item.id == id && id != 0) return &item;
        if (UiMenuItem* inner = Find(item.children, id)) return inner;
    }
    return nullptr;
}

const std::vector<UiMenuItem>& NoMenu() {
    // Static because UiMenuBar returns a reference to it for an unknown window.
    static const std::vector<UiMenuItem> none;
    return none;
}

}  // namespace

void UiMenuBarSet(UiWindow window, const std::vector<UiMenuItem>& items) {
    UiWindowInfo* info = UiWindowInfoEdit(window);
    if (!info) return;
    info->menu = items;
    UiWindowSync(window, UI_SYNC_MENU);
}

const std::vector<UiMenuItem>& UiMenuBar(UiWindow window) {
    const UiWindowInfo* info = UiWindowInfoGet(window);
    return info ? info->menu : NoMenu();
}

const UiMenuItem* UiMenuFind(UiWindow window, int id) {
    UiWindowInfo* info = UiWindowInfoEdit(window);
    return info ? Find(info->menu, id) : nullptr;
}

bool UiMenuOpen(UiWindow window, char letter) {
    const UiPixelBackend* p = UiPixel();
    return p && p->menuOpen && p->menuOpen(window, letter);
}

namespace {
bool EnableTree(std::vector<UiMenuItem>& items, const std::function<bool(int)>& enabled) {
    bool changed = false;
    for (UiMenuItem& item : items) {
        if (!item.children.empty()) {
            // The recursive call stands left of the || so that it runs even when changed is
            // already true; the other way round, later sub-menus would be skipped.
            changed = EnableTree(item.children, enabled) || changed;
        } else if (item.id != 0) {
            bool on = enabled(item.id);
            changed = changed || item.enabled != on;
            item.enabled = on;
        }
    }
    return changed;
}
}  // namespace

void UiMenuEnableAll(UiWindow window, const std::function<bool(int)>& enabled) {
    UiWindowInfo* info = UiWindowInfoEdit(window);
    if (info && EnableTree(info->menu, enabled)) UiWindowSync(window, UI_SYNC_MENU);
}

void UiMenuEnable(UiWindow window, int id, bool enabled) {
    UiWindowInfo* info = UiWindowInfoEdit(window);
    UiMenuItem* item = info ? Find(info->menu, id) : nullptr;
    // An unchanged state sends no sync.
    if (!item || item->enabled == enabled) return;
    item->enabled = enabled;
    UiWindowSync(window, UI_SYNC_MENU);
}

void UiMenuCheck(UiWindow window, int id, bool checked) {
    UiWindowInfo* info = UiWindowInfoEdit(window);
    UiMenuItem* item = info ? Find(info->menu, id) : nullptr;
    if (!item || item->checked == checked) return;
    item->checked = checked;
    UiWindowSync(window, UI_SYNC_MENU);
}

int UiPopupMenu(UiWindow window, const std::vector<UiMenuItem>& items, int x, int y) {
    const UiPixelBackend* p = UiPixel();
    if (p && p->popupMenu) return p->popupMenu(window, items, x, y);
    return 0;
}
