// The Panel: the Tolmar edition's window as one grid of character cells, and its named field
// objects. Builders clear rows, add objects with DLMAddObj, change values and invalidate the rows
// they touched; the painter (panel/painter.h) draws the invalid rows. Every operation on a null
// Panel or object does nothing; getters then return the values stated.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/ui.h"

struct Session;

inline constexpr int kPanelMaxRows = 200;
inline constexpr int kPanelMaxCols = 255;
inline constexpr int kPanelObjNameMax = 31;

enum PanelObjType {
    POBJ_BOOL = 1,      // a toggle field; an input field for Tab and New Line
    POBJ_BUTTON = 2,    // a clickable label; a click or Enter runs its command
    POBJ_CHOICE = 3,    // an input field whose last two cells are a drop-down button
    POBJ_EDITLINE = 4,  // one body row of an edit task's view; no value, drawn by the edit view
    POBJ_INPUT = 5,     // an editable field
    POBJ_SCROLLV = 7,   // the vertical scroll bar; held by the Panel, never in a row
    POBJ_STATIC = 8,    // plain text; never found by a position lookup
};

struct PanelObject {
    std::string value;      // exactly contentWidth characters, blank-padded
    bool hasValue = false;  // false for EDITLINE
    std::string command;    // run by a BUTTON; empty for none
    int type = 0;
    int row = 0;             // 1..200
    int column = 0;          // 1..255
    int displayWidth = 0;    // cells shown
    int contentWidth = 0;    // characters held
    int hOffset = 0;         // index of the first value character shown
    uint8_t fg = 0, bg = 0;  // palette indexes
    std::string name;        // at most 31 characters; several objects may share one
    bool masked = false;     // a password: every character but a blank shows and prints as '*'
};

// The character an object shows at value index at: a blank past the value, '*' when masked.
inline char PanelObjectShownChar(const PanelObject* obj, size_t at) {
    char c = at < obj->value.size() ? obj->value[at] : ' ';
    return obj->masked && c != ' ' ? '*' : c;
}

struct Panel {
    // The objects of rows 1..200 (index 0 unused), in the order added: the order of painting and
    // of searching.
    std::array<std::vector<std::unique_ptr<PanelObject>>, kPanelMaxRows + 1> rowObjects;
    std::unique_ptr<PanelObject> scrollBar;  // the one SCROLLV object, or null
    Session* session = nullptr;
    int commandRow = 1;   // 2 when the menu bar is shown
    int columns = 0;      // at most 255
    int rows = 0;         // at most 200
    int statusWidth = 0;  // columns - 2
    int firstBodyRow = 0;
    int lastBodyRow = 0;
    int bodyRows = 0;
    int pfLegendRows = 0;
    int cursorCol = 1;
    int cursorRow = 1;
    int scrollBarLeft = 0, scrollBarTop = 0, scrollBarWidth = 0, scrollBarHeight = 0;
    int arrowSize = 0;
    // Painting: rows waiting to be drawn (index 1..rows), whether a paint request is queued,
    // and the cell grid last composed for the backend.
    std::vector<bool> invalid;
    bool paintPosted = false;
    UiGrid grid;
};

// Makes the session's current Panel of rows x columns (capped at 200 x 255, at least 1 x 1; a
// previous Panel is freed) and builds its fixed rows. Never null.
Panel* PanelNew(Session* s, int rows, int columns);
// Clears every row and builds the fixed rows again (menu bar, command row, PF legend, STATUS);
// sets the body rows; invalidates everything.
void PanelReset(Panel* p);
// Frees the Panel and its objects and clears the session's pointer.
void PanelDestroy(Panel* p);

// Adds an object; 0, or -1 after DLM5..DLM35 for a bad type, name, row, column or width.
int DLMAddObj(Panel* p, std::string_view name, std::string_view value, std::string_view command,
              int type, int row, int column, int displayWidth, int contentWidth, int fg, int bg);
// Fills the value with contentWidth blanks and copies text into it, cut at contentWidth. No
// repaint.
void PanelObjectSetValue(Panel* p, PanelObject* obj, std::string_view text);
// The value without leading and trailing blanks; "" for a null object.
std::string PanelObjectGetValue(Panel* p, const PanelObject* obj);
const char* PanelObjectGetName(const PanelObject* obj);  // "" for null
// The first object of that name (exact), rows 1..R in order; the scroll bar is not searched.
PanelObject* PanelFindObject(Panel* p, std::string_view name);
// The first non-STATIC object of the row whose cells cover the column; null when none.
PanelObject* PanelObjectAt(Panel* p, int row, int column);
bool PanelIsButtonAt(Panel* p, int row, int column);
bool PanelIsBoolAt(Panel* p, int row, int column);
bool PanelIsChoiceArrowAt(Panel* p, int row, int column);  // one of a CHOICE's last two cells

void PanelRowClear(Panel* p, int row);  // a row beyond R is ignored
void PanelClearBody(Panel* p);          // the scroll bar and the body rows
void PanelClearAllRows(Panel* p);
void PanelRemoveObjectsByPrefix(Panel* p, std::string_view prefix);

// Clamps and stores the cursor of the session's current Panel and moves the caret there.
void PanelSetCursor(Panel* p, int row, int column);
// The caret in the shape of the current mode (insert or overtype), at the stored cursor.
void PanelCaretCreate(Panel* p);

// Marks rows for painting and asks the main window for a paint; never paints by itself.
void PanelInvalidateRows(Panel* p, int firstRow, int count);
void PanelInvalidateRow(Panel* p, int row);
void PanelInvalidateAll(Panel* p);
// Asks the main window for a paint (once until it is done).
void PanelRequestPaint(Panel* p);

int PanelGetCursorRow(const Panel* p);  // 1 for null
int PanelGetCursorCol(const Panel* p);  // 1 for null
int PanelGetColumns(const Panel* p);
int PanelGetRows(const Panel* p);
int PanelGetPfLegendRows(const Panel* p);  // 0 for null
int PanelGetLastBodyRow(const Panel* p);
void PanelSetScrollBarLeft(Panel* p, int left);
void PanelSetScrollBarTop(Panel* p, int top);
void PanelSetScrollBarHeight(Panel* p, int height);
void PanelSetScrollArrowSize(Panel* p, int size);

// Geometry in the backend's units (cells for a terminal): column under x, row under y (1 for a
// null Panel), and the left x and top y of a column and row.
int PanelColumnFromX(const Panel* p, int x);
int PanelRowFromY(const Panel* p, int y);
int PanelXFromColumn(const Panel* p, int column);
int PanelYFromRow(const Panel* p, int row);
// True for a row of the PF-key legend.
bool PanelRowIsPfLegend(const Panel* p, int row);
