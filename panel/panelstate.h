// The Tolmar edition's panel state of a session: the current Panel, the cell metrics, the field
// effect, the caret shapes and the menu-bar flag, the calls into screens not built yet, the
// frames being shown again and what the window procedure keeps between messages; and the panel's
// view of the colours, which live in the session's colour scheme (panel/colorscheme.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/edit/select_command.h"
#include "core/files/checkpoint.h"
#include "core/files/flist.h"
#include "panel/colorscheme.h"
#include "panel/dialog_names.h"
#include "panel/dialog_run.h"
#include "panel/flist.h"
#include "panel/menu.h"
#include "panel/popup.h"
#include "panel/primary_menu.h"
#include "panel/stand_ins.h"

struct Session;
struct Panel;
struct MenuBarMenu;
struct Task;
struct PanelDialogDef;
struct PanelChooser;
struct PanelMenus;
struct PanelPrintStyle;

// The panel's calls into work that later screens build: the file list, the dialog runtime, the
// menus, the last-edit checkpoint and word selection. Each starts as its stand-in; the screen
// that owns a call puts its own function in (tests put recorders in).
struct PanelCalls {
    // END of the current file list.
    void (*flistEnd)(Session* s) = FlistEnd;
    // "DIALOG <name>" (the name upper-cased) and "MENU <name>".
    void (*dialogStart)(Session* s, std::string_view name) = DialogCommand;
    void (*menuRead)(Session* s, std::string_view name) = MenuCommandRead;
    // The last-edit checkpoint: the file, its line and mode recorded when the program last ended
    // a task (true), or nothing (false); and the record made before END of a task while the
    // window closes.
    bool (*checkpointRead)(Session* s, std::string* path, long* line, char* mode) = CheckpointRead;
    void (*checkpointWrite)(Session* s, Task* task) = CheckpointWrite;
    // The primary option menu, shown when the last frame of a kept-open program ends, by RETURN
    // and when start-up opened nothing.
    void (*primaryMenuShow)(Session* s) = PrimaryMenuShow;
    // The menu bar's pull-down of entry id under its button; a popup menu's item picked.
    void (*menuBarPulldown)(Session* s, int id) = MenuBarButtonPulldown;
    void (*popupPick)(Session* s, int id) = PopupMenuCommand;
    // A popup menu of that kind with those items (and, for the menu bar, each item's entry id)
    // shown at ZPOPUP.COL / ZPOPUP.ROW.
    void (*popupShow)(Session* s, std::string_view kind, const std::vector<std::string>& items,
                      const std::vector<int>& entries) = PopupMenuShow;
    // The word under the task's cursor selected (a double click).
    void (*selectWord)(Task* task) = SelectWordAtCursor;
    // Enter on a menu (or with no frame yet), a dialog and a file list.
    void (*menuEnter)(Session* s) = MenuEnter;
    void (*dialogEnter)(Session* s) = PanelDialogValuesStore;
    void (*flistEnter)(Session* s) = StandInFieldRun;
    // True when a file-list line command is typed (Enter in the PC style).
    bool (*flistLineCmdTyped)(Session* s) = StandInFlistLineCmdTyped;
    // The file list's status row after the cursor moved to another field.
    void (*flistStatus)(Session* s) = PanelFlistStatusShow;
    // The file list's scroll-bar thumb: its offset in a track of the given number of cells
    // (0..track-1), or -1 for none.
    int (*flistThumb)(Session* s, int track) = PanelFlistThumb;
};

// A menu or dialog frame whose command is running to show it again (panel/frames.h).
struct FrameReshow {
    size_t depth = 0;  // the stack's height with the frame on top
    std::string kind;
    std::string name;
};

// What the window procedure keeps of the mouse between messages.
struct PanelMouse {
    bool buttonDown = false;   // the left button went down over the window
    bool dragPending = false;  // a drag tick is posted
    int dragX = 0, dragY = 0, dragMods = 0;
    bool pendingMsgShown = false;  // the two drag-selection refusals, once per run
    bool hexMsgShown = false;
};

struct PanelState {
    std::unique_ptr<Panel> panel;  // the session's one current Panel
    bool paletteSent = false;      // the backend has the scheme's palette
    // A terminal measures in cells: one cell is one unit wide and high, and the field-effect
    // margin only decides how fields show ('_' fill, the STATUS object), never a size.
    int cellWidth = 1;
    int cellHeight = 1;
    int fieldEffectMargin = 5;             // 5, 4, 1 or 0 by ZFIELDEFFECT
    char insertCaret = 'V';                // first letters of ZCURSOR.INSERT
    char overtypeCaret = 'H';              //   and ZCURSOR.OVERTYPE
    bool menuBarShown = false;             // ZMENUSTYLE "ModernH"
    std::shared_ptr<MenuBarMenu> menuBar;  // from OptionsMenuBar.txt; null: none
    PanelCalls calls;
    std::vector<FrameReshow> reshowing;  // innermost last
    PanelMouse mouse;
    std::string scrollRepeat;  // the held scroll-bar arrow's command
    // The dialog shown (panel/dialog_run.h), and the entries whose ZLISTLCMD its LIST has set.
    std::shared_ptr<PanelDialogDef> dialog;
    std::vector<int> listLcmdSet;
    int enterCursorRow = 0;  // the cursor's row when a dialog's ENTER ran its command; 0: none
    PanelChooser* chooser = nullptr;    // the file or folder chooser running (panel/chooser.h)
    bool flistNewEditsShown = false;    // FLIST47 (en-masse edits coerced) shown once a run
    PanelPopup popup;                   // the popup menu last built (panel/popup.h)
    std::shared_ptr<PanelMenus> menus;  // the current and in-memory menus (panel/menu.h)
    // The print style being listed and edited (panel/dialog_printstyle.h); made on first use.
    std::shared_ptr<PanelPrintStyle> printStyle;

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
