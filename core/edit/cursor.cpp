/*
 * Moves the cursor of an edit task and keeps the caret and scroll bars in step. The position is a
 * frame row, 0 being the command line, and a screen column that counts the line-command area
 * before the data, so the data column is cursorCol - lcmdWidth + horzOffset. Word, tab and end
 * moves mostly work out a distance and repeat the one-column move, which brings edge scrolling and
 * selection growth with it. CursorNewLine runs Enter's work first and then finds the next line to
 * type on. CaretUpdate turns the stored position into pixels and percentages.
 */
#include "core/edit/cursor.h"

#include <algorithm>
#include <string>

#include "core/edit/line.h"
#include "core/edit/linecmd.h"
#include "core/edit/linelist.h"
#include "core/edit/rows.h"
#include "core/edit/scroll.h"
#include "core/edit/task.h"
#include "core/session/frontend.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/ui/caret.h"

namespace {

// Held at 1 or more so that clamping to the right edge cannot give column 0.
int Columns(const Task* t) {
    return std::max(t->session->edit.columns, 1);
}
int LastRow(const Task* t) {
    return FrameUsableRows(t);
}
int FirstDataCol(const Task* t) {
    return t->lcmdWidth + 1;
}
bool LineCmdsPending(const Task* t) {
    return TaskHasLineCmds(t);
}

void Moved(Task* t) {
    t->cursorMoved = true;
}

void SetCol(Task* t, int col) {
    t->cursorCol = col;
    Moved(t);
}

// The line the moves work from: the cursor line, else the top line.
LineRecord* WorkLine(const Task* t) {
    // With the cursor on the command line there may be no cursor line, and the top line stands in.
    LineRecord* l = TaskGetCursorLine(t);
    return l ? l : t->topLine;
}

// Whether an arrow move in a select mode may grow the selection on this line.
bool HorizontalExtendAllowed(const Task* t, const LineRecord* line, int mode) {
    // Hex rows and pending line commands rule out growing a selection, whatever the line.
    if (mode == SEL_NONE || mode == SEL_WHOLELINE || t->hexView || LineCmdsPending(t)) return false;
    switch (line->kind) {
        case LineKind::BNDS:
        case LineKind::COLS:
        case LineKind::MASK:
        case LineKind::NOTE:
        case LineKind::TABS:
        case LineKind::EXCLUDED:
        case LineKind::TOF:
            return false;
        case LineKind::BOF:
            // The bottom line can take part in a block but not in a stream selection.
            return mode != SEL_STREAM;
        default:
            return true;
    }
}

void SelectionDrop(Task* t) {
    if (TaskHasSelection(t)) SelectionClear(t);
}

// Repeats a one-column move n times; stops early when the cursor leaves its row.
void MoveRightTimes(Task* t, int n, int mode) {
    // A step at the edge of the screen can wrap to another row, and the steps left over were
    // counted for this one.
    const int row = t->cursorRow;
    for (int i = 0; i < n && t->cursorRow == row; ++i) CursorRight(t, mode);
}
void MoveLeftTimes(Task* t, int n, int mode) {
    const int row = t->cursorRow;
    for (int i = 0; i < n && t->cursorRow == row; ++i) CursorLeft(t, mode);
}

// Down one row with the column set to 1, unless the move went to the command line.
void DownToColumnOne(Task* t) {
    CursorDown(t, 0);
    if (t->cursorRow > 0) SetCol(t, 1);
}

unsigned char Blank(const Task* t, const LineRecord* l) {
    // DATA and MASK text is in the task's character set; the other kinds are compared with an
    // ASCII blank.
    return l->kind == LineKind::DATA || l->kind == LineKind::MASK ? TaskCharBlank(t) : 0x20;
}

// The byte at a 1-based column, a blank past the end.
unsigned char At(const Task* t, const LineRecord* l, int c) {
    // Columns below 1 read as blank too, so word scans can look one column back without a test.
    return c >= 1 && c <= l->length ? l->text[c - 1] : Blank(t, l);
}

// The horizontal offset changes to h (the rows repaint).
void SetOffset(Task* t, int h) {
    // An unchanged offset returns early and costs no repaint.
    if (t->horzOffset == h) return;
    t->horzOffset = h;
    t->repaintNeeded = true;
    FieldbarRepaint(t);
}

void CursorToDataCol(Task* t, int dataCol) {
    // With an offset of 20 and a line-command area of 8, data column 25 lands on screen column 13.
    // A column beyond the right edge is held at the edge.
    SetCol(t, std::min(dataCol - t->horzOffset + t->lcmdWidth, Columns(t)));
}

// Under the first non-blank of the nearest data line above, as the indent of a new line.
void CursorToIndent(Task* t, LineRecord* line) {
    const TaskProfileFields& p = t->prof;
    const int h = t->horzOffset;
    int start = h + 1;
    // Under number types 1 and 3 the search skips the first six columns, unless the offset already
    // hides them.
    if ((p.numberType == 1 || p.numberType == 3) && h < 6) start = 7;
    LineRecord* above = LinePrevData(line);
    int col = start;
    // Without a longer line above, the cursor takes the start column itself.
    if (above && above->length > start) {
        int end = above->length;
        // Number types 2 and 3 keep what follows column 72 out of the search.
        if (p.numberType == 2 || p.numberType == 3) end = std::min(end, 72);
        // Stays in force when the line above is blank throughout the searched range.
        col = h + 1;
        for (int c = start; c <= end; ++c) {
            if (above->text[c - 1] != Blank(t, above)) {
                col = c;
                break;
            }
        }
    }
    CursorToDataCol(t, std::max(col, h + 1));
}

// The place (1-based) of the top line among the shown lines, from the last one known when the
// list has not changed: only the lines between the old and the new top are counted.
int TopOrdinal(Task* t) {
    CursorState& c = t->cursorState;
    const LineRecord* top = t->topLine;
    const bool hideX = t->hideExcluded;
    // The remembered place holds only while the list stamp and the setting for excluded lines are
    // the same as when it was counted.
    if (c.topSeen && c.topStamp == t->stamp && c.topHideX == hideX) {
        if (c.topSeen == top) return c.topOrdinal;
        const LineRecord* f = c.topSeen;
        const LineRecord* b = c.topSeen;
        int nf = 0, nb = 0;
        // Searches both ways in turn from the old top, so the cost follows the distance scrolled
        // and not the size of the file.
        while (f || b) {
            if (f) {
                f = f->next;
                // Counted after the step, so the new top is included: from place 10, three shown
                // lines down gives 13.
                if (f && LineShownIn(hideX, f)) ++nf;
                if (f == top) {
                    c.topOrdinal += nf;
                    c.topSeen = top;
                    return c.topOrdinal;
                }
            }
            if (b) {
                if (LineShownIn(hideX, b)) ++nb;
                b = b->prev;
                if (b == top) {
                    c.topOrdinal -= nb;
                    c.topSeen = top;
                    return c.topOrdinal;
                }
            }
        }
    }
    TaskGetVisibleLineCount(t);  // the index of shown lines, rebuilt when the list changed
    const size_t at = t->visIndex.find(top);
    int n = 0;
    if (at != LineIndex::npos) {
        // The index counts from 0 and places count from 1.
        n = static_cast<int>(at) + 1;
    } else {
        // A top line that is itself hidden has no index entry; it gets the number of shown lines
        // before it.
        for (const LineRecord* l = t->first; l && l != top; l = l->next)
            if (LineShownIn(hideX, l)) ++n;
    }
    c.topSeen = top;
    c.topStamp = t->stamp;
    c.topHideX = hideX;
    c.topOrdinal = n;
    return n;
}

void CursorMsg(Task* t, const char* id, const char* text) {
    // In the other mode the move fails silently.
    if (EditIsTolmar(t->session)) ShowMsgText(t->session, id, text);
}

}  // namespace

