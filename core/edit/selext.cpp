// The keyboard selection: started, grown and shrunk by the arrow moves of cursor.cpp, and cleared.
#include <algorithm>

#include "core/edit/color_task.h"
#include "core/edit/cursor.h"
#include "core/edit/line.h"
#include "core/edit/rows.h"
#include "core/edit/task.h"

namespace {

constexpr int kWholeLineEnd = kTextBufMax;

// The search starts behind l, so l itself never comes back. A null result serves as endLine too:
// the selection then runs to the end of the list.
LineRecord* NextShown(const Task* t, LineRecord* l) {
    for (LineRecord* n = l ? l->next : nullptr; n; n = n->next)
        if (LineShownIn(t->hideExcluded, n)) return n;
    return nullptr;
}

void Unmark(LineRecord* l) {
    if (l) LineSetSelStart(l, 0);
}

// Both columns are inclusive. A range that ends before it starts clears the mark: endCol 1 on the
// last line of a stream arrives as to = 0.
void Mark(LineRecord* l, int from, int to) {
    if (to < from) {
        Unmark(l);
        return;
    }
    LineSetSelStart(l, from);
    LineSetSelEnd(l, to);
}

// Marks every line of the selection with its columns.
void MarkLines(Task* t) {
    // The selection is half open: endLine and endCol are the first line and column behind it.
    // Columns 5 to 7 are held as startCol 5, endCol 8.
    TaskSelection& s = t->sel;
    const bool oneLine = s.startLine && s.startLine->next == s.endLine;
    for (LineRecord* l = s.startLine; l && l != s.endLine; l = l->next) {
        if (l->kind == LineKind::TOF || l->kind == LineKind::BOF) continue;
        switch (s.mode) {
            case SEL_BLOCK:
                // A block of no width loses its marks but stays a selection, so the next sideways
                // move can widen it again.
                if (s.startCol == s.endCol) {
                    Unmark(l);
                    break;
                }
                if (l->kind == LineKind::DATA && l->length < s.endCol - 1) {
                    // A block reaches over short lines: they get the blanks it covers.
                    LinePad(t, l, s.endCol - 1);
                    if (!l->inserted) LineColorize(t, l);
                }
                Mark(l, s.startCol, s.endCol - 1);
                break;
            case SEL_STREAM:
                // Equal columns mean empty only on a single line. From column 5 of one line to
                // column 5 of the next, the marks are 5 to the end and 1 to 4.
                if (oneLine && s.startCol == s.endCol) {
                    Unmark(l);
                    break;
                }
                Mark(l, l == s.startLine ? s.startCol : 1,
                     l->next == s.endLine ? s.endCol - 1 : kWholeLineEnd);
                break;
            default:
                Mark(l, 1, kWholeLineEnd);
                break;
        }
    }
}

// SelectionClear repaints only while startLine is set, and SelectionExtend may have moved it on to
// null by now, so the rows are repainted here in any case.
void SelectionEmptyClear(Task* t) {
    SelectionClear(t);
    FrameInvalidateRows(t, 1, FrameUsableRows(t), false);
}

}  // namespace

void SelectionClear(Task* task) {
    TaskSelection& sel = task->sel;
    if (sel.startLine) {
        for (LineRecord* l = sel.startLine; l && l != sel.endLine; l = l->next)
            LineSetSelStart(l, 0);
        // The hidden lines a last selected line took in behind a marker lose their marks too.
        for (LineRecord* l = sel.endLine; l && (l == sel.endLine || !l->visible); l = l->next)
            LineSetSelStart(l, 0);
        FrameInvalidateRows(task, 1, FrameUsableRows(task), false);
    }
    sel = TaskSelection{};
    task->blocks[BLK_ZZ] = BlockPair{};
}

