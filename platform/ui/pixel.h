// The pixel window system's shapes: rectangles, placements, control kinds and styles, fonts,
// menu and toolbar tables, dialog templates, and what a backend with a pixel screen provides
// (UiBackend::pixel). The functions that use them are in window.h, draw.h, menu.h and modal.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/ui.h"

struct UiRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const UiRect&) const = default;
};

// Where a top-level window is: its client area's left, top and size on the screen.
struct UiPlacement {
    int left = 0, top = 0, width = 0, height = 0;
    bool maximized = false;
};

// What a window is: a window the program paints itself, or one of the system's controls.
enum UiWindowKind {
    UI_KIND_WINDOW = 0,  // painted by its procedure (UI_PAINT)
    UI_KIND_DIALOG,      // a modal dialog's frame (UiDialogRun)
    UI_KIND_BUTTON,
    UI_KIND_FIELD,   // a one-line text field
    UI_KIND_STATIC,  // a text label
    UI_KIND_CHOICE,  // a choice box: a list of items and the one chosen (or typed)
    UI_KIND_LIST,    // a list box
    UI_KIND_SCROLLBAR,
    UI_KIND_TOOLBAR,  // a row of image buttons with tool tips
    UI_KIND_CHECKBOX,
};

// Style bits of controls (several may be combined).
enum UiStyle {
    UI_STYLE_PASSWORD = 1,      // field: shows no characters
    UI_STYLE_UPPERCASE = 2,     // field: typed letters become capitals
    UI_STYLE_LOWERCASE = 4,     // field: typed letters become small
    UI_STYLE_READONLY = 8,      // field
    UI_STYLE_EXTENDED = 16,     // list: several items may be selected (Shift and Ctrl clicks)
    UI_STYLE_SORTED = 32,       // list, choice: items are kept in order
    UI_STYLE_MULTICOLUMN = 64,  // list: items flow into columns
    UI_STYLE_DEFAULT = 128,     // button: Enter presses it
    UI_STYLE_EDITABLE = 256,    // choice: the text may be typed
    UI_STYLE_VERTICAL = 512,    // scroll bar: up and down (else left and right)
    UI_STYLE_BORDER = 1024,
};

// The notification codes of UI_COMMAND from a control (msg.x; msg.id is the control's id; the
// message goes to the control's parent).
enum UiNotify {
    UI_NOTIFY_CLICKED = 0,  // button, check box, toolbar button, menu item
    UI_NOTIFY_CHANGE,       // field text changed
    UI_NOTIFY_SELCHANGE,    // list or choice selection changed
    UI_NOTIFY_DBLCLK,       // list item double-clicked
    UI_NOTIFY_SETFOCUS,
    UI_NOTIFY_KILLFOCUS,
};

// UI_SCROLL codes (msg.id; msg.x the thumb position 0..100 for the thumb codes; msg.y the bar).
enum UiScrollCode {
    UI_SCROLL_LINEUP = 0,
    UI_SCROLL_LINEDOWN,
    UI_SCROLL_PAGEUP,
    UI_SCROLL_PAGEDOWN,
    UI_SCROLL_THUMBTRACK,
    UI_SCROLL_THUMBPOSITION,
    UI_SCROLL_TOP,
    UI_SCROLL_BOTTOM,
    UI_SCROLL_END,
};

enum UiPointer { UI_POINTER_ARROW = 0, UI_POINTER_IBEAM, UI_POINTER_WAIT, UI_POINTER_SIZE };

// Character sets a font draws the editor's bytes through.
enum UiCharset { UI_CHARSET_DEFAULT = 1, UI_CHARSET_OEM = 255 };  // ISO 8859-1, code page 437

struct UiFontSpec {
    std::string face;  // "Courier", "Fixedsys", "MS Sans Serif", ...
    int points = 10;
    int weight = 400;  // 400 normal, 700 bold
    int charset = UI_CHARSET_DEFAULT;
};

struct UiFontMetrics {
    int height = 0;  // ascent + descent
    int ascent = 0;
    int externalLeading = 0;  // space a line adds below the height
    int averageWidth = 0;     // a fixed-pitch font's character width
    int maxWidth = 0;
    std::string face;  // the face actually used (after substitution)
};

