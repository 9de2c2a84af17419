/*
 * Maps screen rows to lines through an array of line pointers that is filled by walking the linked
 * list forward from the task's top line. Lookups, shifts and cursor moves then read or change that
 * array without walking the list. The top line and row 1 normally name the same line, so the code
 * that sets one also sets the other. After a change to the list or to what is hidden, the frame
 * has to be rebuilt before a row is looked up, because the lookups do not compare the array with
 * the list.
 */
#include "core/edit/rows.h"

#include <algorithm>

#include "core/edit/line.h"
#include "core/edit/linelist.h"
#include "core/edit/task.h"
#include "core/session/frontend.h"
#include "core/session/msg.h"
#include "core/session/session.h"

namespace {

// The first line after the hidden run behind a marker, when the marker's record of it is as new
// as the list; `known` false otherwise.
LineRecord* RunEnd(const Task* task, const LineRecord* line, bool* known) {
    const LineExtra* x = line->kind == LineKind::EXCLUDED ? LineExtraOf(line) : nullptr;
    *known = x && x->runStamp == task->stamp;
    // With `known` true, a null result means that the run reaches the end of the list. Callers
    // therefore have to test `known`, not the pointer.
    return *known ? x->runEnd : nullptr;
}

bool RowValid(int row) {
    return row >= 1 && row <= kFrameRowsMax;
}

}  // namespace

int FrameUsableRows(const Task* task) {
    int n = std::min(task->session->edit.rows, kFrameRowsMax);
    // A partial group at the bottom is dropped: with 30 edit rows and 3 hex rows per line, 30 % 4
    // = 2 rows go and 28 remain, which is seven groups.
    if (task->hexView && task->hexRowsPerLine > 0) n -= n % (task->hexRowsPerLine + 1);
    return n;
}

void FrameRebuild(Task* task) {
    int n = FrameUsableRows(task);
    task->rowsHeight = 0;
    if (n < 1) {
        // The top line is kept although no row is usable, so a later rebuild in a taller window
        // starts from the same place.
        task->rows.fill(nullptr);
        return;
    }
    const int lineHeight = task->session->edit.lineHeight;
    const bool hideX = task->hideExcluded;
    LineRecord* line = task->topLine;
    bool skipped = false;  // hidden lines were passed since the last row
    int r = 0;
    for (; r < n && line; ++r) {
        while (line) {
            bool known;
            LineRecord* end = RunEnd(task, line, &known);
            if (!LineShownIn(hideX, line)) {
                skipped = true;
                // A hidden marker lets its whole run be passed at once; without a current record
                // the walk goes on one line at a time.
                line = known ? end : LineNext(line);
                continue;
            }
            // Hex rows carry no link to their line here, so they count as belonging to the hidden
            // line just passed. The flag stays set until another kind of row is found, which drops
            // all the hex rows of that line.
            if (skipped && LineIsHexRow(line)) {
                line = line->next;
                continue;
            }
            break;
        }
        task->rows[static_cast<size_t>(r)] = line;
        // The list ended among hidden lines. Row r is already null, and the clearing loop below
        // starts at r, so no line of the former frame survives.
        if (!line) break;
        task->rowsHeight += lineHeight;
        skipped = false;
        bool known;
        LineRecord* end = RunEnd(task, line, &known);
        // An end other than the next line means that the run is not empty. Setting `skipped` makes
        // the next pass drop hex rows at the landing point, and a null end finishes the outer
        // loop.
        if (known && end != line->next) {
            skipped = true;
            line = end;
        } else {
            line = line->next;
        }
    }
    for (size_t i = static_cast<size_t>(r); i < task->rows.size(); ++i) task->rows[i] = nullptr;
    // A hidden top line is replaced by the first line really shown. When nothing is shown the
    // former top line stays.
    if (task->rows[0]) task->topLine = task->rows[0];
}

void TaskSetTopLine(Task* task, LineRecord* line) {
    task->topLine = line;
    // The rebuild overwrites this entry, and a hidden line given here gives way to the next shown
    // one, so the top line can differ from `line` afterwards.
    task->rows[0] = line;
    FrameRebuild(task);
}

LineRecord* TaskGetTopLine(const Task* task) {
    return task->topLine;
}

