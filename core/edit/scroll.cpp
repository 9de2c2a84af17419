/*
 * Moves the data window over the file by lines, pages, the cursor position or a drag of the mouse.
 * A command parses its amount, turns it into a number of lines or columns, changes the top line or
 * horzOffset, and ends with a common step that places the cursor and requests the repaint where
 * needed. Cursor row and top line are changed together so that the cursor stays on its text while
 * that is visible. Hex buffers are trimmed only after the frame has been rebuilt, because the trim
 * asks which lines are still shown. In HEX view vertical moves go by whole groups of a line and
 * its hex rows.
 */
#include "core/edit/scroll.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <string>
#include <thread>

#include "core/edit/cursor.h"
#include "core/edit/line.h"
#include "core/edit/rows.h"
#include "core/edit/task.h"
#include "core/session/command.h"
#include "core/session/frontend.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/ui/ui.h"

namespace {

// A parsed scroll amount: a count, or one of the words by their first letter.
enum AmountKind { AMT_COUNT, AMT_CSR, AMT_DATA, AMT_HALF, AMT_MAX, AMT_PAGE, AMT_INVALID };

struct Amount {
    AmountKind kind = AMT_INVALID;
    // Filled only for AMT_COUNT; the words get their size later from the window.
    int count = 0;
    std::string text;  // the amount as used, for the message
};

// Only the first word of the operand counts. Without one the variable named by modeVar supplies
// the amount, and PAGE is used when that is empty too. A word is known by its first letter in
// either case, so "m" and "MAX" are the same.
Amount ParseAmount(Session* s, std::string_view operand, const char* modeVar) {
    size_t i = 0;
    while (i < operand.size() && operand[i] == ' ') ++i;
    size_t j = i;
    while (j < operand.size() && operand[j] != ' ') ++j;
    Amount a;
    a.text = std::string(operand.substr(i, j - i));
    if (a.text.empty()) {
        a.text = VarGet(s, modeVar);
        if (a.text.empty()) a.text = "PAGE";
    }
    const unsigned char first = static_cast<unsigned char>(a.text[0]);
    if (std::isdigit(first)) {
        long n = 0;
        // Digits are read up to the first other character, so "12X" counts as 12. The cap of
        // 100000000 keeps the next n * 10 + 9 at 1000000009 at most, which fits a 32-bit long.
        for (size_t k = 0; k < a.text.size() && std::isdigit(static_cast<unsigned char>(a.text[k]));
             ++k)
            n = std::min(n * 10 + (a.text[k] - '0'), 100000000L);
        a.kind = AMT_COUNT;
        a.count = static_cast<int>(n);
        return a;
    }
    switch (std::toupper(first)) {
        case 'C':
            a.kind = AMT_CSR;
            break;
        case 'D':
            a.kind = AMT_DATA;
            break;
        case 'H':
            a.kind = AMT_HALF;
            break;
        case 'M':
            a.kind = AMT_MAX;
            break;
        case 'P':
            a.kind = AMT_PAGE;
            break;
        default:
            a.kind = AMT_INVALID;
            break;
    }
    return a;
}

// This is the plain row count, neither limited to the frame's size nor rounded to hex groups;
// LastRow gives the row that the frame really fills.
int ScreenRows(const Task* t) {
    return std::max(t->session->edit.rows, 0);
}
int GroupRows(const Task* t) {
    return t->hexView && t->hexRowsPerLine > 0 ? t->hexRowsPerLine + 1 : 1;
}
int LastRow(const Task* t) {
    return FrameUsableRows(t);
}
// The shown data width: the smaller of MaxRecLen and the screen columns right of the command area.
int DataWidth(const Task* t) {
    // At least 1 is returned, even for an empty file or a command area as wide as the screen, so
    // the shown range is never empty.
    return std::max(1, std::min(TaskGetMaxRecLen(t), t->session->edit.columns - t->lcmdWidth));
}

// The search begins beside the given line, not on it, and null means that no shown line is left in
// that direction.
LineRecord* PrevShown(const Task* t, LineRecord* l) {
    for (LineRecord* p = l ? l->prev : nullptr; p; p = p->prev)
        if (LineShownIn(t->hideExcluded, p)) return p;
    return nullptr;
}
LineRecord* NextShown(const Task* t, LineRecord* l) {
    for (LineRecord* n = l ? l->next : nullptr; n; n = n->next)
        if (LineShownIn(t->hideExcluded, n)) return n;
    return nullptr;
}

// How every scroll ends: the caret follows in the data window, else the cursor goes up to the
// command line.
void ScrollEnd(Task* t) {
    if (t->focusArea == 3)
        t->cursorMoved = true;
    else
        CursorToCommandLine(t);
}

void Repaint(Task* t) {
    t->repaintNeeded = true;
    FrameInvalidateRows(t, 1, LastRow(t), false);
}

void VerticalDone(Task* t) {
    t->rfindCont = t->rchangeCont = false;
    // The trim looks lines up in the frame, so callers set the top line first. Trimming earlier
    // would free texts of rows about to be replaced by the wrong measure, the old frame.
    TaskHexBuffersTrim(t);
}

void HorizontalDone(Task* t) {
    Repaint(t);
    FieldbarRepaint(t);
}

// The amount's message; the view stays, the cursor rule applies. -1.
int InvalidAmount(Task* t, const char* id, const Amount& a) {
    ShowMsg(t->session, id, "Invalid scroll amount %s", a.text.c_str());
    ScrollEnd(t);
    return -1;
}

// Moves the top line n shown lines up, the cursor staying on its line while it is shown.
void LinesUp(Task* t, int n) {
    LineRecord* top = t->topLine;
    const int last = LastRow(t);
    for (int i = 0; i < n && top && top->kind != LineKind::TOF; ++i) {
        LineRecord* p = PrevShown(t, top);
        if (!p) break;
        top = p;
        // The row grows with each line moved: from row 3, five lines up put the cursor on row 8.
        // On the last usable row it stays there and its line leaves the window.
        if (t->cursorRow >= 1 && t->cursorRow < last) TaskSetCursorRow(t, t->cursorRow + 1);
    }
    // The frame is rebuilt once after the loop, not for each line, so a large count does not cost
    // a rebuild per step.
    TaskSetTopLine(t, top);
    Repaint(t);
}

// Moves the top line n shown lines down (the Bottom of File line may reach row 1); the next
// chunk of a file still loading is read after every screenful.
void LinesDown(Task* t, int n) {
    LineRecord* top = t->topLine;
    const int page = std::max(ScreenRows(t), 1);
    for (int i = 0; i < n && top && top->kind != LineKind::BOF; ++i) {
        // The first screenful needs no load here because ScrollDown reads a chunk before it
        // starts. Without further chunks a large count would stop at the end of the loaded part.
        if (i > 0 && i % page == 0) t->session->edit.files.loadChunk(t);
        LineRecord* nx = NextShown(t, top);
        if (!nx) break;
        top = nx;
        // Once its line has left the top the cursor stays on row 1.
        if (t->cursorRow > 1) TaskSetCursorRow(t, t->cursorRow - 1);
    }
    TaskSetTopLine(t, top);
    Repaint(t);
}

void ToTop(Task* t) {
    if (EditIsTolmar(t->session))
        ScrollTop(t);
    else
        PrimaryCommandRun(t->session, "TOP");
}

void ToBottom(Task* t) {
    if (EditIsTolmar(t->session))
        ScrollBottom(t);
    else
        PrimaryCommandRun(t->session, "BOTTOM");
}

// The cursor's data line when it sits on one of its hex rows.
LineRecord* OffHexRows(Task* t) {
    LineRecord* l = TaskGetCursorLine(t);
    while (l && LineIsHexRow(l) && t->cursorRow > 1) {
        TaskSetCursorRow(t, t->cursorRow - 1);
        l = TaskGetCursorLine(t);
    }
    return l;
}

// Rows of a page less one (HEX view: whole groups less one group).
int DataRows(const Task* t) {
    const int g = GroupRows(t);
    if (g == 1) return std::max(ScreenRows(t) - 1, 0);
    // With 26 rows and groups of 4 this is 24 - 4 = 20, leaving one group in view as overlap. A
    // window of less than two groups gives 0.
    return std::max(ScreenRows(t) / g * g - g, 0);
}

}  // namespace

