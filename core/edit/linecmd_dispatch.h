// The line-command dispatcher: runs one parsed line command by its code, with the refusals on the
// Top and Bottom of File lines, the conflict checks against what is pending, the pairing of block
// ends and destinations, the one-line commands (labels, special lines, F, L, S, I, TE, TF, TJ, TS)
// and the renumbering after commands that moved lines.
#pragma once

#include <string>

struct Session;
struct Task;
struct LineRecord;
struct LineCmdPending;
struct LineCmdTableRow;

// Runs one command. 0 done or waiting, -1 refused with its message shown.
int LineCmdDispatch(Task* task, const LineCmdTableRow* row, LineCmdPending* node);

// Executor numbers of the block pairs.
enum LineCmdExecutor {
    EXEC_COPY = 1,
    EXEC_COLSHL = 2,
    EXEC_COLSHR = 3,
    EXEC_DELETE = 4,
    EXEC_DATASHL = 5,
    EXEC_DATASHR = 6,
    EXEC_HEX = 7,
    EXEC_LOWER = 8,
    EXEC_MAKEDATA = 9,
    EXEC_MOVE = 10,
    EXEC_OVERLAY = 11,
    EXEC_REPEAT = 12,
    EXEC_UPPER = 13,
    EXEC_EXCLUDE = 14,
    EXEC_SELECT = 15
};
// Runs executor n; 1 while its pair or partner is incomplete, else 0.
int LineCmdExecute(Task* task, int executor);

// Records one end of a block command (pair is a BlockPairId) and runs the executor once both ends
// are set. 0, or -1 after LCMDDISP95 / LCMDDISP110.
int LineCmdBlockPair(Task* task, LineCmdPending* node, int pair, int* amount, const char* verb,
                     int defaultAmount, int executor);
// 0 when no line of first..last is a pending destination or lies in a pending block; otherwise
// LCMDDISP95 names the first conflict and the result is 1.
int LineCmdRangeCheck(Task* task, LineRecord* first, LineRecord* last, const char* verb);
// The last line of a single command with a repeat count: count visible lines from the node's
// line (0 counts as 1), never the Bottom of File line; hidden lines passed belong to the range.
LineRecord* LineCmdRangeEnd(Task* task, LineCmdPending* node);
// TE and TF wait while anything is pending: 1 after LCMDFNC10, else 0.
int LineCmdTextGuard(Task* task, LineRecord* line, const char* verb);
// The columns ruler of a COLS line, at most 32768 wide (LCMDDISP115 once per run above that).
std::string ColsRulerText(Session* session, int width);

// The number a message gives for a line: a data line's ordinal (renumbered first when stale),
// another line's number as registered.
int LineCmdLineNumber(Task* task, const LineRecord* line);
// Counts block operations that changed lines (copy, move, overlay, delete, repeat, make-data,
// join, split), so the dispatcher knows whether to renumber (a count of the session's).
void LineCmdOperationDone(Task* task);
