/*
 * Holds the Panel's objects by row and keeps the bookkeeping that leads to a paint. PanelNew
 * stores the Panel in the session's PanelState, which owns it, and PanelReset builds the fixed
 * rows and derives the body from what they leave. Adding, changing or clearing objects marks
 * nothing for painting: the caller must invalidate the rows it touched. PanelInvalidateRows then
 * sets the marks and PanelRequestPaint posts one message to the main window, whose paint clears
 * them.
 */
#include "panel/panel.h"

#include <algorithm>

#include "core/session/msg.h"
#include "core/session/session.h"
#include "panel/fixedrows.h"
#include "panel/panelstate.h"

namespace {

// Gives the type's name for the DLM messages; DLMAddObj rejects unknown types first, so "?" does
// not reach them.
const char* TypeName(int type) {
    switch (type) {
        case POBJ_BOOL:
            return "BOOL";
        case POBJ_BUTTON:
            return "BUTTON";
        case POBJ_CHOICE:
            return "CHOICE";
        case POBJ_EDITLINE:
            return "EDITLINE";
        case POBJ_INPUT:
            return "INPUT";
        case POBJ_SCROLLV:
            return "SCROLLV";
        case POBJ_STATIC:
            return "STATIC";
    }
    return "?";
}

// Tests against the rows in use, not the 200 that rowObjects has room for.
bool RowInRange(const Panel* p, int row) {
    return row >= 1 && row <= p->rows;
}

// Letters are compared as they are, so a lowercase 'v' gives the block.
int CaretShapeFromLetter(char letter) {
    switch (letter) {
        case 'H':
            return UI_CARET_UNDERLINE;
        case 'V':
            return UI_CARET_BAR;
        default:
            return UI_CARET_BLOCK;  // B, and any letter that names no shape
    }
}

// Asks for a paint without marking a row: the painter then presents the unchanged cells with the
// caret moved.
void UpdateCaret(Panel* p) {
    p->grid.caretRow = p->cursorRow - 1;
    p->grid.caretCol = p->cursorCol - 1;
    PanelRequestPaint(p);
}

}  // namespace

Panel* PanelNew(Session* s, int rows, int columns) {
    PanelState* st = PanelStateGet(s);
    auto p = std::make_unique<Panel>();
    p->session = s;
    p->rows = std::clamp(rows, 1, kPanelMaxRows);
    p->columns = std::clamp(columns, 1, kPanelMaxCols);
    // One more than the rows, because rows are numbered from 1 and index 0 stays unused.
    p->invalid.assign(static_cast<size_t>(p->rows) + 1, true);
    p->grid.rows = p->rows;
    p->grid.cols = p->columns;
    p->grid.cells.assign(static_cast<size_t>(p->rows) * p->columns, UiCell{});
    p->grid.caretShape = CaretShapeFromLetter(s->insertMode ? st->insertCaret : st->overtypeCaret);
    // Frees the previous Panel with its objects, so pointers into it are dead from here on. p is
    // empty after the move, hence the pointer fetched from the state.
    st->panel = std::move(p);
    Panel* panel = st->panel.get();
    PanelReset(panel);
    return panel;
}

void PanelReset(Panel* p) {
    if (!p) return;
    // Empties the rows but leaves the scroll bar object; PanelClearBody is what removes that.
    PanelClearAllRows(p);
    PanelState* st = PanelStateGet(p->session);
    if (st->menuBarShown) {
        p->commandRow = 2;
        PanelAddMenuBarButtons(p);
    } else {
        p->commandRow = 1;
    }
    PanelAddCommandRow(p);
    PanelAddPfLegendRows(p);
    PanelAddStatusRow(p);
    // One row more is taken at the top when the menu bar is shown.
    int m = st->menuBarShown ? 1 : 0;
    p->firstBodyRow = 2 + m;
    // Worked out after the fixed rows are built, since it counts the legend rows. With 24 rows, a
    // menu bar and 2 legend rows the body has 24 - 2 - 1 - 2 = 19 rows, 3 to 21; the legend takes
    // 22 and 23, and row 24 remains. In a very low window the count can be zero or negative, and
    // loops from firstBodyRow to lastBodyRow then do nothing.
    p->bodyRows = p->rows - 2 - m - p->pfLegendRows;
    p->lastBodyRow = p->firstBodyRow + p->bodyRows - 1;
    PanelInvalidateAll(p);
}

