/*
 * Carries out the commands that work on a task's selection and keeps its record, line marks and
 * cursor in step. The record in task->sel says which lines and columns are meant, with endLine and
 * endCol both exclusive and a null endLine standing for a selection through task->last; the marks
 * are kept on the lines themselves. The commands copy the record before SelectionClear and then
 * work from the copy. Deleting first sorts the lines into runs, removes them, and rebuilds the
 * frame once at the end.
 */
#include "core/edit/selection.h"

#include <algorithm>
#include <vector>

#include "core/edit/charedit.h"
#include "core/edit/cmdwords.h"
#include "core/edit/cols_commands.h"
#include "core/edit/cursor.h"
#include "core/edit/exclude.h"
#include "core/edit/line.h"
#include "core/edit/linecmd_blocks.h"
#include "core/edit/linelist.h"
#include "core/edit/rows.h"
#include "core/edit/task.h"
#include "core/edit/undo.h"
#include "core/session/msg.h"
#include "core/session/session.h"

namespace {

// An empty range, such as 1 to 0, sets the start to 0, which is what counts as unmarked; the old
// end column then stays behind without meaning.
void Mark(LineRecord* l, int from, int to) {
    LineSetSelStart(l, to < from ? 0 : from);
    if (to >= from) LineSetSelEnd(l, to);
}

// Marks left on lines past the record's line after the end (the hidden lines SelectionLastLine
// took in) go with the selection.
void UnmarkThrough(LineRecord* from, LineRecord* last) {
    // The walk includes last and otherwise stops at the end of the list; a null from does nothing.
    for (LineRecord* l = from; l; l = l->next) {
        LineSetSelStart(l, 0);
        if (l == last) break;
    }
}

// With these number types the deletable text starts in column 7, as StreamDelete uses it.
bool CobolNumbered(const Task* t) {
    return TaskGetNumberType(t) == 1 || TaskGetNumberType(t) == 3;
}

void RenumberIfFull(Task* t) {
    if (TaskGetNumberType(t) != 0 && t->prof.numberAuto == 1) t->session->edit.files.renumber(t);
}

// Deletes every line of the runs given by first and last lines, then rebuilds the frame once.
void DeleteRuns(Task* t, const std::vector<std::pair<LineRecord*, LineRecord*>>& runs) {
    // Whether hidden lines or markers are among the lines has to be found out before they are
    // deleted; it decides if the excluded markers need rebuilding. Each run's last line must be
    // reachable from its first through next, and n counts both ends.
    bool hidden = false;
    for (const auto& [first, last] : runs) {
        int n = 1;
        for (LineRecord* l = first; l != last; l = l->next) {
            hidden |= !l->visible || l->kind == LineKind::EXCLUDED;
            ++n;
        }
        hidden |= !last->visible || last->kind == LineKind::EXCLUDED;
        TaskLinesDelete(t, first, n, true, true);
    }
    FrameRebuild(t);
    if (hidden) ExcludedMarkersRebuild(t);
    t->repaintNeeded = true;
}

// Groups data lines that follow each other on the list into runs.
std::vector<std::pair<LineRecord*, LineRecord*>> Runs(const std::vector<LineRecord*>& lines) {
    std::vector<std::pair<LineRecord*, LineRecord*>> runs;
    for (LineRecord* l : lines) {
        // Relies on the lines coming in list order. If lines A, B and D are given and C stands
        // between B and D, the runs are A to B and D to D, so C is left alone.
        if (!runs.empty() && runs.back().second->next == l)
            runs.back().second = l;
        else
            runs.emplace_back(l, l);
    }
    return runs;
}

// With keepHidden, visible data lines are deleted and everything else in the range stays. Without
// it, the whole stretch goes as one run.
int WholeLineDelete(Task* t, bool keepHidden) {
    TaskSelection sel = t->sel;
    LineRecord* before = sel.endLine ? LinePrev(sel.endLine) : t->last;
    // Must run before SelectionClear, because it reads the marks to find the last line. A null
    // answer, as for a marker with no hidden lines behind it, falls back to the line before
    // endLine. Hex rows below the last line are then taken along so that none stays without its
    // data line.
    LineRecord* last = SelectionLastLine(before);
    if (!last) last = before;
    while (last->next && LineIsHexRow(last->next)) last = last->next;
    SelectionClear(t);
    UnmarkThrough(sel.endLine, last);
    // Fetched before the deletion, as last may be gone afterwards; the cursor goes to this line.
    LineRecord* after = last->next;
    if (!keepHidden) {
        DeleteRuns(t, {{sel.startLine, last}});
    } else {
        std::vector<LineRecord*> shown;
        for (LineRecord* l = sel.startLine; l; l = l->next) {
            if (l->kind == LineKind::DATA && l->visible) shown.push_back(l);
            if (l == last) break;
        }
        DeleteRuns(t, Runs(shown));
    }
    RenumberIfFull(t);
    SelectionCursorTo(t, after ? after : t->last, 1);
    return 0;
}

// Lines covered completely are removed as lines, the others lose only the selected characters, and
// the remains are not joined. Selecting from column 4 of a 10-character line to column 2 two lines
// further down cuts 7 characters from the first line, removes the middle line and cuts 2 from the
// last.
int StreamDelete(Task* t, bool keepHidden) {
    TaskSelection sel = t->sel;
    const int lineFirst = CobolNumbered(t) ? 7 : 1;
    if (sel.startCol < lineFirst) {
        ShowMsgText(t->session, "SELECT212",
                    "Not allowed to delete part of COBOL line number field.");
        return -1;
    }
    LineRecord* lastLine = sel.endLine ? LinePrev(sel.endLine) : t->last;
    SelectionClear(t);
    std::vector<LineRecord*> whole;
    LineRecord* partLine = nullptr;
    int partCol = 0;
    for (LineRecord* l = sel.startLine; l && l != sel.endLine; l = l->next) {
        if (l->kind != LineKind::DATA || (keepHidden && !l->visible)) continue;
        const int from = l == sel.startLine ? sel.startCol : lineFirst;
        const int to = l == lastLine ? sel.endCol - 1 : l->length;
        // The selection ends before the first deletable column here, so the last line stays
        // untouched. Without this check an empty last line would pass the test below and be
        // deleted, since its length of 0 is always reached.
        if (l == lastLine && to < from) continue;
        if (from <= lineFirst && to >= l->length) {
            // Only collected for now, because deleting the line here would break the walk along
            // next.
            whole.push_back(l);
            continue;
        }
        // The range is cut to the line's length; a start column past the text gives 0 or less and
        // nothing is deleted, though the cursor may still go to this line.
        const int count = std::min(to, l->length) - from + 1;
        if (count > 0 && CharDelete(t, l, from, count) != 0) break;
        partLine = l;
        partCol = from;
    }
    LineRecord* after = whole.empty() ? nullptr : whole.back()->next;
    if (!whole.empty()) {
        DeleteRuns(t, Runs(whole));
        RenumberIfFull(t);
    }
    // Text that was cut in part takes the cursor, at the last such line; otherwise it goes to the
    // line that followed the last deleted one.
    if (partLine)
        SelectionCursorTo(t, partLine, partCol);
    else if (after)
        SelectionCursorTo(t, after, 1);
    t->repaintNeeded = true;
    return 0;
}

int Delete(Task* t, bool keepHidden, bool interactionEnds) {
    // With neither a selection nor a data line under the cursor there is nothing to do, which is
    // not an error.
    if (!SelectionFromCursorLine(t)) return 0;
    if (TaskGetMode(t) == 'B' || TaskGetMode(t) == 'V') {
        EditCmdMsg(t->session, "SELECT210", "SELECT225", "In BROWSE, no modify allowed");
        return -1;
    }
    int rc = 0;
    switch (t->sel.mode) {
        case SEL_BLOCK:
            // Returns directly, so keepHidden and interactionEnds have no effect on a BLOCK.
            return ColsDeleteCommand(t, "");
        case SEL_WHOLELINE:
            rc = WholeLineDelete(t, keepHidden);
            break;
        default:
            rc = StreamDelete(t, keepHidden);
            break;
    }
    if (interactionEnds) UndoInteractionEnd(t);
    return rc;
}

// Mode 2 is lower case and 1 is upper case, both here and in LineCaseRange.
int CaseCommand(Task* t, int mode) {
    if (!TaskHasSelection(t)) {
        if (mode == 2)
            ShowMsgText(t->session, "SELECT217",
                        "Make selection with mouse before invoking STOLOWER");
        else
            ShowMsgText(t->session, "SELECT219",
                        "Make selection with mouse before invoking STOUPPER");
        return -1;
    }
    TaskSelection sel = t->sel;
    SelectionClear(t);
    LineRecord* last = sel.endLine ? LinePrev(sel.endLine) : t->last;
    if (sel.mode == SEL_WHOLELINE) {
        t->cursorCol = 1;
        if (mode == 2)
            TaskBlockLower(t, sel.startLine, last);
        else
            TaskBlockUpper(t, sel.startLine, last);
    } else {
        // In a STREAM the first line starts at startCol, the last ends at endCol - 1 and those
        // between are changed in full; when first and last are the same line both limits apply. A
        // BLOCK uses the same columns on each data line.
        for (LineRecord* l = sel.startLine; l && l != sel.endLine; l = l->next) {
            if (l->kind != LineKind::DATA) continue;
            int from = 1, to = l->length;
            if (sel.mode == SEL_BLOCK) {
                from = sel.startCol;
                to = sel.endCol - 1;
            } else {
                if (l == sel.startLine) from = sel.startCol;
                if (l == last) to = sel.endCol - 1;
            }
            LineCaseRange(t, l, from, to, mode);
        }
    }
    t->modified = true;
    UndoInteractionEnd(t);
    t->repaintNeeded = true;
    return 0;
}

}  // namespace

