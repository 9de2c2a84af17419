// Colour schemes of the Tolmar edition: the 16-colour palette and the foreground and background
// of the 27 display elements, kept in "<name>.cs" files along ZPATH.COLORIZATION, and the scheme
// the session uses.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct Session;

inline constexpr int kSchemeElements = 27;
inline constexpr const char* kDefaultScheme = "3270BLUE";

// Display elements as the panel numbers them (0 DialogLabel .. 26 CursorLine).
enum SchemeElement {
    SE_DIALOGLABEL, SE_DIALOGINPUT, SE_DIALOGBUTTON, SE_FILELISTDIR, SE_FILELISTFILE,
    SE_FILELISTSELECT, SE_STATUSLINE, SE_MESSAGELINE, SE_EDITTEXT, SE_BROWSETEXT,
    SE_SELECTEDTEXT, SE_FOUNDTEXT, SE_LINENUMBERS, SE_LINECOMMANDS, SE_LINELABELS,
    SE_BOUNDSLINE, SE_COLSLINE, SE_EXCLUDELINE, SE_FIELDBARLINE, SE_HEXLINE, SE_INSERTLINE,
    SE_MASKLINE, SE_NOTELINE, SE_RULERLINE, SE_TABSLINE, SE_TOFBOFLINE, SE_CURSORLINE,
};

struct ColorScheme {
    std::array<uint32_t, 16> palette{};                       // 0x00BBGGRR per index
    std::array<std::array<uint8_t, 2>, kSchemeElements> elements{};  // foreground, background
};

// The built-in scheme: the default palette and the elements' built-in colours.
ColorScheme ColorSchemeBuiltIn();
// The scheme the session uses (the built-in one until a scheme is read).
const ColorScheme& ColorSchemeCurrent(Session* s);
// Replaces the session's scheme and hands it to the front end (see ColorSchemeSetApply).
void ColorSchemeSet(Session* s, const ColorScheme& scheme);
// The front end's hook that puts a scheme on screen (palette and element colours); null: none.
using ColorSchemeApplyFn = void (*)(Session* s, const ColorScheme& scheme);
void ColorSchemeSetApply(ColorSchemeApplyFn fn);

// Reads "<name in lower case>.cs" found along ZPATH.COLORIZATION over the session's scheme and
// sets ZCOLORSCHEME to name. 0, or -1 after DLGCLRLIST45 (nothing changed). A name holding '/'
// or starting with '.' names no scheme.
int ColorSchemeRead(Session* s, std::string_view name);
// Writes the session's scheme as the scheme ZCOLORSCHEME names, into the first folder of
// ZPATH.COLORIZATION, whole. 0, or -1 after DLGCLRLIST50.
int ColorSchemeWrite(Session* s);
// The file text of a scheme under a name.
std::string ColorSchemeText(std::string_view name, const ColorScheme& scheme);
// Gives every element whose foreground equals its background 0,3; when any changed, one message
// names the scheme and the last such element. The number of elements changed.
int ColorSchemeElements(Session* s, std::string_view name, ColorScheme* scheme);
