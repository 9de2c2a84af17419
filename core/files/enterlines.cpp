/*
 * Does the work of the Enter key in the editor. EnterCommand first applies edited bounds, mask and
 * tabs lines, then closes the undo step of changed lines, then tidies newly inserted lines and may
 * open one more, and last runs line commands and a pending renumbering. The insert range,
 * insertFirst to insertLast in the task, carries the state from one Enter to the next. The mask
 * has to be applied before the tidying, because InsertedLinesPurge compares each inserted line
 * with it.
 */
#include "core/files/enterlines.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/edit/color_task.h"
#include "core/edit/line.h"
#include "core/edit/linecmd.h"
#include "core/edit/lineins.h"
#include "core/edit/linelist.h"
#include "core/edit/rows.h"
#include "core/edit/seqnum.h"
#include "core/edit/task.h"
#include "core/edit/taskprofile.h"
#include "core/edit/undo.h"
#include "core/files/fileload.h"
#include "core/files/numbering.h"
#include "core/profiles/profile.h"
#include "core/session/command.h"

namespace {

constexpr size_t kMaskStored = 127;  // bytes of a =MASK> line the profile keeps

// Up to two columns (from 1) of the marker in the line.
int MarkerColumns(const LineRecord* l, unsigned char marker, int* first, int* second) {
    int found = 0;
    // The scan stops at the second marker, so further ones are ignored. An output whose marker is
    // not found is left unchanged.
    for (int i = 0; i < l->length && found < 2; ++i) {
        if (l->text[i] != marker) continue;
        (found == 0 ? *first : *second) = i + 1;
        ++found;
    }
    return found;
}

// One bound from its markers: none gives the default; two give the newly typed one, the one not
// standing at the current bound.
int BoundFrom(const LineRecord* l, unsigned char marker, int current, int fallback) {
    int first = 0, second = 0;
    switch (MarkerColumns(l, marker, &first, &second)) {
        case 0:
            return fallback;
        case 1:
            return first;
        default:
            // With the current bound at 10, markers at 10 and 20 give 20, and markers at 5 and 10
            // give 5. If neither stands at the current bound, the left one is taken.
            return first == current ? second : first;
    }
}

// The rows after a line that belong to it in HEX view.
int HexRowsAfter(const LineRecord* l) {
    int n = 0;
    for (const LineRecord* r = l->next; r && LineIsHexRow(r); r = r->next) ++n;
    return n;
}

bool EqualsMask(const LineRecord* l, const FileProfile* p) {
    // An empty mask matches no line; empty lines are tested for separately where that matters.
    // Length and trailing blanks count in the comparison.
    return !p->MaskLine.empty() && LineView(l) == std::string_view(p->MaskLine);
}

// The line after the top line that is shown, for a scroll of one line.
LineRecord* NextShown(Task* t, LineRecord* from) {
    for (LineRecord* l = from ? from->next : nullptr; l; l = l->next)
        if (LineShownIn(t->hideExcluded, l) && !LineIsHexRow(l)) return l;
    return nullptr;
}

// Scrolls down one line at a time until the line is in the frame, then puts the cursor on it.
void BringIntoFrame(Task* t, LineRecord* line) {
    FrameRebuild(t);
    // Each step moves the top line further down the list, so the loop ends even if the line does
    // not come into the frame. The cursor is sent to it in either case.
    while (!FrameHasLine(t, line)) {
        LineRecord* next = NextShown(t, TaskGetTopLine(t));
        if (!next) break;
        TaskSetTopLine(t, next);
    }
    TaskCursorToLine(t, line);
}

}  // namespace

void BndsLineApply(Task* task) {
    task->bndsLineEdited = false;
    LineRecord* l = task->bndsLine;
    if (!l) return;
    task->bndsLine = nullptr;
    const FileProfile* p = TaskProfile(task);
    const int curLeft = p->BoundsLeft, curRight = p->BoundsRight;
    // Columns count from 1: an Offset of 6 makes column 7 the default left bound.
    const int defLeft = p->Offset + 1;
    const int defRight = p->NumberType == FP_NUMBER_STANDARD || p->NumberType == FP_NUMBER_COBSTD
                             ? 72
                             : TaskGetMaxRecLen(task);
    const int left = BoundFrom(l, '<', curLeft, defLeft);
    const int right = BoundFrom(l, '>', curRight, defRight);
    // Bounds that are crossed or equal, such as '<' at 20 with '>' at 10, run no command. Removing
    // both markers brings back the defaults: with Offset 0, a record length of 80 and no number
    // type that fixes 72, this runs BOUNDS 1 80.
    if (left > 0 && left < right) {
        char command[48];
        std::snprintf(command, sizeof command, "BOUNDS %d %d", left, right);
        PrimaryCommandRun(task->session, command);
    }
}

void MaskLineApply(Task* task) {
    task->maskLineEdited = false;
    FileProfile* p = TaskProfile(task);
    if (LineRecord* l = task->maskLine) {
        task->maskLine = nullptr;
        std::string_view text = LineView(l);
        // A blanked-out line of length 0 stores an empty mask, after which EqualsMask matches
        // nothing.
        p->MaskLine.assign(text.substr(0, std::min(text.size(), kMaskStored)));
    }
    FileProfileWrite(task->session, p, true);
}

