// Box-drawing and block characters as shapes: a window backend draws these itself so that frames
// join from cell to cell whatever the font's own glyphs are.
#pragma once

#include <cstdint>

// The arms of a box-drawing character from the cell's middle to its edges: 0 none, 1 a single
// line, 2 a double line.
struct UiBoxArms {
    uint8_t up = 0, down = 0, left = 0, right = 0;
};

// The arms of cp, a single or double box-drawing character (U+2500 to U+256C); false for any
// other character.
bool UiBoxArmsOf(char32_t cp, UiBoxArms* arms);

// A block element as the part of the cell it fills.
enum UiBlockShape {
    UI_BLOCK_NONE,
    UI_BLOCK_FULL,
    UI_BLOCK_UPPER,  // the upper half
    UI_BLOCK_LOWER,
    UI_BLOCK_LEFT,
    UI_BLOCK_RIGHT,
    UI_BLOCK_LIGHT,  // shades: a quarter, a half and three quarters of the pixels
    UI_BLOCK_MEDIUM,
    UI_BLOCK_DARK,
};

UiBlockShape UiBlockShapeOf(char32_t cp);