void PanelDestroy(Panel* p) {
    if (!p) return;
    PanelState* st = PanelStateGet(p->session);
    // A Panel that is not the session's current one is left alone.
    if (st->panel.get() == p) st->panel.reset();
}

// The checks run in a fixed order and the first failure is reported; nothing has been added by
// then. A name already in use is accepted.
int DLMAddObj(Panel* p, std::string_view name, std::string_view value, std::string_view command,
              int type, int row, int column, int displayWidth, int contentWidth, int fg, int bg) {
    if (!p) return -1;
    Session* s = p->session;
    // 6 lies inside the range but names no type.
    if (type < POBJ_BOOL || type > POBJ_STATIC || type == 6) {
        ShowMsg(s, "DLM5", "DLMAddObj: object at row %d, col %d, invalid object type.", row,
                column);
        return -1;
    }
    const char* tn = TypeName(type);
    if (name.empty()) {
        ShowMsg(s, "DLM10", "DLMAddObj: %s object at row %d, col %d, requires name.", tn, row,
                column);
        return -1;
    }
    if (name.size() > static_cast<size_t>(kPanelObjNameMax)) {
        ShowMsg(s, "DLM15", "DLMAddObj: %s object at row %d, col %d, name too long.", tn, row,
                column);
        return -1;
    }
    // The limit is the capacity of rowObjects, not p->rows: an object below the last row in use is
    // stored but not painted.
    if (row < 1 || row > kPanelMaxRows) {
        ShowMsg(s, "DLM20", "DLMAddObj: %s object at row %d, col %d, row must be between 1 and %d.",
                tn, row, column, kPanelMaxRows);
        return -1;
    }
    if (column < 1 || column > kPanelMaxCols) {
        ShowMsg(s, "DLM25", "DLMAddObj: %s object at row %d, col %d, col must be between 1 and %d.",
                tn, row, column, kPanelMaxCols);
        return -1;
    }
    // An EDITLINE is drawn by the edit view, and a SCROLLV uses contentWidth as its length in
    // rows, so the width rules do not apply to them.
    if (type != POBJ_EDITLINE && type != POBJ_SCROLLV) {
        if (displayWidth < 1 || displayWidth > kPanelMaxCols) {
            ShowMsg(s, "DLM30",
                    "DLMAddObj: %s object at row %d, col %d, display width %d, must be between 1 "
                    "and %d.",
                    tn, row, column, displayWidth, kPanelMaxCols);
            return -1;
        }
        // The content must at least fill the cells shown: 20 shown and 50 held is a field that can
        // scroll, 20 shown and 10 held is refused.
        if (contentWidth < displayWidth || contentWidth > kPanelMaxCols) {
            ShowMsg(s, "DLM35",
                    "DLMAddObj: %s object at row %d, col %d, content width %d, must be between %d "
                    "and %d.",
                    tn, row, column, contentWidth, displayWidth, kPanelMaxCols);
            return -1;
        }
    }
    auto obj = std::make_unique<PanelObject>();
    obj->name.assign(name);
    obj->command.assign(command);
    obj->type = type;
    obj->row = row;
    obj->column = column;
    obj->displayWidth = displayWidth;
    obj->contentWidth = contentWidth;
    // Palette indexes have four bits; higher bits are dropped, so 0x17 becomes 7.
    obj->fg = static_cast<uint8_t>(fg & 0x0F);
    obj->bg = static_cast<uint8_t>(bg & 0x0F);
    // Needs contentWidth to be set already. An EDITLINE keeps hasValue false.
    if (type != POBJ_EDITLINE) PanelObjectSetValue(p, obj.get(), value);
    // A new scroll bar replaces and frees the one before it.
    if (type == POBJ_SCROLLV)
        p->scrollBar = std::move(obj);
    else
        p->rowObjects[row].push_back(std::move(obj));
    return 0;
}

