// The session's colour table as values: the foreground/background pair of each display element
// (a colour selector) and the 16 palette entries, with the "<fg>,<bg>" text that the Options files
// and the ZCOLOR variables give a selector. The table itself is EditSessionState's (editstate.h).
#pragma once

#include <cstdint>
#include <string_view>

struct Session;

// Stores a pair for an element (0..21); refuses with a message (empty ID) a colour above 15 or
// equal colours. 0, or -1 (also, silently, for an element outside 0..21).
int ColorSelectorSet(Session* session, int element, int fg, int bg);
void ColorSelectorGet(const Session* session, int element, int* fg, int* bg);
// Applies a "<fg>,<bg>" text to an element; equal numbers store 0,3 and say so. A text that is not
// two numbers changes nothing (-1).
int ColorSelectorParse(Session* session, int element, std::string_view text);
// The session palette: 16 colours of 0xRRGGBB (red in bits 16-23, blue in bits 0-7); an index
// outside 0..15 reads 0 and stores nothing. In the Tolmar edition it is a copy of the colour
// scheme's palette (panel/colorscheme.h), which is where that edition changes it.
uint32_t SessionGetPaletteColor(const Session* session, int index);
void SessionSetPaletteColor(Session* session, int index, uint32_t color);
// A colour as the ZCOLOR.PALETTE variables keep it (a Windows value, 0x00BBGGRR) as 0xRRGGBB.
uint32_t PaletteRgbFromColorRef(uint32_t colorRef);
