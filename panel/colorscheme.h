// Colour schemes of the Tolmar edition: the 16-colour palette and the foreground and background
// of the 27 display elements, kept in "<name>.cs" files along ZPATH.COLORIZATION, and the scheme
// the session uses.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct Session;

inline constexpr const char* kDefaultScheme = "3270BLUE";

// Display elements, numbered as the scheme files and the element colour selectors count them.
enum PanelElement {
    PE_DIALOGLABEL,
    PE_DIALOGINPUT,
    PE_DIALOGBUTTON,
    PE_FILELISTDIR,
    PE_FILELISTFILE,
    PE_FILELISTSELECT,
    PE_STATUSLINE,
    PE_MESSAGELINE,
    PE_EDITTEXT,
    PE_BROWSETEXT,
    PE_SELECTEDTEXT,
    PE_FOUNDTEXT,
    PE_LINENUMBERS,
    PE_LINECOMMANDS,
    PE_LINELABELS,
    PE_BOUNDSLINE,
    PE_COLSLINE,
    PE_EXCLUDELINE,
    PE_FIELDBARLINE,
    PE_HEXLINE,
    PE_INSERTLINE,
    PE_MASKLINE,
    PE_NOTELINE,
    PE_RULERLINE,
    PE_TABSLINE,
    PE_TOFBOFLINE,
    PE_CURSORLINE,
    PE_COUNT
};
inline constexpr int kSchemeElements = PE_COUNT;

// The one home of the edition's colours: the session palette (core/session/color_selectors.h) is a
// copy of this palette, and the painter reads both palette and elements from here.
struct ColorScheme {
    std::array<uint32_t, 16> palette{};  // 0xRRGGBB per index: red bits 16-23, blue bits 0-7
    std::array<std::array<uint8_t, 2>, kSchemeElements> elements{};  // foreground, background
};

// The built-in scheme: the default palette and the elements' built-in colours.
ColorScheme ColorSchemeBuiltIn();
// The scheme the session uses (the built-in one until a scheme is read).
const ColorScheme& ColorSchemeCurrent(Session* s);
// Replaces the session's scheme, copies its palette into the session palette, has the panel send
// the palette again and lays the session's Panel out again, its objects in the new colours.
void ColorSchemeSet(Session* s, const ColorScheme& scheme);
// Changes one palette entry (index 0..15, 0xRRGGBB) or one element's pair in the session's
// scheme, keeping the session palette's copy; -1 (nothing changed, nothing shown) for an index
// or element out of range, a colour index outside 0..15 or a foreground equal to the background.
int ColorSchemeSetPalette(Session* s, int index, uint32_t rgb);
int ColorSchemeSetElement(Session* s, int element, int fg, int bg);
// The edition's colour selector: as ColorSchemeSetElement, but a colour outside 0..15 and equal
// colours are refused with their message (empty ID) naming the element.
int ColorSchemeSelectorSet(Session* s, int element, int fg, int bg);
// Makes the session's Panel anew at its size, so that every object is built again in the
// colours of now and the frame on top is drawn again.
void PanelRemake(Session* s);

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