// The text must not be a view of the object's own value, which is overwritten with blanks before
// the text is copied.
void PanelObjectSetValue(Panel*, PanelObject* obj, std::string_view text) {
    if (!obj) return;
    // A SCROLLV's width is not checked by DLMAddObj, so a negative one is taken as zero here.
    size_t width = static_cast<size_t>(std::max(obj->contentWidth, 0));
    obj->value.assign(width, ' ');
    // Replaces as many characters as it inserts, so the length stays contentWidth: at width 5,
    // "AB" becomes "AB" and three blanks, and "ABCDEFG" becomes "ABCDE".
    obj->value.replace(0, std::min(text.size(), width), text.substr(0, width));
    obj->hasValue = true;
}

// Inner blanks stay, and a masked object gives its real characters, not the '*' shown.
std::string PanelObjectGetValue(Panel*, const PanelObject* obj) {
    if (!obj || !obj->hasValue) return "";
    size_t first = obj->value.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    size_t last = obj->value.find_last_not_of(' ');
    return obj->value.substr(first, last - first + 1);
}

// The pointer belongs to the object and is valid only as long as it lives and keeps its name.
const char* PanelObjectGetName(const PanelObject* obj) {
    return obj ? obj->name.c_str() : "";
}

// The pointer returned is good until the object's row is cleared or the object removed.
PanelObject* PanelFindObject(Panel* p, std::string_view name) {
    if (!p) return nullptr;
    for (int r = 1; r <= p->rows; ++r)
        for (auto& obj : p->rowObjects[r])
            if (obj->name == name) return obj.get();
    return nullptr;
}

PanelObject* PanelObjectAt(Panel* p, int row, int column) {
    if (!p || row < 1 || row > kPanelMaxRows) return nullptr;
    for (auto& obj : p->rowObjects[row]) {
        if (obj->type == POBJ_STATIC) continue;
        // Both ends belong to the object: column 10 with displayWidth 3 covers 10 to 12. Where
        // objects overlap, the one added first is found.
        if (obj->column <= column && column <= obj->column + obj->displayWidth - 1)
            return obj.get();
    }
    return nullptr;
}

bool PanelIsButtonAt(Panel* p, int row, int column) {
    PanelObject* obj = PanelObjectAt(p, row, column);
    return obj && obj->type == POBJ_BUTTON;
}

bool PanelIsBoolAt(Panel* p, int row, int column) {
    PanelObject* obj = PanelObjectAt(p, row, column);
    return obj && obj->type == POBJ_BOOL;
}

bool PanelIsChoiceArrowAt(Panel* p, int row, int column) {
    PanelObject* obj = PanelObjectAt(p, row, column);
    if (!obj || obj->type != POBJ_CHOICE) return false;
    // For a CHOICE at column 10 with 8 cells the arrow is columns 16 and 17, the same two that
    // PanelRowCompose turns into a button.
    int end = obj->column + obj->displayWidth - 1;
    return column == end || column == end - 1;
}

void PanelRowClear(Panel* p, int row) {
    if (!p || !RowInRange(p, row)) return;
    // Destroys the row's objects, so pointers from PanelFindObject or PanelObjectAt to them are
    // dead afterwards.
    p->rowObjects[row].clear();
}

void PanelClearBody(Panel* p) {
    if (!p) return;
    // The bar is held apart from the rows, so clearing these would not remove it.
    p->scrollBar.reset();
    for (int r = p->firstBodyRow; r <= p->lastBodyRow; ++r) PanelRowClear(p, r);
}

void PanelClearAllRows(Panel* p) {
    if (!p) return;
    for (int r = 1; r <= p->rows; ++r) PanelRowClear(p, r);
}

void PanelRemoveObjectsByPrefix(Panel* p, std::string_view prefix) {
    if (!p) return;
    for (int r = 1; r <= p->rows; ++r)
        std::erase_if(p->rowObjects[r], [&](const std::unique_ptr<PanelObject>& obj) {
            // A name shorter than the prefix does not match; an empty prefix matches every object
            // in the rows.
            return std::string_view(obj->name).substr(0, prefix.size()) == prefix;
        });
}

