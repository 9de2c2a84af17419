// Colour selectors: the foreground and background palette indexes (0..15) of each display element
// (0 "EDIT TEXT" .. 21 "SELECT ENTRY"), set from "<foreground>,<background>" texts.
#pragma once

#include <string_view>

struct Session;

// 0 with the element's colours, -1 for an element outside 0..21.
int ColorSelectorGet(Session* s, int element, int* fg, int* bg);
// 0, or -1 after a message for a colour outside 0..15 or equal colours; nothing is stored for an
// element outside 0..21 (-1, silent).
int ColorSelectorSet(Session* s, int element, int fg, int bg);
// Reads "<fg>,<bg>" (leading blanks, decimal, a comma and optional blanks) into the element; equal
// colours give 0,3 and a message.
void ColorSelectorParse(Session* s, int element, std::string_view text);
