// Scrolling the view of the current task: UP, DOWN, LEFT and RIGHT with their amounts (a number,
// CSR, DATA, HALF, MAX, PAGE; only the first letter of a word counts), TOP and BOTTOM, the
// one-line and one-column steps of the cursor keys, and the automatic scrolling while the mouse
// drags a selection.
//
// Every scroll ends alike: with the keyboard focus in the data window the cursor-moved flag is set,
// otherwise the cursor goes to the command line.
#pragma once

#include <string_view>

struct Session;
struct Task;

// The commands; amount empty: ZEDIT.SCROLL.V.MODE or ZEDIT.SCROLL.H.MODE ("PAGE" when unset).
// 0, or -1 after PAGE5 / PAGE10 / PAGE15 / PAGE20 "Invalid scroll amount %s".
int ScrollUp(Task* task, std::string_view amount);
int ScrollDown(Task* task, std::string_view amount);
int ScrollLeft(Task* task, std::string_view amount);
int ScrollRight(Task* task, std::string_view amount);
int EditCmdUp(Session* session, Task* task, std::string_view operands);
int EditCmdDown(Session* session, Task* task, std::string_view operands);
int EditCmdLeft(Session* session, Task* task, std::string_view operands);
int EditCmdRight(Session* session, Task* task, std::string_view operands);

// TOP: the Top of File line on row 1, focus on the command field, repaint.
void ScrollTop(Task* task);
// BOTTOM: reads the rest of the file, then shows the last page with the cursor on row 1.
void ScrollBottom(Task* task);
// The edit commands TOP and BOTTOM (no operands). 0.
int TopCommand(Session* s, Task* task, std::string_view operands);
int BottomCommand(Session* s, Task* task, std::string_view operands);

// One line toward the top / the end (hex groups move whole); cursorToEdge puts the cursor on row 1
// / the last row, else it stays on its line while that is shown.
void ScrollLineUp(Task* task, bool cursorToTop);
void ScrollLineDown(Task* task, bool cursorToBottom);
// One column; the cursor goes to the first / last data column.
void ScrollColumnLeft(Task* task);
void ScrollColumnRight(Task* task);

// The data window's mouse move while a drag selection is under way (the task's mouseSelecting):
// moves the cursor under the pointer, scrolling past the window's edges and, while the pointer
// stays beyond an edge, posting itself another move at the pace of ZEDIT.SCROLL.SPEED. mods: the
// UiKeyMods of the move (Ctrl selects a block).
void SelectionAutoScroll(int window, Task* task, int x, int y, int mods);
