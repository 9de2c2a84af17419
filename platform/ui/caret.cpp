/*
 * Keeps each window's caret and scroll bar positions in one map that lives as long as the process.
 * Setters make a window's entry on first use; getters only look it up and fall back to defaults,
 * so asking adds nothing. Caret changes are stored before UI_SYNC_CARET is sent, because the FLTK
 * backend answers it by reading them back; scroll bar positions are stored without a sync.
 */
#include "platform/ui/caret.h"

#include <algorithm>
#include <map>

#include "platform/ui/window.h"

namespace {

struct WindowMarks {
    bool caretShown = false;
    int caretX = 0, caretY = 0;
    int caretWidth = 2, caretHeight = 16;
    int bars[2] = {0, 0};
};

std::map<UiWindow, WindowMarks>& Marks() {
    static std::map<UiWindow, WindowMarks> marks;
    return marks;
}

}  // namespace

void UiCaretSet(UiWindow window, int x, int y) {
    WindowMarks& m = Marks()[window];
    m.caretShown = true;
    m.caretX = x;
    m.caretY = y;
    UiWindowSync(window, UI_SYNC_CARET);
}

void UiCaretHide(UiWindow window) {
    Marks()[window].caretShown = false;
    UiWindowSync(window, UI_SYNC_CARET);
}

bool UiCaretGet(UiWindow window, int* x, int* y) {
    auto it = Marks().find(window);
    if (it == Marks().end() || !it->second.caretShown) return false;
    if (x) *x = it->second.caretX;
    if (y) *y = it->second.caretY;
    return true;
}

// Sizing neither shows nor moves the caret; a width or height below 1 becomes 1, so a shown caret
// has some area.
void UiCaretSetSize(UiWindow window, int width, int height) {
    WindowMarks& m = Marks()[window];
    m.caretWidth = std::max(width, 1);
    m.caretHeight = std::max(height, 1);
    UiWindowSync(window, UI_SYNC_CARET);
}

void UiCaretGetSize(UiWindow window, int* width, int* height) {
    auto it = Marks().find(window);
    const WindowMarks m = it == Marks().end() ? WindowMarks{} : it->second;
    if (width) *width = m.caretWidth;
    if (height) *height = m.caretHeight;
}

void UiScrollBarSet(UiWindow window, int bar, int position) {
    // bar indexes the two-element array directly, so other values must stop here.
    if (bar != UI_SCROLLBAR_HORZ && bar != UI_SCROLLBAR_VERT) return;
    Marks()[window].bars[bar] = std::clamp(position, 0, 100);
}

int UiScrollBarGet(UiWindow window, int bar) {
    if (bar != UI_SCROLLBAR_HORZ && bar != UI_SCROLLBAR_VERT) return 0;
    auto it = Marks().find(window);
    return it == Marks().end() ? 0 : it->second.bars[bar];
}