using UiFont = int;  // 0 is the backend's default font

// A menu table row. A row with children is a sub-menu; an empty text with id 0 is a separator.
struct UiMenuItem {
    int id = 0;
    std::string text;  // '&' marks the mnemonic letter
    std::vector<UiMenuItem> children;
    bool enabled = true;
    bool checked = false;
};

struct UiToolButton {
    int id = 0;  // 0: a gap
    // The image's name in the toolbar's image set: "new", "open", "save", "print", "cut",
    // "copy", "paste", "delete", "find", "replace", "rfind", "rchange", "compile", "run". A name
    // the set does not hold shows as its first two letters.
    std::string image;
    std::string tooltip;
};

// One control of a dialog template, placed in dialog units (a quarter of the dialog font's
// average character width across, an eighth of its height down).
struct UiDialogItem {
    int kind = UI_KIND_STATIC;
    int id = 0;
    std::string text;
    int x = 0, y = 0, w = 0, h = 0;  // dialog units
    int style = 0;
};

struct UiDialogTemplate {
    std::string title;
    int x = 0, y = 0, w = 0, h = 0;  // dialog units; x and y from the owner's client area
    UiFontSpec font;                 // the dialog font
    std::vector<UiDialogItem> items;
};

// File chooser request.
struct UiFileChoice {
    std::string title;
    std::string folder;   // where it opens
    std::string pattern;  // "*.txt" style filter; "" for all files
    bool save = false;    // a file that may not exist yet
};

// Changes the model tells a pixel backend of (UiPixelBackend::sync).
enum UiSyncWhat {
    UI_SYNC_CREATE = 0,
    UI_SYNC_DESTROY,
    UI_SYNC_RECT,   // position or size
    UI_SYNC_SHOW,   // shown or hidden
    UI_SYNC_TEXT,   // text or title
    UI_SYNC_STATE,  // items, selection, top row, scroll position, check, enabled, style
    UI_SYNC_MENU,   // the window's menu bar
    UI_SYNC_FOCUS,
    UI_SYNC_PLACEMENT,  // maximized or restored, minimum size
    UI_SYNC_CARET,
    UI_SYNC_POINTER,
};

// What a backend with a pixel screen provides; every member may be null. The window model
// (window.h) is kept by the UI layer; the backend reflects it (sync) and reports what the user
// did by posting messages and noting the new state (UiWindowNote*).
struct UiPixelBackend {
    void (*sync)(UiWindow window, int what);
    // Drawing, from within the window's UI_PAINT.
    void (*fill)(UiWindow window, const UiRect& rect, int color);
    void (*textRun)(UiWindow window, int x, int y, std::string_view bytes, UiFont font, int fg,
                    int bg);
    void (*line)(UiWindow window, int x1, int y1, int x2, int y2, int color);
    void (*invalidate)(UiWindow window, const UiRect& rect);
    // Makes a font; false when the backend has none like it. metrics->face names the face used.
    bool (*fontCreate)(UiFont font, const UiFontSpec& request, UiFontMetrics* metrics);
    // The screen's work area (for placing and clamping windows).
    void (*workArea)(int* width, int* height);
    int (*popupMenu)(UiWindow window, const std::vector<UiMenuItem>& items, int x, int y);
    // Modal dialogs: called once the dialog's window and controls exist and are shown.
    void (*dialogShown)(UiWindow dialog);
    int (*messageBoxOwned)(UiWindow owner, std::string_view text, std::string_view title, int type,
                           int defaultAnswer);
    // Choosers: false when cancelled.
    bool (*chooseFile)(UiWindow owner, const UiFileChoice& request, std::string* path);
    bool (*chooseFolder)(UiWindow owner, std::string_view title, std::string* path);
    bool (*chooseColor)(UiWindow owner, uint32_t* rgb);
    // The system clipboard; get returns false when it holds no text.
    void (*clipboardSet)(std::string_view text);
    bool (*clipboardGet)(std::string* text);
    // Pixels per inch down the screen (point sizes become pixel heights with it).
    int (*dpi)();
    // Opens the menu bar's menu whose title has the mnemonic letter (Alt and the letter, when the
    // program leaves the key to the window system); false when none has it.
    bool (*menuOpen)(UiWindow window, char letter);
};