bool LineIsBefore(const LineRecord* line, const LineRecord* ref) {
    // The strict form: a line is not before itself, and a null line is before nothing.
    return line && line != ref && LineIsAtOrBefore(line, ref);
}

void CursorToCommandLine(Task* task) {
    TaskSetCursorRow(task, 0);
    // Row and column 0 go together here; CaretUpdate leaves the caret alone when either is 0.
    task->cursorCol = 0;
    TaskSetFocusArea(task, 2);
    FrontendTaskFocus(task->session, task, 2);
    Moved(task);
}

void CursorToTopRow(Task* task) {
    TaskSetCursorRow(task, 1);
    // Coming from the command line the column is 0, which is no place in a row.
    if (task->cursorCol < 1) task->cursorCol = FirstDataCol(task);
    Moved(task);
}

void CursorToBottomRow(Task* task) {
    int row = 0;
    // Searches upwards past unfilled rows and hex rows for one that holds a line proper. If there
    // is none, the cursor stays.
    for (int r = LastRow(task); r >= 1; --r) {
        LineRecord* l = TaskGetFrameLine(task, r);
        if (l && !LineIsHexRow(l)) {
            row = r;
            break;
        }
    }
    if (row < 1) return;
    TaskSetCursorRow(task, row);
    if (task->cursorCol < 1) task->cursorCol = FirstDataCol(task);
    Moved(task);
}

