// The Tolmar edition's panel state of a session: the current Panel, the 16-colour palette, the
// 27 display elements' palette pairs, the cell metrics, the field effect and the caret shapes.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

struct Session;
struct Panel;

// Display elements, numbered as the colour-scheme files and the element colour selectors count.
enum PanelElement {
    PE_DIALOGLABEL, PE_DIALOGINPUT, PE_DIALOGBUTTON, PE_FILELISTDIR, PE_FILELISTFILE,
    PE_FILELISTSELECT, PE_STATUSLINE, PE_MESSAGELINE, PE_EDITTEXT, PE_BROWSETEXT,
    PE_SELECTEDTEXT, PE_FOUNDTEXT, PE_LINENUMBERS, PE_LINECOMMANDS, PE_LINELABELS,
    PE_BOUNDSLINE, PE_COLSLINE, PE_EXCLUDELINE, PE_FIELDBARLINE, PE_HEXLINE, PE_INSERTLINE,
    PE_MASKLINE, PE_NOTELINE, PE_RULERLINE, PE_TABSLINE, PE_TOFBOFLINE, PE_CURSORLINE,
    PE_COUNT
};

struct PanelState {
    std::unique_ptr<Panel> panel;                      // the session's one current Panel
    std::array<uint32_t, 16> palette{};                // 0xRRGGBB per palette index
    bool paletteSent = false;                          // the backend has the palette
    std::array<std::array<uint8_t, 2>, PE_COUNT> elements{};  // foreground, background
    // A terminal measures in cells: one cell is one unit wide and high, and the field-effect
    // margin only decides how fields show ('_' fill, the STATUS object), never a size.
    int cellWidth = 1;
    int cellHeight = 1;
    int fieldEffectMargin = 5;                         // 5, 4, 1 or 0 by ZFIELDEFFECT
    char insertCaret = 'V';                            // first letters of ZCURSOR.INSERT
    char overtypeCaret = 'H';                          //   and ZCURSOR.OVERTYPE
    bool menuBarShown = false;                         // ZMENUSTYLE "ModernH"

    PanelState();
    ~PanelState();
};

// The session's panel state, made with the built-in palette and element colours on first use.
PanelState* PanelStateGet(Session* s);
// The session's current Panel, or null.
Panel* SessionGetPanel(Session* s);

// Palette entry 0..15 as red, green, blue 0..255; an index out of range reads black / does nothing.
void PanelSessionGetPaletteColor(Session* s, int index, int* red, int* green, int* blue);
void PanelSessionSetPaletteColor(Session* s, int index, int red, int green, int blue);
// The built-in palette, and the built-in colours of the 27 display elements.
void PanelPaletteDefaults(Session* s);
void PanelElementDefaults(Session* s);
// The palette indexes of a display element; 0, or -1 for an element out of range.
int PanelColorSelectorGet(Session* s, int element, int* fg, int* bg);
// Stores an element's pair; -1 (nothing stored, nothing shown: the caller words the message)
// for an element or index out of range or a foreground equal to the background.
int PanelColorSelectorSet(Session* s, int element, int fg, int bg);
// Sets the field-effect margin from ZFIELDEFFECT's first letter: 3 -> 5, O -> 4, T -> 1, N -> 0;
// any other value leaves it.
void PanelSessionFieldEffectSet(Session* s, std::string_view effect);
int PanelSessionFieldEffectMargin(Session* s);
// The caret shapes from the first letters of ZCURSOR.INSERT and ZCURSOR.OVERTYPE.
void PanelSessionSetCaretShapes(Session* s, std::string_view insert, std::string_view overtype);
