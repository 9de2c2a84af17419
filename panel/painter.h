// The panel painter: composes the invalid rows of the session's Panel into its cell grid (object
// texts in their colours, '_' fill of empty fields without a field effect, the CHOICE drop-down
// arrow, rows of the edit view, the scroll bar with the edit view's or the file list's thumb) and
// hands the grid to the UI backend. A terminal has cells, not pixels: raised and sunken field
// effects and outlines show through the fields' colours alone.
#pragma once

struct Panel;
struct Session;

enum PanelCellKind { PCK_PLAIN = 1, PCK_INPUT = 2, PCK_BUTTON = 3 };
inline constexpr int kPanelRowCells = 255;

// Paints the invalid rows of the session's Panel and presents the grid (with the caret); does
// nothing when there is no Panel. Shows PAINTEVENT5 when the outline colour had to be switched.
void PanelPaint(Session* s);
// Composes one row into arrays of kPanelRowCells cells: characters, cell kinds, foreground and
// background palette indexes; *length is the number of cells the objects wrote. The last cell of
// the width is never shown by an object. A row whose first object is an EDITLINE is the edit
// view's (EditViewRowCompose).
void PanelRowCompose(Panel* p, unsigned char* text, unsigned char* kinds, unsigned char* fg,
                     unsigned char* bg, int* length, int width, int row);
