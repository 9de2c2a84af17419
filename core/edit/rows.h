// The frame of rows: which line each screen row 1..200 of a task's data window shows, rebuilt from
// the top line; row lookups, the cursor row, invalidation, scroll-bar positions and HEX view rows.
//
// FrameRebuild costs the rows it fills: it walks from the top line, and a run of excluded lines
// behind its marker is stepped over in one move while the marker's run is known to be current.
#pragma once

struct Task;
struct LineRecord;

// Rows the frame may fill: min(edit rows, 200), in HEX view rounded down to whole groups of a
// line and its hex rows.
int FrameUsableRows(const Task* task);
// Refills the rows from the top line (hidden lines skipped, hex rows after a hidden line too).
void FrameRebuild(Task* task);
// The line goes into row 1 and the frame is rebuilt.
void TaskSetTopLine(Task* task, LineRecord* line);
LineRecord* TaskGetTopLine(const Task* task);
// The line on a 1-based row, null for an empty row or a row outside 1..200.
LineRecord* TaskGetFrameLine(const Task* task, int row);
void TaskSetFrameLine(Task* task, int row, LineRecord* line);
// The line on the cursor row; null on the command line or an empty row.
LineRecord* TaskGetCursorLine(const Task* task);
bool FrameHasLine(const Task* task, const LineRecord* line);
// The 1-based row showing the line, 0 when none.
int FrameGetLineRow(const Task* task, const LineRecord* line);
// The line of the last usable row, else of the last filled row; null when row 1 is empty.
LineRecord* FrameGetLastLine(const Task* task);
// Every row takes the line of the row below, the last usable row becomes empty; the row count.
int FrameShiftUp(Task* task);
// Every row from the last to row 2 takes the line of the row above; row 1 becomes empty.
void FrameShiftDown(Task* task);

// Sets the cursor row; with the cursor-line colouring options on, the old and new rows are
// invalidated when it changes. Moving from a data row to the command line (row 0) remembers the
// DATA line's number and data column in savedCursorLine / savedCursorCol (0 for another line).
void TaskSetCursorRow(Task* task, int row);
// Cursor to the row of a line (cursorMoved); a line not in the frame shows TASK110 (Tolmar:
// TASK115) and changes nothing. 0 or -1.
int TaskCursorToLine(Task* task, LineRecord* line);
// The data column under the cursor: horzOffset - lcmdWidth + cursorCol (a column of 0 counts as 1).
int TaskGetCursorDataCol(const Task* task);
// Invalidates the pixel rectangle of rows firstRow..lastRow of the data window.
void FrameInvalidateRows(Task* task, int firstRow, int lastRow, bool erase);
void FieldbarRepaint(Task* task);
void TaskSetFieldbarShown(Task* task, bool shown);
int TaskPixelToColumn(const Task* task, int x);
int TaskPixelToRow(const Task* task, int y);

// Loads the whole file and puts the n-th shown line (0: the first line) on row 1, cursor row 1.
void TaskScrollToVisibleLine(Task* task, int n);
// The shown-line number for a vertical scroll-bar position: 1 % gives 0, 100 % 999999.
int ScrollBarLinePos(Task* task, int percent);
// The column for a horizontal scroll-bar position: max(1, MaxRecLen * percent / 100).
int ScrollBarColumn(const Task* task, int percent);

// HEX ON: hexRowsPerLine = 3 and three hex rows after every line but the last, with its visible
// flag. 0, or -1 after TEXTBUF5.
int TaskHexRowsBuild(Task* task);
// After scrolling: frees the texts the painter made for hex rows that are no longer shown.
void TaskHexBuffersTrim(Task* task);