void PanelSetCursor(Panel* p, int row, int column) {
    if (!p) return;
    // The Panel passed in serves just to reach the session: the cursor is set in the current
    // Panel, which may be another one.
    Panel* cur = SessionGetPanel(p->session);
    if (!cur) return;
    cur->cursorRow = std::clamp(row, 1, cur->rows);
    cur->cursorCol = std::clamp(column, 1, cur->columns);
    UpdateCaret(cur);
}

void PanelCaretCreate(Panel* p) {
    if (!p) return;
    PanelState* st = PanelStateGet(p->session);
    p->grid.caretShape =
        CaretShapeFromLetter(p->session->insertMode ? st->insertCaret : st->overtypeCaret);
    // Sets the stored position again, which clamps it to the present size and requests the paint
    // that shows the new shape.
    PanelSetCursor(p, p->cursorRow, p->cursorCol);
}

void PanelInvalidateRows(Panel* p, int firstRow, int count) {
    if (!p || count <= 0) return;
    // Both ends are clipped to the Panel: first row -1 with a count of 4 marks rows 1 and 2.
    int last = std::min(firstRow + count - 1, p->rows);
    for (int r = std::max(firstRow, 1); r <= last; ++r) p->invalid[r] = true;
    PanelRequestPaint(p);
}

void PanelInvalidateRow(Panel* p, int row) {
    PanelInvalidateRows(p, row, 1);
}

void PanelInvalidateAll(Panel* p) {
    if (p) PanelInvalidateRows(p, 1, p->rows);
}

void PanelRequestPaint(Panel* p) {
    // While a request is queued further ones add nothing, since that one paint handles the rows
    // marked by then.
    if (!p || p->paintPosted) return;
    UiWindow w = p->session->mainWindow;
    // Without a window the flag stays clear and the rows stay marked, so a later request can still
    // get them painted.
    if (!w || !UiWindowExists(w)) return;
    UiMsg msg;
    msg.window = w;
    msg.code = UI_PAINT;
    UiPost(std::move(msg));
    p->paintPosted = true;
}

int PanelGetCursorRow(const Panel* p) {
    return p ? p->cursorRow : 1;
}
int PanelGetCursorCol(const Panel* p) {
    return p ? p->cursorCol : 1;
}
int PanelGetColumns(const Panel* p) {
    return p ? p->columns : 0;
}
int PanelGetRows(const Panel* p) {
    return p ? p->rows : 0;
}
int PanelGetPfLegendRows(const Panel* p) {
    return p ? p->pfLegendRows : 0;
}
int PanelGetLastBodyRow(const Panel* p) {
    return p ? p->lastBodyRow : 0;
}

void PanelSetScrollBarLeft(Panel* p, int left) {
    if (p) p->scrollBarLeft = left;
}
void PanelSetScrollBarTop(Panel* p, int top) {
    if (p) p->scrollBarTop = top;
}
void PanelSetScrollBarHeight(Panel* p, int height) {
    if (p) p->scrollBarHeight = height;
}
void PanelSetScrollArrowSize(Panel* p, int size) {
    if (p) p->arrowSize = size;
}

int PanelColumnFromX(const Panel* p, int x) {
    if (!p) return 1;
    // Whole division puts every unit of a cell in the same column: with a cell width of 8, x 0 to
    // 7 is column 1 and x 8 is column 2. The result is not capped at the Panel's columns.
    return x / PanelStateGet(p->session)->cellWidth + 1;
}

int PanelRowFromY(const Panel* p, int y) {
    if (!p) return 1;
    return y / PanelStateGet(p->session)->cellHeight + 1;
}

int PanelXFromColumn(const Panel* p, int column) {
    if (!p) return 0;
    // Gives the cell's left edge, the reverse of PanelColumnFromX: column 3 at a cell width of 8
    // starts at 16.
    return PanelStateGet(p->session)->cellWidth * (column - 1);
}

int PanelYFromRow(const Panel* p, int row) {
    if (!p) return 0;
    return PanelStateGet(p->session)->cellHeight * (row - 1);
}

bool PanelRowIsPfLegend(const Panel* p, int row) {
    // The legend lies directly above the last row: with 24 rows and 2 legend rows, rows 22 and 23.
    return p && p->pfLegendRows >= 1 && p->rows - p->pfLegendRows <= row && row <= p->rows - 1;
}