// With dx and dy both 0 a selection starts at the cursor; otherwise the cursor must have moved
// already. No fixed end is stored: the edge that follows is worked out from where the cursor now
// stands. mode counts only at the start.
void SelectionExtend(Task* task, int dx, int dy, int mode) {
    LineRecord* line = TaskGetCursorLine(task);
    if (!line) line = task->topLine;
    if (!line || line->kind == LineKind::TOF) return;
    const bool inData = task->cursorCol > task->lcmdWidth;
    const int d = inData ? TaskGetCursorDataCol(task) : 1;
    TaskSelection& s = task->sel;

    if (dx == 0 && dy == 0) {
        switch (line->kind) {
            case LineKind::BOF:
            case LineKind::BNDS:
            case LineKind::COLS:
            case LineKind::MASK:
            case LineKind::NOTE:
            case LineKind::TABS:
                return;
            case LineKind::EXCLUDED:
                if (inData) return;
                break;
            default:
                break;
        }
        if (TaskHasSelection(task)) SelectionClear(task);
        s.mode = mode;
        s.startLine = line;
        s.startCol = s.endCol = d;
        // A stream holds the cursor line from the start, with no columns yet; the other modes
        // begin with no line and gain one by the first move up or down.
        s.endLine = mode == SEL_STREAM ? LineNext(line) : line;
        return;
    }
    if (!TaskHasSelection(task)) return;

    if (dx != 0) {
        const bool oneLine = s.startLine->next == s.endLine;
        // Begun at column 5, a move right to 6 sets endCol to 6 and selects column 5. Back at 5
        // the cursor is not left of startCol, so endCol returns to 5.
        if (s.mode == SEL_BLOCK) {
            if (dx < 0)
                (d < s.startCol ? s.startCol : s.endCol) = d;
            else
                (d > s.endCol ? s.endCol : s.startCol) = d;
        } else if (s.mode == SEL_STREAM && oneLine) {
            if (dx < 0)
                (d < s.startCol ? s.startCol : s.endCol) = d;
            else
                (d <= s.endCol ? s.startCol : s.endCol) = d;
        } else if (s.mode == SEL_STREAM) {
            if (dx < 0)
                (line == s.startLine ? s.startCol : s.endCol) = d;
            else
                (s.endLine && line == s.endLine->prev ? s.endCol : s.startCol) = d;
        }
    }

    if (dy > 0) {
        // endLine is exclusive, so a stream, which keeps the cursor line, ends behind it, while
        // the other modes end at the cursor line itself.
        LineRecord* n = s.mode == SEL_STREAM ? LineNext(line) : line;
        if (n && LineIsBefore(s.endLine, n)) {
            if (s.mode == SEL_STREAM) {
                s.endLine = line->kind == LineKind::BOF ? line : NextShown(task, line);
                s.endCol = d;
            } else {
                s.endLine = line;
            }
        } else {
            // The selection shrinks from the top. MarkLines visits only lines within the range, so
            // the line that drops out has to be unmarked here.
            Unmark(s.startLine);
            if (s.mode == SEL_STREAM && line == s.endLine) {
                s.startLine = line;
                s.startCol = d;
                s.endCol = LineGetSelEnd(line);
            } else {
                s.startLine = NextShown(task, s.startLine);
            }
            if (s.startLine == s.endLine) {
                if (s.startCol == s.endCol + 1) {
                    SelectionEmptyClear(task);
                    return;
                }
                if (s.startCol < s.endCol + 1) ++s.endCol;
            }
        }
    } else if (dy < 0) {
        if (LineIsBefore(line, s.startLine)) {
            s.startLine = line;
            if (s.mode == SEL_STREAM) s.startCol = d;
        } else {
            LineRecord* candidate = line;
            if (s.mode == SEL_STREAM && line->kind != LineKind::BOF) {
                candidate = NextShown(task, line);
                if (candidate && candidate->kind == LineKind::BOF) s.endCol = d;
            }
            Unmark(candidate);
            s.endLine = candidate;
        }
    }

    // A move back to where the selection began leaves nothing selected: no selection then.
    const bool noLines = !s.startLine || s.startLine == s.endLine;
    const bool emptyStream = s.mode == SEL_STREAM && s.startLine &&
                             s.startLine->next == s.endLine && s.startCol == s.endCol;
    // Having no lines does not end the selection on a sideways move: a block widened before its
    // first move down still has startLine equal to endLine.
    if ((dy != 0 && noLines) || ((dx != 0 || dy != 0) && emptyStream)) {
        SelectionEmptyClear(task);
        return;
    }
    MarkLines(task);
    // The pair holds its last line inclusive, hence the line before endLine.
    if (s.startLine && s.endLine && s.endLine->prev)
        task->blocks[BLK_ZZ] = BlockPair{s.startLine, s.endLine->prev};
    FrameInvalidateRows(task, 1, FrameUsableRows(task), false);
}
