// Command ids of an edit task's windows: the keys the data window and the command field post, the
// scroll bars' steps and the submitted command line, each mapped to a cursor or character operation
// of the edit engine or to a primary-command text, then the screen brought up to date.
#pragma once

#include <string_view>

struct Session;

// Ids the edit windows post to themselves.
enum TaskWindowId {
    TWC_REFRESH = 0,
    TWC_BOTTOM = 8,
    TWC_DBLCLICK = 36,
    TWC_DOWN = 42,
    TWC_POPUP_FIRST = 50,  // the edit popup menu's items, 50 to 61
    TWC_POPUP_LAST = 61,
    TWC_ENTER_NEWLINE = 82,
    TWC_BACKSPACE = 210,
    TWC_BACKTAB = 212,
    TWC_DELETE_EOL = 248,
    TWC_ARROW_DOWN = 276,
    TWC_ARROW_LEFT = 278,
    TWC_ARROW_RIGHT = 280,
    TWC_ARROW_UP = 282,
    TWC_DELETE = 292,
    TWC_END = 294,
    TWC_NEXT_ROW = 298,
    TWC_TAB = 324,
    TWC_LEFT = 326,
    TWC_RUN_LINE = 342,
    TWC_RIGHT = 386,
    TWC_TOP = 478,
    TWC_UP = 482,
};

// Acts on the current task (nothing without one): the keys' ids, the command line (342), the
// popup items (50 to 61), and the menu and toolbar ids that run a primary command. amount: 1 for a
// scroll bar's one-line step, 0 for the command field's amount; mods: Shift and Ctrl as the key
// event held them; text: the command line of id 342. Afterwards the rows asked for are repainted
// and the caret updated.
void TaskWindowCommand(Session* s, int id, int amount, int mods = 0, std::string_view text = {});
// After a command: the rows refilled and repainted, the caret and scroll bars updated.
void TaskWindowRefresh(Session* s);
// After a key: only the rows the edit invalidated (and the cursor's old and new row) repainted,
// unless the task asks for a whole repaint; the caret updated when the cursor moved.
void TaskWindowRefreshRows(Session* s);
// Runs the n-th item (from 1) of ZEDIT.POPUP; runs of commas are skipped, a separator runs
// nothing, nor does a number past the list.
void PopupCommand(Session* s, int n);
