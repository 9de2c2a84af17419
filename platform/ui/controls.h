// The state of the system's controls in the window model: the items of list and choice boxes with
// their selection and first row shown, the value of scroll bars and check boxes, the buttons of
// an image toolbar. Each change is shown by the backend; what the user changes is noted back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/pixel.h"

// Adds an item (in order for a sorted box, else at the end); its index.
int UiListAdd(UiWindow control, std::string_view text);
void UiListClear(UiWindow control);
int UiListCount(UiWindow control);
std::string UiListText(UiWindow control, int index);  // "" outside the items
// Selects or deselects an item; in a box without extended selection selecting one deselects the
// others. Outside the items nothing happens.
void UiListSelect(UiWindow control, int index, bool on);
bool UiListSelected(UiWindow control, int index);
std::vector<int> UiListSelection(UiWindow control);
int UiListCurrent(UiWindow control);  // the first selected item, -1 when none
void UiListSetTop(UiWindow control, int index);
int UiListTop(UiWindow control);

// A scroll bar's thumb (clamped to 0..100) or a check box's state (0 or 1).
void UiControlSetValue(UiWindow control, int value);
int UiControlValue(UiWindow control);

void UiToolbarSet(UiWindow toolbar, const std::vector<UiToolButton>& buttons);