LineRecord* TaskGetFrameLine(const Task* task, int row) {
    return RowValid(row) ? task->rows[static_cast<size_t>(row - 1)] : nullptr;
}

void TaskSetFrameLine(Task* task, int row, LineRecord* line) {
    if (!RowValid(row)) return;
    task->rows[static_cast<size_t>(row - 1)] = line;
    // Without this the next rebuild would start from the former top line and undo the change to
    // row 1. Other rows last only until that rebuild.
    if (row == 1) task->topLine = line;
}

LineRecord* TaskGetCursorLine(const Task* task) {
    return task->cursorRow < 1 ? nullptr : TaskGetFrameLine(task, task->cursorRow);
}

bool FrameHasLine(const Task* task, const LineRecord* line) {
    return FrameGetLineRow(task, line) > 0;
}

int FrameGetLineRow(const Task* task, const LineRecord* line) {
    if (!line) return 0;
    int n = FrameUsableRows(task);
    // Entries past the usable rows are not searched, so a line put there by TaskSetFrameLine
    // counts as not shown.
    for (int r = 0; r < n; ++r)
        if (task->rows[static_cast<size_t>(r)] == line) return r + 1;
    return 0;
}

LineRecord* FrameGetLastLine(const Task* task) {
    int n = FrameUsableRows(task);
    if (n < 1 || !task->rows[0]) return nullptr;
    for (int r = n - 1; r >= 0; --r)
        if (task->rows[static_cast<size_t>(r)]) return task->rows[static_cast<size_t>(r)];
    return nullptr;
}

int FrameShiftUp(Task* task) {
    int n = FrameUsableRows(task);
    if (n < 1) return n;
    for (int r = 0; r + 1 < n; ++r)
        task->rows[static_cast<size_t>(r)] = task->rows[static_cast<size_t>(r + 1)];
    task->rows[static_cast<size_t>(n - 1)] = nullptr;
    // With a single usable row the shift empties row 1, and the top line then keeps its former
    // value.
    if (task->rows[0]) task->topLine = task->rows[0];
    return n;
}

void FrameShiftDown(Task* task) {
    int n = FrameUsableRows(task);
    if (n < 1) return;
    // Running from the bottom up copies each entry before it is overwritten. The top line is not
    // changed here; filling row 1 through TaskSetFrameLine brings the two together again.
    for (int r = n - 1; r >= 1; --r)
        task->rows[static_cast<size_t>(r)] = task->rows[static_cast<size_t>(r - 1)];
    task->rows[0] = nullptr;
}

void TaskSetCursorRow(Task* task, int row) {
    const EditSessionState& e = task->session->edit;
    if (row != task->cursorRow && (e.colorCursorLcmd || e.colorCursorLine)) {
        // Row 0 is the command line and has no rectangle in the data window, so it is left out on
        // both sides.
        if (task->cursorRow > 0) FrameInvalidateRows(task, task->cursorRow, task->cursorRow, false);
        if (row > 0) FrameInvalidateRows(task, row, row, false);
    }
    // Leaving the data rows: the data position is remembered (MATCH on the command line returns).
    if (row == 0 && task->cursorRow > 0) {
        // This has to run before cursorRow is overwritten, since the line is looked up by the old
        // row.
        const LineRecord* l = TaskGetFrameLine(task, task->cursorRow);
        const bool data = l && l->kind == LineKind::DATA;
        task->savedCursorLine = data ? l->number : 0;
        task->savedCursorCol = data ? TaskGetCursorDataCol(task) : 0;
    }
    task->cursorRow = row;
}

int TaskCursorToLine(Task* task, LineRecord* line) {
    int row = FrameGetLineRow(task, line);
    if (row == 0) {
        ShowMsg(task->session, EditIsTolmar(task->session) ? "TASK115" : "TASK110",
                "Cursor line not in frame buffer.");
        return -1;
    }
    TaskSetCursorRow(task, row);
    task->cursorMoved = true;
    return 0;
}

int TaskGetCursorDataCol(const Task* task) {
    int col = task->cursorCol == 0 ? 1 : task->cursorCol;
    // With horzOffset 20, lcmdWidth 8 and cursorCol 9 the result is 21, the first data column
    // shown. A cursor inside the command area gives a value at or below horzOffset.
    return task->horzOffset - task->lcmdWidth + col;
}

