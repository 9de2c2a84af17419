// The status line of an edit task: the columns in view, the cursor's line and column, bounds,
// tasks, pending line commands, the mode, and ">>>" when a shown row has text beyond the view.
#pragma once

#include <string>

struct Session;
struct Task;

// The status line of task for an edit window of `columns` columns (the line-command area
// included) and `rows` data rows; "" when there is none to show (no task, a background run on
// hidden tasks, a task without a file name). Sets or clears the task's pending-line-command flag.
// The Tolmar edition sizes the "Cols" numbers by the last column shown and always counts tasks as
// "Task n of m"; the windowed one sizes them by MaxRecLen and shows "Tasks n" with the task bar.
std::string StatusLineText(Session* s, Task* task, int columns, int rows, bool tolmar);

// A short message fitted to `columns`: whole when it has at most columns - 1 characters, else its
// first columns - 4 and "..." (a view of fewer than 4 columns keeps what fits).
std::string StatusShortFit(const std::string& text, int columns);
