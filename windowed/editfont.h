// The Lumira edition's edit font: made from ZFONT.DISPLAY (face, points, weight, character set)
// with its cell (character width, character height, line height with ZEDIT.LINELEADING) kept in
// the session.
#pragma once

#include <string_view>

#include "core/session/fontsetting.h"

struct Session;

// Whether the face a backend used stands for the face asked for: the same face (any case), or a
// substitute of one of the fixed-pitch faces the editor knows (Courier, Fixedsys, Terminal,
// IBM3270).
bool EditFontFaceFits(std::string_view requested, std::string_view used);
// (Re)makes the edit font from ZFONT.DISPLAY: weight 700 for "Bold", the OEM set (code page 437)
// for "OEM", the pixel height from the points and the screen's dots per inch. A face with no font
// and no substitute, or a size that is not a number, gives "Unable to set edit font, '%s,%s,%s',
// using default font." and the backend's default fixed font.
void EditFontSet(Session* session);