void FrameInvalidateRows(Task* task, int firstRow, int lastRow, bool erase) {
    const EditSessionState& e = task->session->edit;
    // Row 3 alone at a line height of 16 covers y from 32 to 50. The extra 2 pixels match the
    // inset that the pixel conversions below subtract.
    FrontendTaskInvalidate(task->session, task, 0, (firstRow - 1) * e.lineHeight,
                           e.columns * e.charWidth + 2, lastRow * e.lineHeight + 2, erase);
}

void FieldbarRepaint(Task* task) {
    if (task->fieldbarShown) FrontendFieldbarRepaint(task->session, task);
}

void TaskSetFieldbarShown(Task* task, bool shown) {
    task->fieldbarShown = shown;
    FrontendEditFrameLayout(task->session);
}

int TaskPixelToColumn(const Task* task, int x) {
    const EditSessionState& e = task->session->edit;
    // At a character width of 8, x from 2 to 9 gives column 1 and x = 10 gives column 2. The lower
    // bounds of 1 prevent a division by zero and a column of 0.
    int col = (std::max(x, 2) - 2) / std::max(e.charWidth, 1) + 1;
    return std::min(col, std::max(e.columns, 1));
}

int TaskPixelToRow(const Task* task, int y) {
    const EditSessionState& e = task->session->edit;
    int row = (std::max(y, 2) - 2) / std::max(e.lineHeight, 1) + 1;
    return std::min(row, std::max(e.rows, 1));
}

void TaskScrollToVisibleLine(Task* task, int n) {
    // Line numbers and counts cover the whole file only once the rest is loaded, so this comes
    // before the lookup.
    task->session->edit.files.loadRest(task);
    LineRecord* line = n <= 0 ? task->first : TaskGetVisibleLine(task, n);
    if (!line) line = task->first;
    TaskSetCursorRow(task, 1);
    task->cursorMoved = true;
    TaskSetTopLine(task, line);
    task->repaintNeeded = true;
    // The index gave the top's place: the scroll bar's update need not walk to it.
    if (n >= 1 && line == TaskGetVisibleLine(task, n)) {
        CursorState& c = task->cursorState;
        c.topSeen = line;
        c.topStamp = task->stamp;
        c.topHideX = task->hideExcluded;
        c.topOrdinal = std::min(n, TaskGetVisibleLineCount(task));
    }
}

int ScrollBarLinePos(Task* task, int percent) {
    task->session->edit.files.loadRest(task);
    if (percent <= 1) return 0;
    if (percent >= 100) return 999999;
    // The product needs 64 bits: 30 million lines times 99 exceeds an int.
    return static_cast<int>(static_cast<long long>(TaskGetVisibleLineCount(task)) * percent / 100);
}

int ScrollBarColumn(const Task* task, int percent) {
    int maxRecLen = TaskGetMaxRecLen(task);
    if (percent < 1 || maxRecLen < 1) return 1;
    // For a record length of 80, 50 % gives column 40, while 1 % rounds down to 0 and is raised to
    // 1.
    return std::max(1, static_cast<int>(static_cast<long long>(maxRecLen) * percent / 100));
}

int TaskHexRowsBuild(Task* task) {
    if (task->hexRowsPerLine > 0) TaskHexRowsRemove(task);
    task->hexRowsPerLine = 3;
    for (LineRecord* l = task->first; l && l->next;) {
        // The next line is taken before the insertion, so the walk steps over the new hex rows. A
        // failure leaves the rows made so far with hexRowsPerLine at 3, and the next build removes
        // them first.
        LineRecord* after = l->next;
        if (TaskHexRowsInsert(task, after, l->visible) < 0) return -1;
        l = after;
    }
    return 0;
}

void TaskHexBuffersTrim(Task* task) {
    if (!task->hexPainted) return;
    task->hexPainted = false;
    std::vector<LineRecord*> still;
    for (LineRecord* l : task->hexFilled) {
        // The test reads the current rows, so the frame has to be rebuilt before this call. Lines
        // still shown stay listed and can be freed by a later trim.
        if (FrameHasLine(task, l)) {
            still.push_back(l);
        } else {
            LineBuffersFree(task, l);
        }
    }
    task->hexFilled.swap(still);
}