// Not a pure query: behind a marker it marks the hidden lines, possibly beyond the selection's
// endLine, so a caller that drops the selection has to unmark them itself. It can also return null
// for an unmarked line at the head of the list.
LineRecord* SelectionLastLine(LineRecord* line) {
    if (!line) return nullptr;
    if (line->kind == LineKind::EXCLUDED) {
        LineRecord* last = nullptr;
        for (LineRecord* l = line->next; l && !l->visible; l = l->next) {
            Mark(l, 1, kSelectWholeEnd);
            last = l;
        }
        return last;
    }
    if (LineGetSelStart(line) > 0) return line;
    return line->prev;
}

bool SelectionFromCursorLine(Task* task) {
    if (TaskHasSelection(task)) return true;
    // Rows below 1 are outside the data lines, so no line is looked up for them.
    LineRecord* line = task->cursorRow >= 1 ? TaskGetCursorLine(task) : nullptr;
    if (!line || line->kind != LineKind::DATA) return false;
    TaskSelection& sel = task->sel;
    sel.startLine = line;
    sel.endLine = line->next;
    sel.mode = SEL_WHOLELINE;
    sel.startCol = 1;
    sel.endCol = kSelectWholeEnd + 1;
    Mark(line, 1, kSelectWholeEnd);
    task->blocks[BLK_ZZ] = BlockPair{line, line};
    return true;
}

