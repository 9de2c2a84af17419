// The Tolmar edition's panel state of a session: the current Panel, the cell metrics, the field
// effect, the caret shapes and the menu-bar flag; and the panel's view of the colours, which live
// in the session's colour scheme (panel/colorscheme.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "panel/colorscheme.h"

struct Session;
struct Panel;
struct MenuBarMenu;

struct PanelState {
    std::unique_ptr<Panel> panel;                      // the session's one current Panel
    bool paletteSent = false;                          // the backend has the scheme's palette
    // A terminal measures in cells: one cell is one unit wide and high, and the field-effect
    // margin only decides how fields show ('_' fill, the STATUS object), never a size.
    int cellWidth = 1;
    int cellHeight = 1;
    int fieldEffectMargin = 5;                         // 5, 4, 1 or 0 by ZFIELDEFFECT
    char insertCaret = 'V';                            // first letters of ZCURSOR.INSERT
    char overtypeCaret = 'H';                          //   and ZCURSOR.OVERTYPE
    bool menuBarShown = false;                         // ZMENUSTYLE "ModernH"
    std::shared_ptr<MenuBarMenu> menuBar;              // from OptionsMenuBar.txt; null: none

    PanelState();
    ~PanelState();
};

// The session's panel state, made on first use.
PanelState* PanelStateGet(Session* s);
// The session's current Panel, or null.
Panel* SessionGetPanel(Session* s);

// Palette entry 0..15 of the scheme as red, green, blue 0..255 (each clamped when set); an index
// out of range reads black / does nothing.
void PanelSessionGetPaletteColor(Session* s, int index, int* red, int* green, int* blue);
void PanelSessionSetPaletteColor(Session* s, int index, int red, int green, int blue);
// The built-in palette, and the built-in colours of the 27 display elements, into the scheme.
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