void ScrollLineUp(Task* task, bool cursorToTop) {
    LineRecord* top = task->topLine;
    const int last = LastRow(task);
    bool moved = false;
    // In HEX view a single step would leave a hex row at the top, so the loop goes on until a line
    // of another kind is there. In plain view it runs once.
    do {
        LineRecord* p = top && top->kind != LineKind::TOF ? PrevShown(task, top) : nullptr;
        if (!p) break;
        top = p;
        moved = true;
        if (task->cursorRow > 0) {
            if (cursorToTop)
                TaskSetCursorRow(task, 1);
            else if (task->cursorRow < last)
                TaskSetCursorRow(task, task->cursorRow + 1);
        }
    } while (LineIsHexRow(top));
    if (moved) {
        TaskSetTopLine(task, top);
        Repaint(task);
    }
    VerticalDone(task);
    ScrollEnd(task);
}

void ScrollLineDown(Task* task, bool cursorToBottom) {
    task->session->edit.files.loadChunk(task);
    const int last = LastRow(task);
    LineRecord* top = task->topLine;
    bool moved = false;
    do {
        if (!top || top->kind == LineKind::BOF) break;
        LineRecord* lastLine = TaskGetFrameLine(task, last);
        // `entering` is the line about to appear at the bottom. It is null when the last row is
        // empty or the file ends there, and then the cursor moves up with its text even if
        // cursorToBottom is set.
        LineRecord* entering = lastLine ? NextShown(task, lastLine) : nullptr;
        LineRecord* nx = NextShown(task, top);
        if (!nx) break;
        if (task->cursorRow > 0) {
            if (entering && cursorToBottom)
                TaskSetCursorRow(task, last);
            else if (task->cursorRow > 1)
                TaskSetCursorRow(task, task->cursorRow - 1);
        }
        top = nx;
        moved = true;
        // The frame is rebuilt within the loop because the next pass reads its last row to find
        // the entering line.
        TaskSetTopLine(task, top);
    } while (LineIsHexRow(top));
    if (moved) Repaint(task);
    VerticalDone(task);
    ScrollEnd(task);
}