void CursorUp(Task* task, int mode) {
    task->rfindCont = task->rchangeCont = false;
    LineRecord* l = WorkLine(task);
    if (!l || task->cursorRow < 1) return;
    // A selection may be carried on from the bottom line but not begun there; CursorDown applies
    // the mirror rule to the top line.
    const bool allow = mode != SEL_NONE && !task->hexView && !LineCmdsPending(task) &&
                       !(l->kind == LineKind::BOF && !TaskHasSelection(task));
    if (l->kind == LineKind::TOF) {
        if (mode == SEL_NONE) CursorToCommandLine(task);
        return;
    }
    // A selecting move stops at the first data line, so it does not run onto the line above the
    // data.
    if (mode != SEL_NONE && l->kind == LineKind::DATA && l->number == 1) return;
    // The selection is opened with a zero step before the cursor moves and grown by the real step
    // afterwards. In the other order it would start at the new position and miss the one just
    // left.
    if (mode == SEL_NONE)
        SelectionDrop(task);
    else if (allow && !TaskHasSelection(task))
        SelectionExtend(task, 0, 0, mode);
    if (task->cursorRow > 1) {
        TaskSetCursorRow(task, task->cursorRow - 1);
    } else if (task->vScrollAtEdge) {
        ScrollLineUp(task, true);
    } else {
        // Leaving the frame returns at once, since there is no row to extend the selection to.
        CursorToCommandLine(task);
        return;
    }
    if (allow) SelectionExtend(task, 0, -1, mode);
    Moved(task);
}

void CursorDown(Task* task, int mode) {
    task->rfindCont = task->rchangeCont = false;
    if (task->cursorRow < 1) {
        // From the command line to the first row.
        TaskSetCursorRow(task, 1);
        // A column kept from an earlier row position is used again; only an unset one becomes 1.
        if (task->cursorCol < 1) task->cursorCol = 1;
        Moved(task);
        return;
    }
    LineRecord* l = WorkLine(task);
    if (!l) return;
    const bool allow = mode != SEL_NONE && !task->hexView && !LineCmdsPending(task) &&
                       !(l->kind == LineKind::TOF && !TaskHasSelection(task));
    // Nothing lies below the bottom line: a plain move goes on to the command line, a selecting
    // one stays.
    if (l->kind == LineKind::BOF) {
        if (mode == SEL_NONE) CursorToCommandLine(task);
        return;
    }
    if (mode == SEL_NONE)
        SelectionDrop(task);
    else if (allow && !TaskHasSelection(task))
        SelectionExtend(task, 0, 0, mode);
    if (task->cursorRow < LastRow(task)) {
        // In a frame that is not full the next row may be empty, and then the row stays the same.
        if (TaskGetFrameLine(task, task->cursorRow + 1))
            TaskSetCursorRow(task, task->cursorRow + 1);
    } else if (task->vScrollAtEdge) {
        ScrollLineDown(task, true);
    } else {
        CursorToCommandLine(task);
        return;
    }
    if (allow) SelectionExtend(task, 0, 1, mode);
    Moved(task);
}

