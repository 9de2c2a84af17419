// The Lumira edition's data window painting: the invalid rows of an edit task drawn from its frame
// of rows, each a line-command area (numbers, labels, typed commands, markers) and the record text
// in its colours (display elements, the colour buffer, selection, FIND marks, the cursor row), the
// Top and Bottom of Data banners, HEX rows, the columns past the record end and the hidden-lines
// mark.
#pragma once

#include "platform/ui/pixel.h"

struct Session;
struct Task;
struct LineRecord;

// The data window as the painter needs it: the window, its visible rows and columns (the
// line-command area included), and the edit font with its cell.
struct DataPaintView {
    UiWindow window = 0;
    int rows = 0, cols = 0;
    int charWidth = 8, charHeight = 16, lineHeight = 16;
    UiFont font = 0;
};

// The view of the session's data window: its rows and columns and the edit font (EditFontSet).
DataPaintView DataPaintViewOf(Session* session, UiWindow window);

// Paints the rows of the task's data window the pixel rectangle touches (the window's UI_PAINT);
// nothing while the session's batch flag is set or for an empty rectangle.
void DataWindowPaint(Session* session, Task* task, const DataPaintView& view, const UiRect& dirty);

// The edit frame's painter of its data window: the session's current task in the window, laid out
// as the session's edit geometry and edit font say (DataPaintViewOf).
void DataWindowPaint(Session* session, UiWindow window, const UiRect& dirty);

// The palette colours of a line's text: CURSOR LINE on the cursor row, else by its kind
// (LineTextElement, with INSERT LINE for an inserted DATA line).
struct TextColors {
    int fg = 0, bg = 0;
};
TextColors LineTextColors(const Task* task, const LineRecord* line, bool inserted, bool cursorRow);

// With a line-command area at least 2 wide: a one-pixel line under the row from x = 4 to the
// area's end (two lines, three pixels higher, in HEX view).
void HiddenLinesMark(const Task* task, const DataPaintView& view, int color, int row);