void ScrollColumnLeft(Task* task) {
    // The cursor goes to the first data column even when the window is already at the left edge
    // and nothing scrolls.
    task->cursorCol = task->lcmdWidth + 1;
    task->cursorMoved = true;
    if (task->horzOffset > 0) {
        --task->horzOffset;
        HorizontalDone(task);
    }
}

void ScrollColumnRight(Task* task) {
    const int k = task->session->edit.columns;
    // With 80 columns, a command area of 8 and records of 100, scrolling stops at offset 28, where
    // columns 29 to 100 are shown.
    if (task->horzOffset + k - task->lcmdWidth < TaskGetMaxRecLen(task)) {
        task->cursorCol = k;
        task->cursorMoved = true;
        ++task->horzOffset;
        HorizontalDone(task);
    }
}

namespace {

// Lines of a vertical count, page or data amount.
int VerticalLines(const Task* t, const Amount& a) {
    switch (a.kind) {
        case AMT_COUNT:
            return a.count;
        case AMT_HALF:
            return ScreenRows(t) / 2;
        case AMT_PAGE:
            return ScreenRows(t);
        default:
            return DataRows(t);
    }
}

// Columns of a horizontal count, page or data amount (w the shown width).
int HorizontalColumns(const Amount& a, int w) {
    switch (a.kind) {
        case AMT_COUNT:
            return a.count;
        case AMT_DATA:
            // One column less than the width keeps the last column of the old view visible; a
            // width of 72 moves 71.
            return w - 1;
        case AMT_HALF:
            return w / 2;
        default:
            return w;
    }
}

// n lines up or down (whole hex groups), then the cursor rule.
void VerticalMove(Task* t, int n, bool up, bool toCommandLine) {
    if (n == 1 && GroupRows(t) == 1) {
        if (up)
            ScrollLineUp(t, false);
        else
            ScrollLineDown(t, false);
    } else {
        // A count is rounded down to whole groups: with groups of 4, 10 becomes 8 and 3 becomes 0,
        // so the view stays where it is.
        n -= n % GroupRows(t);
        if (up)
            LinesUp(t, n);
        else
            LinesDown(t, n);
        VerticalDone(t);
        ScrollEnd(t);
    }
    // This comes last because ScrollEnd may have kept the cursor in the data window.
    if (toCommandLine) CursorToCommandLine(t);
}

void HorizontalEnd(Task* t) {
    HorizontalDone(t);
    ScrollEnd(t);
}

}  // namespace

