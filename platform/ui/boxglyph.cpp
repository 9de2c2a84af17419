/*
 * Describes line-drawing and block characters by their shape, through two independent lookups that
 * keep no state. One gives the strokes that run from the cell's centre to its four sides, the
 * other names a filled or shaded block. No code point is known to both.
 */
#include "platform/ui/boxglyph.h"

namespace {

// An arm is 0 for no line, 1 for a single and 2 for a double one: U+2552 has {0, 1, 0, 2}, a
// single line down and a double line to the right.
struct BoxRow {
    char32_t cp;
    UiBoxArms arms;  // up, down, left, right
};

// The single and double lines and their mixtures (the box characters of code page 437 and the
// rest of U+2550 to U+256C).
constexpr BoxRow kBoxes[] = {
    {0x2500, {0, 0, 1, 1}}, {0x2502, {1, 1, 0, 0}}, {0x250C, {0, 1, 0, 1}}, {0x2510, {0, 1, 1, 0}},
    {0x2514, {1, 0, 0, 1}}, {0x2518, {1, 0, 1, 0}}, {0x251C, {1, 1, 0, 1}}, {0x2524, {1, 1, 1, 0}},
    {0x252C, {0, 1, 1, 1}}, {0x2534, {1, 0, 1, 1}}, {0x253C, {1, 1, 1, 1}}, {0x2550, {0, 0, 2, 2}},
    {0x2551, {2, 2, 0, 0}}, {0x2552, {0, 1, 0, 2}}, {0x2553, {0, 2, 0, 1}}, {0x2554, {0, 2, 0, 2}},
    {0x2555, {0, 1, 2, 0}}, {0x2556, {0, 2, 1, 0}}, {0x2557, {0, 2, 2, 0}}, {0x2558, {1, 0, 0, 2}},
    {0x2559, {2, 0, 0, 1}}, {0x255A, {2, 0, 0, 2}}, {0x255B, {1, 0, 2, 0}}, {0x255C, {2, 0, 1, 0}},
    {0x255D, {2, 0, 2, 0}}, {0x255E, {1, 1, 0, 2}}, {0x255F, {2, 2, 0, 1}}, {0x2560, {2, 2, 0, 2}},
    {0x2561, {1, 1, 2, 0}}, {0x2562, {2, 2, 1, 0}}, {0x2563, {2, 2, 2, 0}}, {0x2564, {0, 1, 2, 2}},
    {0x2565, {0, 2, 1, 1}}, {0x2566, {0, 2, 2, 2}}, {0x2567, {1, 0, 2, 2}}, {0x2568, {2, 0, 1, 1}},
    {0x2569, {2, 0, 2, 2}}, {0x256A, {1, 1, 2, 2}}, {0x256B, {2, 2, 1, 1}}, {0x256C, {2, 2, 2, 2}},
};

}  // namespace

// Leaves *arms untouched when it returns false, as for the heavy line U+2501, which has no row.
bool UiBoxArmsOf(char32_t cp, UiBoxArms* arms) {
    for (const BoxRow& row : kBoxes)
        if (row.cp == cp) {
            *arms = row.arms;
            return true;
        }
    return false;
}

// Partial blocks other than the four halves, such as U+2581, give UI_BLOCK_NONE.
UiBlockShape UiBlockShapeOf(char32_t cp) {
    switch (cp) {
        case 0x2588:
            return UI_BLOCK_FULL;
        case 0x2580:
            return UI_BLOCK_UPPER;
        case 0x2584:
            return UI_BLOCK_LOWER;
        case 0x258C:
            return UI_BLOCK_LEFT;
        case 0x2590:
            return UI_BLOCK_RIGHT;
        case 0x2591:
            return UI_BLOCK_LIGHT;
        case 0x2592:
            return UI_BLOCK_MEDIUM;
        case 0x2593:
            return UI_BLOCK_DARK;
        default:
            return UI_BLOCK_NONE;
    }
}
