// The edit engine's state that belongs to the session rather than to one task: the geometry of the
// edit window, the colour table, the task-bar layout and the once-per-run warnings.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// Display elements of the colour table, in the session's element order.
enum ColorElement {
    CLR_EDIT_TEXT, CLR_BROWSE_TEXT, CLR_SELECT_TEXT, CLR_FOUND_TEXT, CLR_LINE_NUMBER,
    CLR_LINE_COMMAND, CLR_LINE_LABEL, CLR_CURSOR_LINE, CLR_INSERT_LINE, CLR_TOF_LINE,
    CLR_BNDS_LINE, CLR_COLS_LINE, CLR_EXCLUDE_LINE, CLR_FIELD_LINE, CLR_HEX_LINE, CLR_MASK_LINE,
    CLR_NOTE_LINE, CLR_RULER_LINE, CLR_TABS_LINE, CLR_DIR_ENTRY, CLR_FILE_ENTRY,
    CLR_SELECT_ENTRY, CLR_ELEMENT_COUNT
};

struct ColorPair {
    int fg = 0;
    int bg = 3;
};

constexpr int kTaskBarButtons = 16;

// One task-bar button as laid out for the front ends; width 0 means hidden.
struct TaskBarButton {
    std::string text;
    int x = 0, y = 0, width = 0, height = 0;
};

// The task bar of the edit frame as data: where the bar and each button go.
struct TaskBarLayoutData {
    int x = 0, y = 0, width = 0, height = 0;  // width 0: the bar is hidden
    std::array<TaskBarButton, kTaskBarButtons> buttons;
};

struct EditSessionState {
    // Geometry of the edit window (the Tolmar edition: the text rows and columns of the edit panel).
    int rows = 0;              // data rows visible
    int columns = 0;           // data columns visible, the line-command area included
    int lineHeight = 1;        // pixels per row (1 in a character panel)
    int charWidth = 1;         // pixels per column
    int controlCharWidth = 1;  // average width of the controls' font
    int mainWidth = 0;         // client width of the main window
    int toolbarHeight = 28;
    int taskBarHeight = 20;

    // Option flags copied from the Options files.
    bool showLineNum = true;       // ZEDIT.SHOWLINENUM
    bool colorCursorLcmd = false;  // ZEDIT.COLORCURSORLCMD
    bool colorCursorLine = false;  // ZEDIT.COLORCURSORLINE

    // Colour table: the session palette (0xRRGGBB, see core/edit/color_table.h) and the selector of each
    // display element.
    std::array<uint32_t, 16> palette{};
    std::array<ColorPair, CLR_ELEMENT_COUNT> selectors{};

    TaskBarLayoutData taskBar;

    // Warnings shown only once in a program run.
    bool overlayBoundsWarned = false;  // LINE40
    bool numberNearMaxWarned = false;  // LINE35
};