void CursorLeft(Task* task, int mode) {
    LineRecord* line = TaskGetCursorLine(task);
    if (!line) return;
    const bool allow = HorizontalExtendAllowed(task, line, mode);
    const int w = task->lcmdWidth;
    if (mode == SEL_NONE)
        SelectionDrop(task);
    else if (allow && task->cursorCol > w + 1 && !TaskHasSelection(task))
        SelectionExtend(task, 0, 0, mode);
    // Three places behave differently: inside a row the cursor steps left, at screen column 1 a
    // plain move wraps to the right end of the row above, and at the first data column hidden text
    // is scrolled in before the line-command area is entered.
    if (task->cursorCol != w + 1) {
        if (task->cursorCol > 1) {
            SetCol(task, task->cursorCol - 1);
        } else if (mode == SEL_NONE) {
            CursorUp(task, 0);
            if (task->cursorRow > 0) SetCol(task, Columns(task));
            FieldbarRepaint(task);
        }
    } else if (task->horzOffset > 0 && task->hScrollAtEdge) {
        ScrollColumnLeft(task);
    } else if (w > 0) {
        SetCol(task, w);
    } else {
        // Without a line-command area the first data column is also the first screen column, so
        // the move wraps upwards.
        CursorUp(task, 0);
        if (task->cursorRow > 0) SetCol(task, Columns(task));
    }
    // A move that ended in the line-command area must not change the selected columns.
    if (allow && task->cursorCol > w) SelectionExtend(task, -1, 0, mode);
    Moved(task);
}

void CursorRight(Task* task, int mode) {
    LineRecord* line = TaskGetCursorLine(task);
    if (!line) return;
    const bool allow = HorizontalExtendAllowed(task, line, mode);
    const int w = task->lcmdWidth, k = Columns(task);
    if (mode == SEL_NONE)
        SelectionDrop(task);
    else if (allow && !TaskHasSelection(task))
        SelectionExtend(task, 0, 0, mode);
    // The window may have become narrower since the column was set.
    if (task->cursorCol > w && task->cursorCol > k) task->cursorCol = k;
    if (task->cursorCol >= k) {
        // At the right edge the text scrolls as long as the longest record has more to show. After
        // that a plain move wraps to column 1 of the next row, and a selecting one stays in its
        // row.
        if (TaskGetCursorDataCol(task) < TaskGetMaxRecLen(task) && task->hScrollAtEdge) {
            ScrollColumnRight(task);
        } else if (mode == SEL_NONE) {
            DownToColumnOne(task);
            FieldbarRepaint(task);
        }
    } else {
        SetCol(task, task->cursorCol + 1);
    }
    if (allow) SelectionExtend(task, 1, 0, mode);
    Moved(task);
}

