/*
 * Changes and reads the control state held in each window's UiWindowInfo. A setter fetches the
 * record for editing, changes it and then sends UI_SYNC_STATE, on which a backend brings its
 * control in line; getters only read and give an empty, zero or -1 result when there is no record.
 * The items and selected vectors run in parallel, one flag for each item, so code that adds or
 * removes items must change both.
 */
#include "platform/ui/controls.h"

#include <algorithm>

#include "platform/ui/window.h"

namespace {

bool Extended(const UiWindowInfo& info) {
    return info.kind == UI_KIND_LIST && (info.style & UI_STYLE_EXTENDED);
}

}  // namespace

int UiListAdd(UiWindow control, std::string_view text) {
    UiWindowInfo* info = UiWindowInfoEdit(control);
    if (!info) return -1;
    auto at = info->items.end();
    // upper_bound puts an equal item after those already there. The order is by byte value, so
    // "Zeta" comes before "apple".
    if (info->style & UI_STYLE_SORTED)
        at = std::upper_bound(info->items.begin(), info->items.end(), text,
                              [](std::string_view a, const std::string& b) { return a < b; });
    // Taken before the insert, which invalidates the iterator; the same index then places the new
    // item's flag.
    auto index = at - info->items.begin();
    info->items.insert(at, std::string(text));
    info->selected.insert(info->selected.begin() + index, false);
    UiWindowSync(control, UI_SYNC_STATE);
    return static_cast<int>(index);
}

void UiListClear(UiWindow control) {
    UiWindowInfo* info = UiWindowInfoEdit(control);
    if (!info) return;
    info->items.clear();
    info->selected.clear();
    info->topRow = 0;
    UiWindowSync(control, UI_SYNC_STATE);
}

int UiListCount(UiWindow control) {
    const UiWindowInfo* info = UiWindowInfoGet(control);
    return info ? static_cast<int>(info->items.size()) : 0;
}

std::string UiListText(UiWindow control, int index) {
    const UiWindowInfo* info = UiWindowInfoGet(control);
    if (!info || index < 0 || index >= static_cast<int>(info->items.size())) return "";
    return info->items[static_cast<size_t>(index)];
}

void UiListSelect(UiWindow control, int index, bool on) {
    UiWindowInfo* info = UiWindowInfoEdit(control);
    if (!info || index < 0 || index >= static_cast<int>(info->items.size())) return;
    // Clearing every flag first keeps at most one item selected in a box without extended
    // selection.
    if (on && !Extended(*info)) std::fill(info->selected.begin(), info->selected.end(), false);
    info->selected[static_cast<size_t>(index)] = on;
    // A choice box shows its selected item as its text; deselecting leaves that text as it was.
    if (info->kind == UI_KIND_CHOICE && on) info->text = info->items[static_cast<size_t>(index)];
    UiWindowSync(control, UI_SYNC_STATE);
}

bool UiListSelected(UiWindow control, int index) {
    const UiWindowInfo* info = UiWindowInfoGet(control);
    return info && index >= 0 && index < static_cast<int>(info->selected.size()) &&
           info->selected[static_cast<size_t>(index)];
}

std::vector<int> UiListSelection(UiWindow control) {
    std::vector<int> out;
    const UiWindowInfo* info = UiWindowInfoGet(control);
    if (!info) return out;
    for (size_t i = 0; i < info->selected.size(); ++i)
        if (info->selected[i]) out.push_back(static_cast<int>(i));
    return out;
}

// Selection indexes come in rising order, so with several selected this is the topmost one, not
// the latest chosen.
int UiListCurrent(UiWindow control) {
    std::vector<int> sel = UiListSelection(control);
    return sel.empty() ? -1 : sel.front();
}

void UiListSetTop(UiWindow control, int index) {
    UiWindowInfo* info = UiWindowInfoEdit(control);
    if (!info) return;
    // The inner max matters for an empty list: size - 1 is -1 there, and std::clamp needs a high
    // bound not below the low one. The row is then 0.
    info->topRow = std::clamp(index, 0, std::max(0, static_cast<int>(info->items.size()) - 1));
    UiWindowSync(control, UI_SYNC_STATE);
}

int UiListTop(UiWindow control) {
    const UiWindowInfo* info = UiWindowInfoGet(control);
    return info ? info->topRow : 0;
}

void UiControlSetValue(UiWindow control, int value) {
    UiWindowInfo* info = UiWindowInfoEdit(control);
    if (!info) return;
    // A check box turns 5 into 1, while other kinds keep 5 and cut 150 to 100.
    const int now = info->kind == UI_KIND_CHECKBOX ? (value != 0) : std::clamp(value, 0, 100);
    // Every cursor move sets the thumbs: the screen is told only of a change.
    if (now == info->value) return;
    info->value = now;
    UiWindowSync(control, UI_SYNC_STATE);
}

int UiControlValue(UiWindow control) {
    const UiWindowInfo* info = UiWindowInfoGet(control);
    return info ? info->value : 0;
}

// Replaces the whole table; an empty one leaves no buttons.
void UiToolbarSet(UiWindow toolbar, const std::vector<UiToolButton>& buttons) {
    UiWindowInfo* info = UiWindowInfoEdit(toolbar);
    if (!info) return;
    info->tools = buttons;
    UiWindowSync(toolbar, UI_SYNC_STATE);
}