// Call it after the record is complete. A STREAM's last line is marked up to endCol - 1, and an
// endCol of 1 there leaves that line unmarked.
void SelectionMarkLines(Task* task, int streamEnd) {
    const TaskSelection& s = task->sel;
    LineRecord* last = s.endLine ? LinePrev(s.endLine) : task->last;
    for (LineRecord* l = s.startLine; l && l != s.endLine; l = l->next) {
        if (l->kind == LineKind::TOF || l->kind == LineKind::BOF) continue;
        if (s.mode == SEL_BLOCK)
            Mark(l, s.startCol, s.endCol - 1);
        else if (s.mode == SEL_STREAM)
            Mark(l, l == s.startLine ? s.startCol : 1, l == last ? s.endCol - 1 : streamEnd);
        else
            Mark(l, 1, kSelectWholeEnd);
    }
    FrameInvalidateRows(task, 1, FrameUsableRows(task), false);
    task->repaintNeeded = true;
}

// Scrolls sideways just far enough to show col. With 80 columns, an lcmdWidth of 8 and offset 0,
// column 100 gives offset 28 and puts the cursor in screen column 80; going back to column 10 from
// there gives offset 9 and screen column 9.
void SelectionCursorTo(Task* task, LineRecord* line, int col) {
    if (!line) return;
    if (!FrameHasLine(task, line)) {
        TaskSetTopLine(task, line);
        FrameRebuild(task);
    }
    if (FrameHasLine(task, line)) TaskCursorToLine(task, line);
    const int width = task->session->edit.columns;
    const int lcmd = task->lcmdWidth;
    if (col - task->horzOffset < 1) task->horzOffset = std::max(0, col - 1);
    // The test of width against lcmd keeps the offset unchanged when the window has no room for
    // data columns.
    if (width > lcmd && lcmd + col - task->horzOffset > width)
        task->horzOffset = col - (width - lcmd);
    task->cursorCol = lcmd + col - task->horzOffset;
    task->cursorMoved = true;
    task->repaintNeeded = true;
}

int SelectionDelete(Task* task) {
    return Delete(task, false, true);
}

int SelectionDeleteWith(Task* task, bool shownOnly, bool interactionEnds) {
    return Delete(task, shownOnly, interactionEnds);
}

int StoLowerCommand(Task* task) {
    return CaseCommand(task, 2);
}

int StoUpperCommand(Task* task) {
    return CaseCommand(task, 1);
}

int SXcludeCommand(Task* task) {
    if (!TaskHasSelection(task)) {
        ShowMsgText(task->session, "SELECT223",
                    "Make selection with mouse before invoking SXCLUDE");
        return -1;
    }
    if (task->sel.mode != SEL_WHOLELINE) {
        ShowMsgText(task->session, "SELECT221", "SXCLUDE operates on whole lines only");
        return -1;
    }
    // The copy is needed because the record is cleared before the lines are excluded.
    TaskSelection sel = task->sel;
    SelectionClear(task);
    task->cursorCol = 1;
    TaskBlockExclude(task, sel.startLine, sel.endLine ? LinePrev(sel.endLine) : task->last);
    ExcludedMarkersRebuild(task);
    FrameRebuild(task);
    // The cursor goes to the first excluded marker from the top of the window. Both rebuilds come
    // before this search, which reads the frame's rows; if no marker is shown, the row stays as it
    // is.
    for (int row = 1; row <= FrameUsableRows(task); ++row) {
        LineRecord* l = TaskGetFrameLine(task, row);
        if (l && l->kind == LineKind::EXCLUDED) {
            TaskSetCursorRow(task, row);
            break;
        }
    }
    task->repaintNeeded = true;
    return 0;
}