void CursorWordLeft(Task* task, int mode) {
    LineRecord* line = WorkLine(task);
    if (!line || line->kind != LineKind::DATA) return;
    const int w = task->lcmdWidth, h = task->horzOffset;
    const int col = task->cursorCol;
    // Inside the line-command area the move just goes to its first column.
    if (col <= w) {
        if (col >= 2) SetCol(task, 1);
        return;
    }
    const int d = TaskGetCursorDataCol(task);
    if ((h > 0 || col > w + 1) && d > 1) {
        // Far beyond the text the first stop is the column after its last character. With length
        // 5, no offset and an area of 6 that is screen column 12, data column 6.
        if (d > line->length + 1) {
            if (line->length + 1 > h) {
                SetCol(task, line->length - h + w + 1);
            } else {
                // The text ends left of the view, so the offset becomes the length and the first
                // data column on screen is the one after the text.
                SetOffset(task, line->length);
                SetCol(task, w + 1);
            }
            return;
        }
        // Starting on the first letter of a word, the scan steps off it to reach the word before.
        // In "AB CD" from column 4, p goes to 3, over the blank to 2, over the word to 0, and the
        // cursor moves 3 columns to column 1.
        int p = d;
        if (At(task, line, p) != Blank(task, line) && At(task, line, p - 1) == Blank(task, line))
            --p;
        while (p >= 1 && At(task, line, p) == Blank(task, line)) --p;
        while (p >= 1 && At(task, line, p) != Blank(task, line)) --p;
        MoveLeftTimes(task, d - (p + 1), mode);
        return;
    }
    // At the start of a line the move continues on the line above, if that is data. It starts at
    // the left edge there and steps right by the length, so the cursor ends just after the text
    // and a selection grows along.
    if (line->prev && line->prev->kind == LineKind::DATA) {
        SetOffset(task, 0);
        SetCol(task, w + 1);
        CursorUp(task, mode);
        LineRecord* up = TaskGetCursorLine(task);
        if (up && up->kind == LineKind::DATA && task->cursorRow > 0)
            MoveRightTimes(task, up->length, mode);
    }
}

void CursorWordRight(Task* task, int mode) {
    LineRecord* line = WorkLine(task);
    if (!line || line->kind != LineKind::DATA) return;
    const int w = task->lcmdWidth;
    if (task->cursorCol <= w) {
        SetCol(task, w + 1);
        return;
    }
    const int d = TaskGetCursorDataCol(task);
    // On or after the last character there is no further word here, so the move goes to the start
    // of the next data line.
    if (d >= line->length) {
        if (line->next && line->next->kind == LineKind::DATA) {
            SetOffset(task, 0);
            SetCol(task, w + 1);
            CursorDown(task, mode);
        }
        return;
    }
    // Passes the rest of this word and then the blanks: in "AB CD" from column 1, p reaches 4.
    // After the last word it ends one past the text.
    int p = d;
    while (p <= line->length && At(task, line, p) != Blank(task, line)) ++p;
    while (p <= line->length && At(task, line, p) == Blank(task, line)) ++p;
    MoveRightTimes(task, p - d, mode);
}

void CursorTab(Task* task) {
    LineRecord* line = TaskGetCursorLine(task);
    if (!line) {
        CursorMsg(task, "CHAR145", "Cursor must be on data line for TAB to work.");
        return;
    }
    if (line->kind == LineKind::TOF) {
        DownToColumnOne(task);
        return;
    }
    if (line->kind == LineKind::BOF) {
        CursorToCommandLine(task);
        return;
    }
    const int w = task->lcmdWidth;
    const bool inData = task->cursorCol > w;
    const int d = TaskGetCursorDataCol(task);
    const std::vector<int>& stops = task->prof.tabStops;
    if (!stops.empty()) {
        // From the line-command area the first tab enters the data before the stops count.
        if (!inData) {
            SetCol(task, w + 1);
            return;
        }
        // Finds the first stop strictly to the right: with stops 10, 20 and 30, column 10 goes to
        // 20. Past the last stop the cursor goes to the next row.
        auto it = std::upper_bound(stops.begin(), stops.end(), d);
        if (it != stops.end())
            MoveRightTimes(task, *it - d, 0);
        else
            DownToColumnOne(task);
        return;
    }
    // Field starts take effect only when no tab stops are set.
    const std::vector<int>& fields = task->prof.fieldStarts;
    if (inData && !fields.empty()) {
        auto it = std::upper_bound(fields.begin(), fields.end(), d);
        if (it != fields.end()) {
            MoveRightTimes(task, *it - d, 0);
            return;
        }
    }
    if (inData)
        DownToColumnOne(task);
    else
        SetCol(task, w + 1);
}