int ScrollUp(Task* task, std::string_view amount) {
    LineRecord* l = TaskGetCursorLine(task);
    if (!l) l = task->topLine;
    // The limit is tested before the amount is parsed, so an invalid amount gives no message here.
    // With the cursor on the command line or an empty row the top line decides.
    if (!l || l->kind == LineKind::TOF) return 0;
    const Amount a = ParseAmount(task->session, amount, "ZEDIT.SCROLL.V.MODE");
    if (a.kind == AMT_INVALID) return InvalidAmount(task, "PAGE5", a);
    if (a.kind == AMT_MAX) {
        ToTop(task);
        CursorToCommandLine(task);
        VerticalDone(task);
        return 0;
    }
    if (a.kind == AMT_CSR) {
        LineRecord* cur = task->hexView ? OffHexRows(task) : TaskGetCursorLine(task);
        // In HEX view the target is the first row of the last group, so the line fits with its hex
        // rows: 24 rows in groups of 4 give row 21.
        const int last = task->hexView ? LastRow(task) - GroupRows(task) + 1 : LastRow(task);
        // With both ends of the file in view there is nothing to scroll, and only the cursor goes
        // up to the first row.
        if (task->topLine && task->topLine->kind == LineKind::TOF && cur &&
            cur->kind == LineKind::BOF) {
            TaskSetCursorRow(task, 1);
            task->cursorMoved = true;
            return 0;
        }
        if (!cur || task->cursorRow >= last) {
            VerticalMove(task, ScreenRows(task), true, true);  // as PAGE
            return 0;
        }
        // The distance brings the cursor's line to the bottom: from row 10 with 30 usable rows it
        // is 20 lines. LinesUp stops earlier when the top of the data is reached.
        LinesUp(task, (last - task->cursorRow) / GroupRows(task) * GroupRows(task));
        CursorToBottomRow(task);
        VerticalDone(task);
        ScrollEnd(task);
        return 0;
    }
    const int n = VerticalLines(task, a);
    const bool counted = a.kind == AMT_COUNT || a.kind == AMT_HALF;
    // The last argument is worked out before the move, from the old cursor row. On a screen of 24
    // rows with the cursor on row 20, a count of 5 pushes its line out and sends the cursor to the
    // command line, while a count of 4 leaves it on row 24.
    VerticalMove(task, n, true,
                 a.kind == AMT_PAGE || (counted && task->cursorRow + n > ScreenRows(task)));
    return 0;
}

