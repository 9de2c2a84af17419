// Fonts, shared by both editions: the general command FONTSET (a context, then the face, size,
// weight and character set stored in ZFONT.<CONTEXT>), the sizes offered for a face, and the
// machine's fixed-pitch faces, found once per run. On a character screen the terminal draws the
// text: the settings are stored and shown, never applied.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct Session;

// The longest face name the face list keeps.
inline constexpr size_t kFontFaceMax = 31;

// FONTSET <context>,<face>,<size>,<weight>,<charset>: fewer or more than five fields give
// FONTSET15, a field longer than its limit FONTSET20; either changes nothing. The context is
// upper-cased into ZFONT.<CONTEXT>. DISPLAY (the Tolmar edition: any context but PRINT) then
// makes the display font again where the front end draws one and rebuilds the current task's
// rows.
void FontSet(Session* s, std::string_view params);

// The five FONTSET fields as the command splits them: blanks and commas before a field are
// skipped, a field runs to the next comma (blanks inside it stay, blanks before the comma do
// not). At most six are kept, so that a sixth says "too many".
std::vector<std::string> FontSetFields(std::string_view params);

// The point sizes offered for a face, ascending, none above largest.
std::vector<int> FontSizes(std::string_view face, int largest);
// The largest size offered: 16 on a screen of at least 1200 by 800 pixels, else 14 (also when
// the screen does not tell its size).
int FontLargestSize(int screenWidth, int screenHeight);
int FontLargestSizeOfScreen();

// The machine's fixed-pitch faces, sorted by byte value, without duplicates; found on the first
// call (fontconfig's monospaced families, or a fixed list where fontconfig is missing) and kept
// in the session.
const std::vector<std::string>& FontFaces(Session* s);
// The faces of fc-list's output, one family a line: lines that are empty, longer than
// kFontFaceMax, hold a control character or are fontconfig's own warnings are left out; the
// rest sorted and without duplicates.
std::vector<std::string> FontFacesFromList(std::string_view text);

// The context the font dialogs work on: ZFONTCONTEXT, "DISPLAY" when it is empty.
std::string FontContext(Session* s);
// "Current:  Face-%s,  Size-%s,  Weight-%s,  Charset-%s" of ZFONT.<context>.
std::string FontCurrentText(Session* s, const std::string& context);