void CursorBackTab(Task* task) {
    LineRecord* line = TaskGetCursorLine(task);
    if (!line) return;
    if (line->kind == LineKind::TOF) {
        CursorToCommandLine(task);
        return;
    }
    const int w = task->lcmdWidth;
    const int col = task->cursorCol;
    const int d = TaskGetCursorDataCol(task);
    const std::vector<int>& stops = task->prof.tabStops;
    if (!stops.empty()) {
        if (col <= 1) {
            CursorUp(task, 0);
            if (task->cursorRow > 0) {
                // Placed at the right end of the row above and tabbed back once more, so the
                // cursor lands on the last stop there. Without room for data past the first column
                // that second step is left out.
                SetCol(task, Columns(task));
                if (Columns(task) > w + 1) CursorBackTab(task);
            }
        } else if (col <= w + 1) {
            SetCol(task, 1);
        } else {
            // Finds the nearest stop strictly to the left: with stops 10 and 20, column 20 goes to
            // 10, and column 10 has none and goes to the first data column.
            auto it = std::lower_bound(stops.begin(), stops.end(), d);
            if (it != stops.begin())
                MoveLeftTimes(task, d - *(it - 1), 0);
            else
                SetCol(task, w + 1);
        }
        return;
    }
    const std::vector<int>& fields = task->prof.fieldStarts;
    if (col > w && !fields.empty()) {
        auto it = std::lower_bound(fields.begin(), fields.end(), d);
        if (it != fields.begin()) {
            MoveLeftTimes(task, d - *(it - 1), 0);
            return;
        }
    }
    if (col <= w && col >= 2) {
        SetCol(task, 1);
    } else if (col <= 1 && w > 0) {
        CursorUp(task, 0);
        if (task->cursorRow > 0) SetCol(task, w + 1);
    } else if (col == w + 1) {
        SetCol(task, 1);
    } else {
        SetCol(task, w + 1);
    }
}

void CursorHome(Task* task) {
    if (task->horzOffset > 0) SetOffset(task, TaskGetOffset(task));
    SetCol(task, FirstDataCol(task));
}

void CursorEnd(Task* task) {
    LineRecord* line = TaskGetCursorLine(task);
    if (!line) {
        CursorMsg(task, "CHAR155", "Cursor must be on data line for END to work.");
        return;
    }
    const int w = task->lcmdWidth;
    // From within the line-command area the first press goes to that area's last column and not
    // into the data.
    if (task->cursorCol < w) {
        SetCol(task, w);
        return;
    }
    const TaskProfileFields& p = task->prof;
    int e = line->length;
    // The number columns at the end do not count as text. For type 4 with numberColStart 73, a
    // line of 80 is searched from column 72 back.
    if (p.numberType == 2 || p.numberType == 3) e = std::min(e, 72);
    if (p.numberType == 4 && p.numberColStart > 1 && e > p.numberColStart - 1)
        e = p.numberColStart - 1;
    const int h = task->horzOffset;
    if (e == 0) {
        if (h > 0) SetOffset(task, TaskGetOffset(task));
        SetCol(task, w + 1);
        return;
    }
    if (e > h) {
        // Starts at data column h + 1, so last - h steps end one past the last non-blank. With no
        // offset and the last one in column 10, the cursor lands on 11.
        SetCol(task, w + 1);
        int last = 0;
        for (int c = e; c > h; --c) {
            if (At(task, line, c) != Blank(task, line)) {
                last = c;
                break;
            }
        }
        if (last > h) MoveRightTimes(task, last - h, 0);
        return;
    }
    // The text ends left of the view, so the offset is reset and the search repeated. The test
    // below lets it repeat only if text is now in view; otherwise the call would recurse without
    // end.
    CursorHome(task);
    if (e > task->horzOffset)
        CursorEnd(task);
    else
        SetCol(task, w + 1);
}

void CursorNextRow(Task* task) {
    // On the last row the scroll setting decides between going to the command line and moving down
    // as usual.
    if (task->cursorRow == LastRow(task) &&
        VarGet(task->session, "ZEDIT.SCROLL.V.WHENENTERATBOT") == "FALSE") {
        CursorToCommandLine(task);
        return;
    }
    SetCol(task, 1);
    CursorDown(task, 0);
}