void TabsLineApply(Task* task) {
    task->tabsLineEdited = false;
    FileProfile* p = TaskProfile(task);
    if (LineRecord* l = task->tabsLine) {
        task->tabsLine = nullptr;
        FileProfileTabsAdd(p, 0);
        // A '*' as the first character gives column 1. The scan ends as soon as FileProfileTabsAdd
        // returns 30 or more.
        for (int i = 0; i < l->length; ++i)
            if (l->text[i] == '*' && FileProfileTabsAdd(p, i + 1) >= 30) break;
    }
    FileProfileWrite(task->session, p, true);
}

void InsertedLinesPurge(Task* task) {
    const FileProfile* p = TaskProfile(task);
    const bool fixed = TaskGetRecfm(task) == 'F';
    LineRecord* rangeFirst = task->insertFirst;
    LineRecord* rangeLast = task->insertLast;
    bool inRange = false;
    std::vector<LineRecord*> kept;  // lines of the insert range that stay, in order
    // The walk covers the whole text, not just the insert range, since lines flagged as inserted
    // may also stand outside it. The range only decides which lines go into kept.
    for (LineRecord* l = task->first; l;) {
        LineRecord* next = l->next;
        // Noted before the line can be deleted, so that the end of the range is still recognised
        // afterwards.
        const bool rangeEnds = l == rangeLast;
        if (l == rangeFirst) inRange = true;
        if (l->inserted) {
            l->inserted = false;
            if (l->kind == LineKind::DATA && (l->length == 0 || EqualsMask(l, p))) {
                const int hex = HexRowsAfter(l);
                // The line's hex rows are deleted with it, so next has to move past them: with
                // three hex rows it advances three times and lands on the first line that stays.
                for (int i = 0; i < hex; ++i) next = next->next;
                // With insertFirst cleared, the automatic numbering after the loop is skipped too.
                if (l == task->insertFirst) task->insertFirst = nullptr;
                TaskLinesDelete(task, l, 1 + hex, true, false);
                UndoForgetLine(task, l);  // never typed into: no step for UNDO
                if (rangeEnds) inRange = false;
                l = next;
                continue;
            }
            if (fixed && l->kind == LineKind::DATA) LinePad(task, l, TaskGetMaxRecLen(task));
            LineColorize(task, l);
            task->repaintNeeded = true;
        }
        // Data lines inside the range are collected even if they were not flagged as inserted.
        if (inRange && l->kind == LineKind::DATA) kept.push_back(l);
        if (rangeEnds) inRange = false;
        l = next;
    }
    // FULL renumbers through one call for the task, while INCR numbers just the kept lines, one by
    // one in text order.
    if (task->insertFirst && p->NumberType != FP_NUMBER_NONE) {
        if (p->NumberAuto == FP_NUMAUTO_FULL) {
            LineRenumber(task);
        } else if (p->NumberAuto == FP_NUMAUTO_INCR) {
            for (LineRecord* l : kept) LineSeqNumberInserted(task, l);
        }
    }
    task->insertFirst = nullptr;
    task->insertLast = nullptr;
}

int EnterCommand(Task* task) {
    if (task->bndsLineEdited) BndsLineApply(task);
    if (task->maskLineEdited) MaskLineApply(task);
    if (task->tabsLineEdited) TabsLineApply(task);

    if (int count = TaskGetChangedLineCount(task); count > 0) {
        TaskSetChangedLineCount(task, 0);
        // The count lets the walk stop once that many flags are cleared, without going on to the
        // end of the text.
        for (LineRecord* l = task->first; l && count > 0; l = l->next) {
            if (!l->undoSaved) continue;
            l->undoSaved = false;
            --count;
        }
        TaskNextInteraction(task);
    }

    int result = 0;
    if (task->insertFirst) {
        LineRecord* cursorLine = TaskGetCursorLine(task);
        LineRecord* cont = task->insertLast;
        const FileProfile* p = TaskProfile(task);
        // Insert mode goes on only if the cursor is still on the last inserted line and something
        // was typed there. This must be worked out before the purge, which clears insertLast and
        // may pad the line. A non-empty line that differs from the mask is also one the purge
        // keeps, so cursorLine can still be used after it.
        const bool goesOn = cont && cursorLine == cont && cont->length > 0 &&
                            !LineHasLineCmd(cont) && !EqualsMask(cont, p);
        InsertedLinesPurge(task);
        if (goesOn) {
            TaskSetHorzOffset(task, p->Offset);
            if (LinesInsertMasked(task, cursorLine, 1) == 0) {
                LineRecord* fresh = TaskGetCursorLine(task);
                // The new line is found through the cursor, so a cursor that did not move means
                // there is no new range to record.
                if (fresh && fresh != cursorLine) {
                    // The new line alone becomes the next insert range; the next Enter either
                    // continues from it or removes it if it was left untouched.
                    task->insertFirst = fresh;
                    task->insertLast = fresh;
                    if (task->hexView) {
                        TaskHexRowsInsert(task, fresh->next, fresh->visible);
                        BringIntoFrame(task, fresh);
                    }
                    result = 1;
                }
            }
        } else {
            TaskSetTextEntryBound(task, 0);
        }
    }

    // The result of the line commands replaces the 1 set for a continued insert.
    if (TaskHasLineCmds(task)) result = LineCmdProcess(task);
    if (task->renumberNeeded) TaskRenumber(task);
    return result;
}

int EnterPrimaryCommand(Session*, Task* task, std::string_view) {
    // The result is dropped, so a caller cannot tell from the 0 whether a new line was opened.
    EnterCommand(task);
    return 0;
}
