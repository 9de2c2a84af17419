// Message boxes drawn over the panel: the layout of a box as cells and its answer from keys and
// clicks (Tab, Back-Tab and the arrows move between the buttons, Enter or Space presses the one
// with the focus, a button's first letter presses it, Escape cancels where the box can).
#pragma once

#include <string_view>
#include <vector>

#include "platform/ui/ui.h"

struct TermBoxButton {
    int answer = 0;  // UI_ANSWER_*
    int col = 0;     // 0-based, within the box
    int width = 0;
};

struct TermBox {
    int type = UI_BOX_OK;
    int top = 0, left = 0;  // 0-based screen position of the box
    UiGrid cells;           // the box, colours as palette indexes
    int buttonRow = 0;      // row of the buttons within the box
    std::vector<TermBoxButton> buttons;
    int focus = 0;  // index of the button with the focus
};

// Lays the box out centred on a screen of the given size: the title bar, the text (wrapped at
// blanks, "\n" starting a new line) and the buttons, the default answer's button focused.
void TermBoxLayout(TermBox* box, std::string_view text, std::string_view title, int type,
                   int defaultAnswer, int screenRows, int screenCols);
// Applies one input message; returns the answer it gives, or 0 to keep the box up (the focus may
// have moved: lay the cells out again with TermBoxPaintButtons).
int TermBoxInput(TermBox* box, const UiMsg& msg);
// Paints the buttons row again for the current focus.
void TermBoxPaintButtons(TermBox* box);