namespace {

// Whether a row of the frame shows the line (compared by address only: never read through it).
bool InFrame(const Task* task, const LineRecord* line) {
    // Reads the frame and not the line, since Enter may have deleted that line and left the
    // pointer dangling.
    for (int r = 1; r <= LastRow(task); ++r)
        if (TaskGetFrameLine(task, r) == line) return true;
    return false;
}

}  // namespace

int CursorNewLine(Task* task) {
    const LineRecord* before = task->cursorRow > 0 ? TaskGetCursorLine(task) : nullptr;
    // A line opened for typing that Enter drops moves the cursor on as before.
    for (const LineRecord* l = task->insertFirst; l && before; l = l->next) {
        if (l == before) before = nullptr;
        if (l == task->insertLast) break;
    }
    // Runs before the cursor moves, because line commands may insert, delete or hide lines and so
    // change what each row shows.
    const int rc = task->session->edit.files.enter(task);
    if (rc != 0) return rc;
    if (task->cursorRow < 1) return 0;
    // Lines this Enter opened for typing (I, TE) keep the cursor on the first of them, so what is
    // typed next goes there and never over the line below.
    if (task->insertFirst && TaskGetCursorLine(task) == task->insertFirst) return 0;
    // When the cursor's line left the screen in this Enter (deleted by a line command, excluded),
    // its row already shows what came after it: that is the next line, not the one below it.
    if (!before || InFrame(task, before)) CursorDown(task, 0);
    // Passes over lines that cannot be typed on, such as rulers and notes. The bound and the test
    // for a standstill end the loop when scrolling brings nothing new.
    for (int guard = 0; task->cursorRow > 0 && guard < kFrameRowsMax; ++guard) {
        LineRecord* l = TaskGetCursorLine(task);
        if (!l || l->kind == LineKind::DATA || l->kind == LineKind::BOF) break;
        if (task->hexView && task->cursorRow >= LastRow(task)) break;
        const int row = task->cursorRow;
        CursorDown(task, 0);
        if (task->cursorRow == row && TaskGetCursorLine(task) == l) break;
    }
    if (task->cursorRow < 1) return 0;
    LineRecord* line = TaskGetCursorLine(task);
    const int w = task->lcmdWidth, h = task->horzOffset;
    if (!line || line->kind != LineKind::DATA) {
        SetCol(task, w + 1);
        return 0;
    }
    const unsigned char blank = Blank(task, line);
    bool blankLine = true;
    // An empty line counts as blank, and both take their indent from the data line above.
    for (int c = 1; c <= line->length && blankLine; ++c) blankLine = line->text[c - 1] == blank;
    if (blankLine) {
        CursorToIndent(task, line);
        return 0;
    }
    // Starts at the first visible column, so the cursor goes to text on screen. A line whose text
    // is all hidden to the left gets the first data column.
    for (int c = h + 1; c <= line->length; ++c) {
        if (line->text[c - 1] != blank) {
            CursorToDataCol(task, c);
            return 0;
        }
    }
    SetCol(task, w + 1);
    return 0;
}