int ScrollDown(Task* task, std::string_view amount) {
    LineRecord* l = TaskGetCursorLine(task);
    if (!l) l = task->topLine;
    if (!l || l->kind == LineKind::BOF) return 0;
    // Loading before the move gives it lines to go to when the loaded part ends within the window.
    task->session->edit.files.loadChunk(task);
    const Amount a = ParseAmount(task->session, amount, "ZEDIT.SCROLL.V.MODE");
    if (a.kind == AMT_INVALID) return InvalidAmount(task, "PAGE10", a);
    if (a.kind == AMT_MAX) {
        ToBottom(task);
        CursorToCommandLine(task);
        VerticalDone(task);
        return 0;
    }
    if (a.kind == AMT_CSR) {
        // A line already on row 1 cannot be brought any higher, so CSR would not move and a page
        // is used in its place.
        if (task->cursorRow <= 1) {
            VerticalMove(task, ScreenRows(task), false, true);  // as PAGE
            return 0;
        }
        LineRecord* cur = task->hexView ? OffHexRows(task) : TaskGetCursorLine(task);
        if (cur) {
            // `cur` was fetched before this call, as the rebuild changes what the cursor row
            // refers to.
            TaskSetTopLine(task, cur);
            TaskSetCursorRow(task, 1);
            Repaint(task);
        }
        VerticalDone(task);
        ScrollEnd(task);
        return 0;
    }
    const int n = VerticalLines(task, a);
    const bool counted = a.kind == AMT_COUNT || a.kind == AMT_HALF;
    // A line on row 5 leaves the window with a count of 5 but reaches row 1 with a count of 4,
    // hence the comparison with n itself.
    VerticalMove(task, n, false, a.kind == AMT_PAGE || (counted && task->cursorRow <= n));
    return 0;
}

int ScrollLeft(Task* task, std::string_view amount) {
    const Amount a = ParseAmount(task->session, amount, "ZEDIT.SCROLL.H.MODE");
    if (a.kind == AMT_INVALID) return InvalidAmount(task, "PAGE15", a);
    const int w = DataWidth(task), lw = task->lcmdWidth;
    const int o = task->horzOffset;
    const int c = task->cursorCol == 0 ? 1 : task->cursorCol;
    if (a.kind == AMT_MAX) {
        task->horzOffset = 0;
        if (task->cursorRow > 0) task->cursorCol = lw + 1;
    } else if (a.kind == AMT_CSR) {
        // The cursor's data column becomes the last one shown.
        const int n = (c > lw && c < lw + w) ? w - c + lw : w;
        // With lw 8, w 72, offset 100 and the cursor in column 30, n is 50. Data column 122 was
        // under the cursor, and the new offset of 50 shows it as the last one. The minimum keeps
        // the offset from going below 0.
        task->horzOffset = o - std::min(n, o);
        if (task->cursorRow > 0) task->cursorCol = lw + w;
    } else {
        const int moved = std::min(HorizontalColumns(a, w), o);
        task->horzOffset = o - moved;
        // The cursor moves right by as much as the text does and so keeps its data column, until
        // the right edge stops it.
        if (task->cursorRow > 0 && moved > 0) task->cursorCol = std::min(c + moved, lw + w);
    }
    HorizontalEnd(task);
    return 0;
}

int ScrollRight(Task* task, std::string_view amount) {
    const Amount a = ParseAmount(task->session, amount, "ZEDIT.SCROLL.H.MODE");
    if (a.kind == AMT_INVALID) return InvalidAmount(task, "PAGE20", a);
    const int w = DataWidth(task), lw = task->lcmdWidth;
    const int maxRec = TaskGetMaxRecLen(task);
    const int c = task->cursorCol == 0 ? 1 : task->cursorCol;
    if (a.kind == AMT_MAX) {
        // The last data column stays in view at the left edge, so the window never goes wholly
        // past the text.
        task->horzOffset = std::max(maxRec - 1, 0);
        if (task->cursorRow > 0) task->cursorCol = lw + 1;
    } else {
        // CSR: the cursor's data column becomes the first one shown.
        const int n = a.kind == AMT_CSR ? (c <= lw + 1 ? w : c - lw - 1) : HorizontalColumns(a, w);
        // For CSR with lw 8 and the cursor in column 30, n is 21, which brings data column 22 to
        // the left edge from offset 0. Single steps let the offset and the cursor stop together at
        // the record limit.
        for (int i = 0; i < n && task->horzOffset < maxRec - 1; ++i) {
            if (task->cursorRow > 0 && task->cursorCol > lw + 1) --task->cursorCol;
            ++task->horzOffset;
        }
    }
    HorizontalEnd(task);
    return 0;
}

