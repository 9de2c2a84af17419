// Font settings (ZFONT.DISPLAY, ZFONT.PRINT): a face, a size in points, a weight and a character
// set, separated by commas ("Courier,10,Normal,DEFAULT").
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The comma-separated fields of a font setting; always at least one.
std::vector<std::string> FontSpecSplit(std::string_view setting);
