// Cursor moves of the current task over its frame of rows: the arrow moves with their select
// modes and the keyboard selection they grow and shrink, word moves, Tab and Back-tab (by tab stops
// or colorization fields), Home, End, the next-row and new-line moves, the command line, the top
// and bottom rows, CURSORMOVE, a mouse click, and the caret and scroll-bar update.
//
// The cursor is a screen row (0 the command line, 1.. the rows) and a screen column counting the
// line-command area (columns 1..W, W the task's line-command width; the data area W+1..K, K the
// session's columns). Every move sets the task's cursor-moved flag; the end of the key or command
// handler then calls CaretUpdate. None of these report, except where a comment says so.
#pragma once

#include <string_view>

struct Session;
struct Task;
struct LineRecord;

// Select modes of the arrow moves: 0 plain (a selection is cleared), else the selection mode
// (SEL_BLOCK, SEL_STREAM, SEL_WHOLELINE) that the move extends.
void CursorUp(Task* task, int mode);
void CursorDown(Task* task, int mode);
void CursorLeft(Task* task, int mode);
void CursorRight(Task* task, int mode);
void CursorWordLeft(Task* task, int mode);
void CursorWordRight(Task* task, int mode);
// Starts (dx = dy = 0), grows or shrinks the keyboard selection for a move of the cursor by dx
// columns or dy rows, marks its lines' columns and sets the ZZ block pair.
void SelectionExtend(Task* task, int dx, int dy, int mode);
// Clears the selection: the marks of its lines, the record and the ZZ block pair.
void SelectionClear(Task* task);

// Tab and Back-tab; the Tolmar edition shows CHAR145 for Tab without a line under the cursor.
void CursorTab(Task* task);
void CursorBackTab(Task* task);
void CursorHome(Task* task);
// End; the Tolmar edition shows CHAR155 without a line under the cursor.
void CursorEnd(Task* task);
// Enter's move under the Windows Enter style: column 1 of the next row.
void CursorNextRow(Task* task);
// Enter, then the first non-blank (or the indent) of the next data line; the nonzero result of
// Enter ends it with that result.
int CursorNewLine(Task* task);
void CursorToCommandLine(Task* task);
void CursorToTopRow(Task* task);
// The last row showing a line, not a hex row.
void CursorToBottomRow(Task* task);
// CURSORMOVE [n] UP|DOWN|LEFT|RIGHT [n]. 0, or -1 after CURSOR5 (the move is made all the same
// when a direction came before the fault).
int CursorMoveCommand(Task* task, std::string_view operand);
int EditCmdCursorMove(Session* session, Task* task, std::string_view operands);
// A click at pixel (x, y) of the data window.
void CursorFromPoint(Session* session, Task* task, int x, int y);
// Caret and scroll bars of the current task through the UI layer, and the status line. Costs no
// walk over the lines while the list is unchanged and the view moves little.
void CaretUpdate(Session* session);
// True when line comes before ref in the list (the cost is the distance between them).
bool LineIsBefore(const LineRecord* line, const LineRecord* ref);