// The four command entries leave the session argument unused, because the scroll functions take it
// from the task.
int EditCmdUp(Session*, Task* task, std::string_view operands) {
    return ScrollUp(task, operands);
}
int EditCmdDown(Session*, Task* task, std::string_view operands) {
    return ScrollDown(task, operands);
}
int EditCmdLeft(Session*, Task* task, std::string_view operands) {
    return ScrollLeft(task, operands);
}
int EditCmdRight(Session*, Task* task, std::string_view operands) {
    return ScrollRight(task, operands);
}

// Handles one step of a drag: it moves the cursor towards the pointer with a selecting move, first
// by columns and then by rows. Near an edge it moves by one step, waits and queues another mouse
// message, so the selection keeps growing while the pointer is held still.
void SelectionAutoScroll(int window, Task* task, int x, int y, int mods) {
    const EditSessionState& e = task->session->edit;
    const int cw = std::max(e.charWidth, 1), lh = std::max(e.lineHeight, 1);
    const int width = cw * e.columns, height = lh * e.rows;
    const int topMargin = lh / 2, bottomEdge = height - lh / 2, rightEdge = width - cw / 2;
    LineRecord* cur = TaskGetCursorLine(task);
    const bool goingUp = y<task->mouseY, goingDown = y> task->mouseY;
    // This also ends the repeated steps at an edge once the cursor has reached the first or last
    // line.
    if ((goingUp && cur && cur->kind == LineKind::TOF) ||
        (goingDown && cur && cur->kind == LineKind::BOF))
        return;
    if (x < 1 || y < 1 || x > width || y > height) return;
    const int maxRec = TaskGetMaxRecLen(task);
    if (TaskGetCursorDataCol(task) > maxRec + 1) return;

    Session* s = task->session;
    // CTRL comes first, so a block can be selected even when the cursor is in the command area.
    const int mode = (mods & UIM_CTRL)
                         ? SEL_BLOCK
                         : (task->cursorCol <= task->lcmdWidth ? SEL_WHOLELINE : SEL_STREAM);
    bool edge = false;
    const int lw = task->lcmdWidth;
    // In the command area whole lines are selected, so horizontal movement is ignored.
    if (task->cursorCol > lw) {
        const int pointerCol = std::max(1, (x - 2) / cw + 1);
        if (x > rightEdge) {
            CursorRight(task, mode);
            edge = true;
        } else if (x > task->mouseX) {
            // The guard bounds the loop, and the check for an unchanged column ends it early when
            // CursorRight cannot go on.
            for (int guard = 0; task->cursorCol < pointerCol &&
                                TaskGetCursorDataCol(task) <= maxRec && guard < 1000;
                 ++guard) {
                const int before = task->cursorCol;
                CursorRight(task, mode);
                if (task->cursorCol == before) break;
            }
        } else if (x < task->mouseX && TaskGetCursorDataCol(task) > 1) {
            for (int guard = 0;
                 task->cursorCol > pointerCol && task->cursorCol > lw + 1 && guard < 1000; ++guard)
                CursorLeft(task, mode);
        }
        // The position is stored as the end of the pointer's character cell: at a width of 8, x =
        // 30 lies in column 4 and is stored as 32.
        task->mouseX = pointerCol * cw;
    }
    cur = TaskGetCursorLine(task);
    if (y < topMargin) {
        if (!(cur && cur->kind == LineKind::TOF)) CursorUp(task, mode);
        edge = true;
    } else if (y > bottomEdge) {
        if (!(cur && cur->kind == LineKind::BOF)) CursorDown(task, mode);
        edge = true;
    }
    if (edge && task->mouseSelecting) {
        // The paint is sent before the pause, so the grown selection is visible during the wait.
        UiMsg paint;
        paint.window = window;
        paint.code = UI_PAINT;
        UiSend(paint);
        int speed = 5;
        const std::string v = VarGet(s, "ZEDIT.SCROLL.SPEED");
        if (!v.empty() && std::isdigit(static_cast<unsigned char>(v[0]))) speed = v[0] - '0';
        // A digit of 9 gives no pause, the default 5 gives 40 ms and 0 gives 90 ms.
        std::this_thread::sleep_for(std::chrono::milliseconds((9 - speed) * 10));
        // Posted, not sent: the next step runs from the queue, so holding the pointer past an
        // edge never stacks calls.
        if (!UiMessageWaiting(window, UI_MOUSE)) {
            // A mouse message already waiting continues the drag by itself, so one is made only
            // when there is none.
            UiMsg move;
            move.window = window;
            move.code = UI_MOUSE;
            move.x = std::clamp(x, 1, width);
            move.y = std::clamp(y, 0, height);
            move.id = 1;
            move.key.code = -1;
            move.key.mods = mods;
            UiPost(std::move(move));
        }
        // mouseY is left as it was, so the queued step compares its y with the same value and
        // finds the same direction.
        return;
    }
    const int pointerRow = std::max(1, (y - 2) / lh + 1);
    if (y > task->mouseY) {
        for (int guard = 0; task->cursorRow < pointerRow && guard < kFrameRowsMax; ++guard) {
            // The line is read again on each pass because CursorDown has moved the cursor, and the
            // loop must not go beyond the last line.
            LineRecord* l = TaskGetCursorLine(task);
            if (!l || l->kind == LineKind::BOF) break;
            CursorDown(task, mode);
        }
    } else if (y < task->mouseY) {
        for (int guard = 0;
             task->cursorRow > pointerRow && task->cursorRow > 1 && guard < kFrameRowsMax;
             ++guard) {
            LineRecord* l = TaskGetCursorLine(task);
            if (!l || l->kind == LineKind::TOF) break;
            CursorUp(task, mode);
        }
    }
    task->mouseY = pointerRow * lh;
}