int CursorMoveCommand(Task* task, std::string_view operand) {
    std::string op = AsciiUpper(operand);
    while (!op.empty() && op.back() == ' ') op.pop_back();
    size_t i = 0;
    while (i < op.size() && op[i] == ' ') ++i;
    if (i == op.size()) {
        ShowMsgText(task->session, "CURSOR5", "CURSORMOVE command requires parameter");
        return -1;
    }
    static constexpr std::string_view kWords[] = {"UP", "DOWN", "LEFT", "RIGHT"};
    int dir = -1, count = 1, rc = 0;
    while (i < op.size()) {
        const char c = op[i];
        if (c == ' ') {
            ++i;
            continue;
        }
        if (c >= '0' && c <= '9') {
            long v = 0;
            while (i < op.size() && op[i] >= '0' && op[i] <= '9') {
                // Capped while reading, so a long row of digits cannot overflow. The clamp then
                // makes 0 into 1 and 500 into 99; of several numbers the last one counts.
                v = std::min(v * 10 + (op[i] - '0'), 1000L);
                ++i;
            }
            count = static_cast<int>(std::clamp(v, 1L, 99L));
            continue;
        }
        int found = -1;
        // Words are matched as prefixes of what is left, so "DOWN5" reads as DOWN and 5. Once a
        // direction is set nothing matches any more, and a second direction is reported as
        // unknown.
        for (int k = 0; k < 4 && dir < 0; ++k)
            if (std::string_view(op).substr(i, kWords[k].size()) == kWords[k]) found = k;
        if (found < 0) {
            ShowMsg(task->session, "CURSOR5", "CURSORMOVE unknown parameter: %s", op.c_str() + i);
            rc = -1;
            break;
        }
        dir = found;
        i += kWords[found].size();
    }
    for (int n = 0; dir >= 0 && n < count; ++n) {
        switch (dir) {
            case 0:
                CursorUp(task, 0);
                break;
            case 1:
                CursorDown(task, 0);
                break;
            case 2:
                CursorLeft(task, 0);
                break;
            default:
                CursorRight(task, 0);
                break;
        }
    }
    return rc;
}

int EditCmdCursorMove(Session*, Task* task, std::string_view operands) {
    return CursorMoveCommand(task, operands);
}

void CursorFromPoint(Session*, Task* task, int x, int y) {
    int col = TaskPixelToColumn(task, x);
    int row = TaskPixelToRow(task, y);
    const int w = task->lcmdWidth;
    // A click beyond the longest record is pulled back to its last column: with a maximum of 80,
    // no offset and an area of 8, screen column 88 is the limit.
    if (col > w && task->horzOffset + col - w > TaskGetMaxRecLen(task))
        col = TaskGetMaxRecLen(task) - task->horzOffset + w;
    while (row > 1 && !TaskGetFrameLine(task, row)) --row;
    // A click below the last line has by now been moved up to the nearest filled row.
    TaskSetCursorRow(task, row);
    SetCol(task, std::max(col, 1));
}

void CaretUpdate(Session* session) {
    Task* t = session ? session->currentTask : nullptr;
    if (!t) return;
    const UiWindow win = MainWindowOf(session);
    CursorState& c = t->cursorState;
    if (LineRecord* top = TaskGetFrameLine(t, 1)) {
        // The marker lines pin the bar to its ends; between them it shows the top line's share of
        // the shown lines.
        if (top->kind == LineKind::TOF) {
            c.vScrollPos = 0;
        } else if (top->kind == LineKind::BOF) {
            c.vScrollPos = 100;
        } else {
            const int n = TopOrdinal(t);
            const int v = std::max(TaskGetVisibleLineCount(t), 1);
            c.vScrollPos = static_cast<int>(static_cast<long long>(n) * 100 / v);
        }
        UiScrollBarSet(win, UI_SCROLLBAR_VERT, c.vScrollPos);
    }
    const int maxRec = std::max(TaskGetMaxRecLen(t), 1);
    // An offset of 40 in records of at most 80 gives 50.
    c.hScrollPos = static_cast<int>(static_cast<long long>(t->horzOffset) * 100 / maxRec);
    UiScrollBarSet(win, UI_SCROLLBAR_HORZ, c.hScrollPos);
    FrontendStatusUpdate(session);
    if (t->cursorRow != 0 && t->cursorCol != 0) {
        const EditSessionState& e = session->edit;
        // Columns and rows count from 1 and the text starts 2 pixels in: with characters 8 wide,
        // column 5 is at 34.
        t->caretX = (t->cursorCol - 1) * e.charWidth + 2;
        t->caretY = (t->cursorRow - 1) * e.lineHeight + 2;
        UiCaretSet(FrontendCaretWindow(session), t->caretX, t->caretY);
    }
}
