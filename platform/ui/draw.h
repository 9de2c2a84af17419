// Drawing in pixel windows: fonts by face, points, weight and character set with their metrics
// (the backend substitutes a face it does not have), and, from within a window's UI_PAINT,
// filled rectangles, runs of bytes in a font and two colours, and lines. Colours are indexes into
// the 16-colour palette (UiSetPalette). A run's bytes are drawn through the font's display
// character set: ISO 8859-1, or code page 437 for an OEM font, so that all 256 values show.
#pragma once

#include <string_view>

#include "platform/ui/pixel.h"

// Makes a font (the same request gives the same font again). Never fails: a face the backend cannot
// make becomes the nearest one it can, and metrics tell which.
UiFont UiFontCreate(const UiFontSpec& request);
const UiFontMetrics& UiFontGetMetrics(UiFont font);
const UiFontSpec& UiFontGetSpec(UiFont font);
// A point size as a pixel height: points * dpi / 72, to the nearest pixel.
int UiPointsToPixels(int points);

void UiFill(UiWindow window, const UiRect& rect, int color);
// The bytes from (x, y), the top left of the first character cell, each cell filled with bg.
void UiTextRun(UiWindow window, int x, int y, std::string_view bytes, UiFont font, int fg, int bg);
void UiLine(UiWindow window, int x1, int y1, int x2, int y2, int color);
// Asks for a UI_PAINT of the rectangle (all of the window when empty).
void UiInvalidate(UiWindow window, const UiRect& rect = {});
