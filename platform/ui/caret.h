// The caret and the two scroll bars of a window as the core sets them; a backend reads them when
// it draws the window.
#pragma once

#include "platform/ui/ui.h"

enum UiScrollBarId { UI_SCROLLBAR_HORZ = 0, UI_SCROLLBAR_VERT = 1 };

// The caret at pixel (x, y) of the window, shown.
void UiCaretSet(UiWindow window, int x, int y);
void UiCaretHide(UiWindow window);
// False when the window shows no caret; else its position.
bool UiCaretGet(UiWindow window, int* x, int* y);
// The caret's size in pixels (2 by 16 until set).
void UiCaretSetSize(UiWindow window, int width, int height);
void UiCaretGetSize(UiWindow window, int* width, int* height);
// A scroll bar's thumb position, 0..100.
void UiScrollBarSet(UiWindow window, int bar, int position);
int UiScrollBarGet(UiWindow window, int bar);