void ScrollTop(Task* task) {
    // Cursor row and column are not set directly here, unlike in ScrollBottom, which puts the
    // cursor on row 1.
    TaskSetTopLine(task, task->first);
    TaskHexBuffersTrim(task);
    TaskSetFocusArea(task, 2);
    FrontendTaskFocus(task->session, task, 2);
    task->repaintNeeded = true;
}

void ScrollBottom(Task* task) {
    // Until the rest is loaded, task->last would be only the end of the loaded part.
    task->session->edit.files.loadRest(task);
    LineRecord* top = task->last;
    if (!top) return;
    // Back a page less one row from the last line, in whole line groups in HEX view, over the
    // lines the frame shows.
    int rows = FrameUsableRows(task);
    int group = task->hexView && task->hexRowsPerLine > 0 ? task->hexRowsPerLine + 1 : 1;
    // With 24 plain rows this is 23 steps, which puts the last line on row 24. In groups of 4 it
    // is 5 steps, so the last line, which has no hex rows, lands on row 21.
    int steps = rows / group - 1;
    for (int i = 0; i < steps; ++i) {
        LineRecord* prev = top->prev;
        // Hidden lines and hex rows are passed without using up a step, since `steps` counts shown
        // lines with their groups.
        while (prev && (!LineShownIn(task->hideExcluded, prev) || LineIsHexRow(prev)))
            prev = prev->prev;
        if (!prev) break;
        top = prev;
    }
    TaskSetTopLine(task, top);
    TaskSetCursorRow(task, 1);
    TaskHexBuffersTrim(task);
    TaskSetFocusArea(task, 2);
    FrontendTaskFocus(task->session, task, 2);
    task->repaintNeeded = true;
}

int TopCommand(Session*, Task* task, std::string_view) {
    // A null task is accepted and does nothing; operands are ignored and the result is 0 either
    // way.
    if (task) ScrollTop(task);
    return 0;
}

int BottomCommand(Session*, Task* task, std::string_view) {
    if (task) ScrollBottom(task);
    return 0;
}
