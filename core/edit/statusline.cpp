/*
 * Builds the status text from left to right out of the task's current state. The column range
 * worked out first serves twice: for the Cols numbers and, at the end, to test the shown rows for
 * text past the last column. That scan reads the task's frame rows, so the frame must be current
 * when StatusLineText is called. StatusShortFit is independent of this and works on the given text
 * alone.
 */
#include "core/edit/statusline.h"

#include <algorithm>
#include <cstdio>

#include "core/edit/line.h"
#include "core/edit/linecmd.h"
#include "core/edit/rows.h"
#include "core/edit/task.h"
#include "core/session/session.h"
#include "core/session/tasklist.h"
#include "core/session/var.h"

namespace {

// "%02d %02d" and its wider kin: the width of the numbers follows `by`.
std::string ColumnPair(int first, int last, int by) {
    // A by of 128 pads to three digits, as in "001 073"; the padding is a minimum, so larger
    // numbers still print whole.
    const char* format = by < 100     ? "%02d %02d"
                         : by < 1000  ? "%03d %03d"
                         : by < 10000 ? "%04d %04d"
                                      : "%05d %05d";
    char text[32];
    std::snprintf(text, sizeof text, format, first, last);
    return text;
}

}  // namespace

std::string StatusLineText(Session* s, Task* task, int columns, int rows, bool tolmar) {
    if (!s || s->batch || !task || TaskGetFileName(task).empty()) return "";
    const int V = columns, W = TaskGetLcmdWidth(task), M = TaskGetMaxRecLen(task);
    std::string lineText = "-", colText = "-";
    if (const LineRecord* line = TaskGetCursorLine(task)) {
        if (LineGetType(line) == LineKind::DATA) lineText = std::to_string(LineGetNumber(line));
        if (TaskGetCursorCol(task) > W) colText = std::to_string(TaskGetCursorDataCol(task));
    }
    const int offset = TaskGetHorzOffset(task);
    const int first = std::min(offset + 1, M);
    // With V 80, W 7 and offset 20, first is 21 and last is 93: the 73 data columns that fit.
    const int last = std::min(first - W + V - 1, M);

    std::string text = " ";
    if (offset > 0) text += "<<< ";
    text += "Cols " + ColumnPair(first, last, tolmar ? last : M);
    text += "  Line " + lineText;
    text += "  Col " + colText;
    const int left = TaskGetBoundsLeft(task), right = TaskGetBoundsRight(task);
    if (left != 1 || right != M)
        text += "  Bounds " + std::to_string(left) + "," + std::to_string(right);
    const int tasks = TaskCount(s);
    if (tasks > 1) {
        if (!tolmar && VarGet(s, "ZEDIT.TASKBAR") == "TRUE")
            text += "  Tasks " + std::to_string(tasks);
        else
            text +=
                "  Task " + std::to_string(TaskOrdinal(s, task)) + " of " + std::to_string(tasks);
    }
    // Worked out afresh on each call that gets this far; the early return above leaves the old
    // flag standing.
    task->lcmdPending = LineCmdSlotsPending(task);
    if (task->lcmdPending) text += "  LcmdPending";
    const char mode = TaskGetMode(task);
    text += "  Mode(";
    text += mode == 'B' ? "Browse" : mode == 'E' ? "Edit" : mode == 'V' ? "View" : "";
    text += ")";

    // Text beyond the view on a shown row: pad to the full width and end with ">>>".
    for (int row = 1; row <= rows; ++row) {
        const LineRecord* line = TaskGetFrameLine(task, row);
        if (!line || LineGetType(line) != LineKind::DATA) continue;
        if (LineNonBlankBeyond(task, line, last) <= last) continue;
        const int room = V - static_cast<int>(text.size());
        // A text of 60 in a view of 80 gets 17 blanks and the mark; with under 3 columns left it
        // gets neither.
        if (room >= 3) text += std::string(static_cast<size_t>(room - 3), ' ') + ">>>";
        break;
    }
    return text;
}

std::string StatusShortFit(const std::string& text, int columns) {
    const int whole = columns - 1;
    if (static_cast<int>(text.size()) <= whole) return text;
    // At 20 columns a longer text keeps 16 characters and the dots, 19 in all.
    if (columns >= 4) return text.substr(0, static_cast<size_t>(columns - 4)) + "...";
    // Zero columns make whole -1, which would turn into a huge size_t without the max.
    return text.substr(0, static_cast<size_t>(std::max(whole, 0)));
}
