/*
 * Carries out line commands whose parts are complete, on ranges of the task's line list. An
 * executor reads its pair from task->blocks, answers 1 when an end or a partner is missing, and
 * otherwise blanks the typed fields, works on the range and clears the pair. The range operations
 * lean on shared steps: BlockRangeLast stretches a range over the hidden lines behind an excluded
 * marker, RangeLines lists the lines before the list changes, and Finish closes the undo
 * interaction and the operation. Copy and move also need a destination or an overlay target, so
 * either part can arrive last.
 */
#include "core/edit/linecmd_blocks.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/edit/color_task.h"
#include "core/edit/cursor.h"
#include "core/edit/exclude.h"
#include "core/edit/line.h"
#include "core/edit/linecmd_dispatch.h"
#include "core/edit/linelist.h"
#include "core/edit/lineops.h"
#include "core/edit/prefix.h"
#include "core/edit/rows.h"
#include "core/edit/scroll.h"
#include "core/edit/seqnum.h"
#include "core/edit/stand_ins.h"
#include "core/edit/task.h"
#include "core/edit/undo.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"

namespace {

constexpr int kNumAutoIncr = 2;
constexpr int kSelectColumns = 128000;

bool IsData(const LineRecord* l) {
    return l->kind == LineKind::DATA;
}

// Data lines (and, when asked, excluded markers) of first..last in order; *destIn tells whether
// dest lies in the range (its first line counted only when firstCounts).
std::vector<LineRecord*> RangeLines(LineRecord* first, LineRecord* last, bool markers,
                                    const LineRecord* dest = nullptr, bool* destIn = nullptr,
                                    bool firstCounts = false) {
    // Walks from first to last inclusive, or to the end of the list when last is not met. Lines
    // left out of the result still count for destIn. A copy may go in front of its own first line,
    // so dest == first is counted only for a move, whose first line is about to leave the list.
    std::vector<LineRecord*> out;
    if (destIn) *destIn = false;
    for (LineRecord* l = first; l; l = l->next) {
        if (destIn && l == dest && (l != first || firstCounts)) *destIn = true;
        if (IsData(l) || (markers && l->kind == LineKind::EXCLUDED)) out.push_back(l);
        if (l == last) break;
    }
    return out;
}

void FieldsBlank(Task* task, const BlockPair& p) {
    if (p.first) LineCmdFieldSet(task, p.first, "");
    if (p.second) LineCmdFieldSet(task, p.second, "");
}

// A typed amount wins. Otherwise the variable is read as a decimal number: 4 gives 4, an empty,
// non-numeric, zero or negative value gives 2, and anything above 128000 gives 128000.
int ShiftAmount(Task* task, int amount) {
    if (amount > 0) return amount;
    std::string v = VarGet(task->session, "ZEDIT.COLSHIFTAMOUNT");
    long n = v.empty() ? 0 : std::strtol(v.c_str(), nullptr, 10);
    return n < 1 ? 2 : static_cast<int>(std::min(n, 128000L));
}

bool SeqIncr(const Task* task) {
    return task->prof.numberAuto == kNumAutoIncr && TaskGetNumberType(task) != 0;
}

// The cursor to column 1 of the line when it is on screen.
void CursorOn(Task* task, LineRecord* line) {
    if (line && FrameHasLine(task, line)) TaskCursorToLine(task, line);
    task->cursorCol = 1;
    task->cursorMoved = true;
    task->repaintNeeded = true;
}

// Deleting a range merges two runs of hidden lines when a hidden line stands above it and a
// marker without a command below it.
bool MarkersNeedRebuild(const LineRecord* first, const LineRecord* last) {
    // Reads the neighbours of the range, so it has to be asked before the lines are taken out.
    return first->prev && !first->prev->visible && last->next &&
           last->next->kind == LineKind::EXCLUDED && !LineHasLineCmd(last->next);
}

void Finish(Task* task) {
    UndoInteractionEnd(task);
    LineCmdOperationDone(task);
}

// A simple executor: blanks both fields, runs op on the range and clears the pair.
template <typename Op>
int Simple(Task* task, int pair, bool column1, Op op) {
    // The pair is copied, since op needs its ends and the slot is cleared afterwards. While an end
    // is missing the result is 1 and nothing changes.
    BlockPair p = task->blocks[static_cast<size_t>(pair)];
    if (!p.first || !p.second) return 1;
    // The fields are blanked while both end lines still exist; op may delete them.
    FieldsBlank(task, p);
    op(p.first, p.second);
    task->blocks[static_cast<size_t>(pair)] = BlockPair{};
    // There can be fewer shift amounts than block pairs, so the index is checked. Amount and
    // repeat count go back to 0 so that the next command of the kind starts from its default.
    if (pair < static_cast<int>(task->shiftAmount.size()))
        task->shiftAmount[static_cast<size_t>(pair)] = 0;
    if (pair == BLK_RR) task->repeatCount = 0;
    if (column1) task->cursorCol = 1;
    return 0;
}

using ShiftOp = void (*)(Task*, LineRecord*, LineRecord*, int);

// A shift executor: the pair's amount, 0 meaning the default.
int ShiftExec(Task* task, int pair, ShiftOp op) {
    const int n = ShiftAmount(task, task->shiftAmount[static_cast<size_t>(pair)]);
    return Simple(task, pair, true, [&](LineRecord* f, LineRecord* l) { op(task, f, l, n); });
}

// The data lines of the range with their text changed one by one.
template <typename Fn>
void EachData(Task* task, LineRecord* first, LineRecord* last, Fn fn) {
    // The lines are listed before the first change. The task counts as modified only when at least
    // one data line was found.
    for (LineRecord* l : RangeLines(first, BlockRangeLast(last), false)) {
        fn(l);
        task->modified = true;
    }
}

// Copy or move completes with the pending A or B destination.
int SourceToDestination(Task* task, int pair, bool move) {
    BlockPair src = task->blocks[static_cast<size_t>(pair)];
    if (!src.first || !src.second) return 1;
    if (task->createWaiting) {
        task->session->edit.files.createResume(task);
        return 0;
    }
    LineRecord* a = task->destA;
    LineRecord* b = task->destB;
    // With no A or B, a complete OO pair can take the source instead. LineCmdOverlay reads the CC
    // or MM slot itself, so nothing may be cleared before this point.
    if (!a && !b) {
        const BlockPair& oo = task->blocks[BLK_OO];
        if (oo.first && oo.second) return LineCmdOverlay(task);
        return 1;
    }
    // This comes before a->next and task->last are read, so the destination is looked up in the
    // list as loadRest leaves it.
    task->session->edit.files.loadRest(task);
    LineRecord* mark = a ? a : b;
    const int count = a ? task->destACount : task->destBCount;
    LineRecord* dest = mark;
    // Lines are inserted before dest, so A needs the next visible line below it: A on a marker
    // with three hidden lines inserts after those three, not between them. With nothing visible
    // below, the last line of the list is used.
    if (a) {
        dest = a->next;
        while (dest && !dest->visible) dest = dest->next;
        if (!dest) dest = task->last;
    }
    // Read before the flag is reset below. A kept destination leaves the source pair and its
    // fields in place for another use, and turns a move into a copy, since the source lines must
    // stay.
    const bool keep = mark->keep;
    LineCmdFieldSet(task, mark, "");
    if (!keep) FieldsBlank(task, src);
    task->destA = task->destB = nullptr;
    task->destACount = task->destBCount = 0;
    mark->keep = false;
    if (!keep) task->blocks[static_cast<size_t>(pair)] = BlockPair{};
    if (move && !keep)
        TaskBlockMove(task, src.first, src.second, dest, count);
    else
        TaskBlockCopy(task, src.first, src.second, dest, count);
    return 0;
}

// Copies of the lines inserted before `before`, count passes; the first copy, or null.
LineRecord* InsertCopies(Task* task, const std::vector<LineRecord*>& src, LineRecord* before,
                         int count, LineRecord** lastOut) {
    // Each copy goes in front of the same line, so the order is kept: lines a, b with count 2 give
    // a b a b. If a copy cannot be made, both loops end and the copies already inserted stay.
    LineRecord* firstCopy = nullptr;
    LineRecord* lastCopy = nullptr;
    for (int c = 0; c < count; ++c) {
        for (LineRecord* s : src) {
            LineRecord* copy = LineCopy(task, s);
            if (!copy) {
                c = count;
                break;
            }
            copy->visible = s->visible;
            TaskLineInsert(task, before, copy);
            if (!firstCopy) firstCopy = copy;
            lastCopy = copy;
        }
    }
    if (firstCopy) task->modified = true;
    if (lastOut) *lastOut = lastCopy;
    return firstCopy;
}

// Shared by both repeats: advance is true for a block, which ends the undo interaction here, and
// false for TaskLineRepeatBelow, which does not.
void RepeatRange(Task* task, LineRecord* first, LineRecord* last, int count, bool advance) {
    last = BlockRangeLast(last);
    // A last line on the bottom row scrolls the frame down, and one that is not on screen, row 0,
    // becomes the top line, so that the copies below it have room to show.
    const int row = FrameGetLineRow(task, last);
    if (row > 0 && row == FrameUsableRows(task)) {
        ScrollLineDown(task, false);
    } else if (row == 0) {
        TaskSetTopLine(task, last);
        TaskSetCursorRow(task, 1);
    }
    if (last->kind == LineKind::BOF) {
        ShowMsg(task->session, "TASKBLK10", "Can't replicate Bottom of File line.");
        if (advance) UndoInteractionEnd(task);
        return;
    }
    std::vector<LineRecord*> src = RangeLines(first, last, true);
    LineRecord* lastCopy = nullptr;
    LineRecord* firstCopy = InsertCopies(task, src, last->next, std::max(1, count), &lastCopy);
    if (firstCopy && SeqIncr(task)) BlockSeqNumberRun(task, firstCopy, lastCopy);
    FrameRebuild(task);
    CursorOn(task, firstCopy);
    if (advance)
        Finish(task);
    else
        LineCmdOperationDone(task);
}

}  // namespace

LineRecord* BlockRangeLast(LineRecord* last) {
    // A marker followed by three hidden lines gives the third of them. A second call on that
    // result changes nothing, as the walk stopped where the next line is visible or missing, so a
    // range may be stretched twice.
    if (!last || last->kind != LineKind::EXCLUDED) return last;
    while (last->next && !last->next->visible) last = last->next;
    return last;
}

// ---- executors ----

int LineCmdCopy(Task* task) {
    return SourceToDestination(task, BLK_CC, false);
}
int LineCmdMove(Task* task) {
    return SourceToDestination(task, BLK_MM, true);
}

int LineCmdColShiftLeft(Task* task) {
    return ShiftExec(task, BLK_COLS_LEFT, TaskBlockColShiftLeft);
}
int LineCmdColShiftRight(Task* task) {
    return ShiftExec(task, BLK_COLS_RIGHT, TaskBlockColShiftRight);
}
int LineCmdDataShiftLeft(Task* task) {
    return ShiftExec(task, BLK_DATA_LEFT, TaskBlockDataShiftLeft);
}
int LineCmdDataShiftRight(Task* task) {
    return ShiftExec(task, BLK_DATA_RIGHT, TaskBlockDataShiftRight);
}

int LineCmdDelete(Task* task) {
    const BlockPair& p = task->blocks[BLK_DD];
    // The rest is loaded only for a complete pair, before its range is walked; a lone DD loads
    // nothing.
    if (p.first && p.second) task->session->edit.files.loadRest(task);
    return Simple(task, BLK_DD, false,
                  [&](LineRecord* f, LineRecord* l) { TaskBlockDelete(task, f, l); });
}

int LineCmdHex(Task* task) {
    const BlockPair& p = task->blocks[BLK_HXX];
    if (p.first && p.second) task->session->edit.files.loadRest(task);
    return Simple(task, BLK_HXX, false,
                  [&](LineRecord* f, LineRecord* l) { HexLines(task, f, l); });
}

int LineCmdLower(Task* task) {
    return Simple(task, BLK_LCC, true,
                  [&](LineRecord* f, LineRecord* l) { TaskBlockLower(task, f, l); });
}

int LineCmdUpper(Task* task) {
    return Simple(task, BLK_UCC, true,
                  [&](LineRecord* f, LineRecord* l) { TaskBlockUpper(task, f, l); });
}

int LineCmdMakeData(Task* task) {
    return Simple(task, BLK_MDD, true,
                  [&](LineRecord* f, LineRecord* l) { TaskBlockMakeData(task, f, l); });
}

int LineCmdExclude(Task* task) {
    return Simple(task, BLK_XX, true,
                  [&](LineRecord* f, LineRecord* l) { TaskBlockExclude(task, f, l); });
}

int LineCmdRepeat(Task* task) {
    const BlockPair& p = task->blocks[BLK_RR];
    if (p.first && p.second) task->session->edit.files.loadRest(task);
    // Read before Simple sets repeatCount back to 0. A count of 0 makes one copy.
    const int count = std::max(1, task->repeatCount);
    return Simple(task, BLK_RR, false,
                  [&](LineRecord* f, LineRecord* l) { TaskBlockRepeat(task, f, l, count); });
}

int LineCmdOverlay(Task* task) {
    BlockPair oo = task->blocks[BLK_OO];
    if (!oo.first || !oo.second) return 1;
    // A keep form on either end keeps the source, so that it can be used again. Below, a complete
    // CC pair is taken before an MM pair.
    const bool keep = oo.first->keep || oo.second->keep;
    BlockPair cc = task->blocks[BLK_CC];
    BlockPair mm = task->blocks[BLK_MM];
    if (cc.first && cc.second) {
        FieldsBlank(task, oo);
        if (!keep) FieldsBlank(task, cc);
        TaskBlockOverlay(task, oo.first, oo.second, cc.first, cc.second);
        if (!keep) task->blocks[BLK_CC] = BlockPair{};
    } else if (mm.first && mm.second) {
        FieldsBlank(task, oo);
        // The M lines are deleted only when the overlay succeeded on all targets and nothing is to
        // be kept. After a failure they remain, though without keep their fields and pair are
        // cleared all the same.
        const int rc = TaskBlockOverlay(task, oo.first, oo.second, mm.first, mm.second);
        if (!keep) {
            FieldsBlank(task, mm);
            task->blocks[BLK_MM] = BlockPair{};
        }
        if (rc == 0 && !keep)
            TaskBlockDelete(task, mm.first, mm.second);
        else if (rc != 0)
            ShowMsg(task->session, "LCMDDISP105", "O/OO incomplete, M/MM lines not deleted.");
    } else {
        return 1;
    }
    oo.first->keep = oo.second->keep = false;
    task->blocks[BLK_OO] = BlockPair{};
    task->cursorCol = 1;
    return 0;
}

int LineCmdSelect(Task* task) {
    BlockPair p = task->blocks[BLK_ZZ];
    if (!p.first || !p.second) return 1;
    SelectionClear(task);
    LineRecord* start = p.first;
    while (start && !IsData(start)) start = start->next;
    if (start) {
        LineRecord* end;
        if (p.second->kind == LineKind::EXCLUDED) {
            end = p.second->next;
            while (end && IsData(end) && !end->visible) end = end->next;
        } else if (p.second->kind == LineKind::BOF) {
            end = p.second;
        } else {
            end = p.second->next;
        }
        if (!end) end = task->last;
        TaskSelection& s = task->sel;
        s.startLine = start;
        s.endLine = end;
        s.mode = SEL_WHOLELINE;
        s.startCol = 1;
        s.endCol = kSelectColumns;
        // The marks start at the typed line, not at the first data line, so a note above that one
        // is marked as well.
        for (LineRecord* l = p.first; l && l != end; l = l->next) {
            LineSetSelStart(l, 1);
            LineSetSelEnd(l, kSelectColumns);
        }
    }
    FieldsBlank(task, p);
    task->blocks[BLK_ZZ] = BlockPair{};
    task->cursorCol = 1;
    task->repaintNeeded = true;
    return 0;
}

// ---- range operations ----

void TaskBlockColShiftLeft(Task* task, LineRecord* first, LineRecord* last, int amount) {
    EachData(task, first, last, [&](LineRecord* l) { LineColumnShiftLeft(task, l, amount); });
    UndoInteractionEnd(task);
}

void TaskBlockColShiftRight(Task* task, LineRecord* first, LineRecord* last, int amount) {
    EachData(task, first, last, [&](LineRecord* l) { LineColumnShiftRight(task, l, amount); });
    UndoInteractionEnd(task);
}

void TaskBlockDataShiftLeft(Task* task, LineRecord* first, LineRecord* last, int amount) {
    // Cleared once for the block and not for each line, so the flag carries over from one line to
    // the next.
    task->shiftWarned = false;
    EachData(task, first, last, [&](LineRecord* l) { LineDataShiftLeft(task, l, amount); });
    UndoInteractionEnd(task);
}

void TaskBlockDataShiftRight(Task* task, LineRecord* first, LineRecord* last, int amount) {
    task->shiftWarned = false;
    EachData(task, first, last, [&](LineRecord* l) { LineDataShiftRight(task, l, amount); });
    UndoInteractionEnd(task);
}

void TaskBlockLower(Task* task, LineRecord* first, LineRecord* last) {
    EachData(task, first, last, [&](LineRecord* l) { LineLowerCaseBounds(task, l); });
    UndoInteractionEnd(task);
}

void TaskBlockUpper(Task* task, LineRecord* first, LineRecord* last) {
    EachData(task, first, last, [&](LineRecord* l) { LineUpperCaseBounds(task, l); });
    UndoInteractionEnd(task);
}

void TaskBlockMakeData(Task* task, LineRecord* first, LineRecord* last) {
    bool warned = false;
    last = BlockRangeLast(last);
    for (LineRecord* l = first; l; l = l->next) {
        // The line changes its kind where it stands. wasNote and wasCols record what it was, and
        // since there is now one more data line, the numbers and the data index have to be redone.
        if (l->kind == LineKind::NOTE || l->kind == LineKind::COLS) {
            if (l->kind == LineKind::NOTE)
                l->wasNote = true;
            else
                l->wasCols = true;
            l->kind = LineKind::DATA;
            l->hexHigh = l->hexLow = false;
            l->ebcdic = TaskIsEbcdic(task);
            LineColorize(task, l);
            task->modified = true;
            task->renumberNeeded = true;
            task->dataIndexValid = false;
            if (SeqIncr(task)) LineSeqNumberInserted(task, l);
            UndoJournalInserted(task, l);
        } else if (!warned) {
            warned = true;
            ShowMsg(task->session, "TASKBLK5",
                    "Only NOTE and COLS lines can be converted to data.");
        }
        if (l == last) break;
    }
    Finish(task);
}

void TaskBlockExclude(Task* task, LineRecord* first, LineRecord* last) {
    // Only data lines are excluded, and they are listed before the first LineExclude, so changes
    // to the list do not disturb the walk.
    for (LineRecord* l : RangeLines(first, BlockRangeLast(last), false)) LineExclude(task, l);
}

void TaskBlockRepeat(Task* task, LineRecord* first, LineRecord* last, int count) {
    RepeatRange(task, first, last, count, true);
}

void TaskLineRepeatBelow(Task* task, LineRecord* line) {
    RepeatRange(task, line, line, 1, false);
}

int TaskBlockDelete(Task* task, LineRecord* first, LineRecord* last) {
    // Going down from first, the count below would not meet last in a reversed range, so such a
    // range is turned away before anything changes.
    if (!first || !last || !LineIsAtOrBefore(first, last)) return -1;
    last = BlockRangeLast(last);
    const bool rebuild = MarkersNeedRebuild(first, last);
    LineRecord* after = last->next;
    int n = 1;
    for (LineRecord* l = first; l != last; l = l->next) ++n;
    TaskLinesDelete(task, first, n, true, true);
    FrameRebuild(task);
    task->repaintNeeded = true;
    if (rebuild) ExcludedMarkersRebuild(task);
    LineRecord* target = after ? after : task->last;
    // A cursor on the command line, row 0, stays there.
    if (task->cursorRow >= 1 && target && FrameHasLine(task, target)) {
        TaskCursorToLine(task, target);
        task->cursorCol = 1;
    }
    Finish(task);
    return 0;
}

void TaskBlockCopy(Task* task, LineRecord* first, LineRecord* last, LineRecord* dest, int count) {
    last = BlockRangeLast(last);
    bool destIn = false;
    std::vector<LineRecord*> src = RangeLines(first, last, true, dest, &destIn);
    if (destIn) {
        ShowMsg(task->session, "TASKBLK15", "C/CC invalid destination.");
        return;
    }
    // Taken before the insert. With dest on the top row or off screen the copies could land
    // outside the frame, so the first copy becomes the top line; with dest on row 2 or lower the
    // top line stays.
    const bool lowOnScreen = FrameGetLineRow(task, dest) >= 2;
    LineRecord* lastCopy = nullptr;
    LineRecord* firstCopy = InsertCopies(task, src, dest, std::max(1, count), &lastCopy);
    if (firstCopy && SeqIncr(task)) BlockSeqNumberRun(task, firstCopy, lastCopy);
    if (firstCopy && !lowOnScreen) task->topLine = firstCopy;
    FrameRebuild(task);
    CursorOn(task, firstCopy);
    Finish(task);
}

void TaskBlockMove(Task* task, LineRecord* first, LineRecord* last, LineRecord* dest, int count) {
    last = BlockRangeLast(last);
    const bool rebuild = MarkersNeedRebuild(first, last);
    bool destIn = false;
    std::vector<LineRecord*> taken = RangeLines(first, last, true, dest, &destIn, true);
    if (destIn) {
        ShowMsg(task->session, "TASKBLK20", "M/MM invalid destination.");
        return;
    }
    const bool lowOnScreen = FrameGetLineRow(task, dest) >= 2;
    if (taken.empty()) {
        UndoInteractionEnd(task);
        return;
    }
    count = std::max(1, count);
    std::vector<std::string> labels;
    // Labels are saved by position, an empty string meaning none, so labels[i] belongs to taken[i]
    // and later to base[i].
    labels.reserve(taken.size());
    for (LineRecord* l : taken)
        labels.emplace_back(LineHasLabel(l) ? std::string(LineGetLabel(l), kLineFieldWidth)
                                            : std::string());

    // With a journal the taken lines stay in it as deleted lines and copies go in their place, so
    // no record is ever both journaled and on the list.
    const bool journal = task->undo != nullptr;
    std::vector<LineRecord*> base;
    if (journal) {
        base.reserve(taken.size());
        for (LineRecord* l : taken) {
            // All copies are made before the first deletion. When one fails, those made are freed
            // and the originals are still in place.
            LineRecord* copy = LineCopy(task, l);
            if (!copy) {
                for (LineRecord* c : base) LineFree(task, c);
                return;
            }
            copy->visible = l->visible;
            base.push_back(copy);
        }
    } else {
        base = taken;
    }
    std::vector<char> visible(taken.size());
    for (size_t i = 0; i < taken.size(); ++i) visible[i] = taken[i]->visible;

    // Take the lines out, a run of adjacent ones at a time.
    for (size_t i = 0; i < taken.size();) {
        size_t j = i + 1;
        while (j < taken.size() && taken[j - 1]->next == taken[j]) ++j;
        TaskLinesDelete(task, taken[i], static_cast<int>(j - i), false, true);
        i = j;
    }
    for (size_t i = 0; i < taken.size(); ++i) {
        // With a journal, only lines that are not data, the markers, are freed here. Without one
        // the same records go back into the list, so the visibility saved above is restored on
        // them.
        if (journal) {
            if (taken[i]->kind != LineKind::DATA) LineFree(task, taken[i]);
        } else {
            taken[i]->visible = visible[i];
        }
    }

    LineRecord* firstIns = nullptr;
    LineRecord* lastIns = nullptr;
    for (int pass = 1; pass <= count; ++pass) {
        const bool lastPass = pass == count;
        for (size_t i = 0; i < base.size(); ++i) {
            // Earlier passes insert copies and the last one the base lines themselves: count 3
            // gives two passes of copies, then base. That way base is still off the list while it
            // is copied from, and nothing is left over.
            LineRecord* ins = lastPass ? base[i] : LineCopy(task, base[i]);
            if (!ins) continue;
            ins->visible = base[i]->visible;
            // Saved labels are put back on the first pass only. With count 1 that is also the last
            // pass and the lines get their own labels; with a higher count the base lines,
            // inserted last, lose theirs.
            if (pass == 1) {
                if (!labels[i].empty()) LineLabelSet(ins, labels[i]);
            } else if (lastPass && LineHasLabel(ins)) {
                LineLabelSet(ins, "");
            }
            TaskLineInsert(task, dest, ins);
            if (!firstIns) firstIns = ins;
            lastIns = ins;
        }
    }
    if (firstIns && SeqIncr(task)) BlockSeqNumberRun(task, firstIns, lastIns);
    if (rebuild) ExcludedMarkersRebuild(task);
    if (firstIns && !lowOnScreen) task->topLine = firstIns;
    FrameRebuild(task);
    CursorOn(task, firstIns);
    Finish(task);
}

int TaskBlockOverlay(Task* task, LineRecord* targetFirst, LineRecord* targetLast,
                     LineRecord* sourceFirst, LineRecord* sourceLast) {
    auto lines = [](LineRecord* f, LineRecord* l) {
        if (f && f->kind == LineKind::EXCLUDED && f != l) f = f->next;
        return RangeLines(f, BlockRangeLast(l), false);
    };
    std::vector<LineRecord*> targets = lines(targetFirst, targetLast);
    std::vector<LineRecord*> sources = lines(sourceFirst, sourceLast);
    int rc = 0;
    if (!sources.empty()) {
        size_t j = 0;
        for (LineRecord* t : targets) {
            // One failed line makes the whole result -1, but the other targets are still overlaid.
            if (LineOverlay(task, t, sources[j]) != 0) rc = -1;
            // Sources are used in turn and start over when they run out: two sources over five
            // targets go 1, 2, 1, 2, 1. Surplus sources are left unused.
            j = (j + 1) % sources.size();
            LineColorize(task, t);
            task->modified = true;
        }
    }
    task->repaintNeeded = true;
    Finish(task);
    return rc;
}

void HexLines(Task* task, LineRecord* first, LineRecord* last) {
    std::vector<LineRecord*> lines;
    last = BlockRangeLast(last);
    for (LineRecord* l = first; l; l = l->next) {
        // Hex rows already there are not listed, because the loop below deletes them and the list
        // would hold lines that are gone.
        if (!(l->kind == LineKind::NOTE && (l->hexHigh || l->hexLow))) lines.push_back(l);
        if (l == last) break;
    }
    bool nonData = false, empty = false, added = false;
    for (LineRecord* l : lines) {
        // Old hex rows go first, so a second HX on a line replaces its rows and does not stack
        // more.
        while (l->next && l->next->kind == LineKind::NOTE && (l->next->hexHigh || l->next->hexLow))
            TaskLinesDelete(task, l->next, 1, true, true);
        if (l->kind != LineKind::DATA) {
            if (!nonData)
                ShowMsg(task->session, "HX01", "HX/HXX does not display on non-data lines.");
            nonData = true;
            continue;
        }
        if (l->length == 0) {
            if (!empty) ShowMsg(task->session, "HX02", "HX/HXX does not display on empty lines.");
            empty = true;
            continue;
        }
        LineRecord* hi = LineNew(task, nullptr, 0);
        LineRecord* lo = LineNew(task, nullptr, 0);
        if (!hi || !lo) {
            LineFree(task, hi);
            LineFree(task, lo);
            break;
        }
        hi->kind = lo->kind = LineKind::NOTE;
        hi->hexHigh = lo->hexLow = true;
        hi->visible = lo->visible = l->visible;
        // The first link makes hi the line after l, and the second puts lo behind hi, so the list
        // reads l, hi, lo.
        TaskLineLinkBefore(task, l->next, hi);
        TaskLineLinkBefore(task, hi->next, lo);
        HexRowFill(task, l, hi);
        HexRowFill(task, l, lo);
        added = true;
    }
    FrameRebuild(task);
    if (added) {
        if (!FrameHasLine(task, first)) TaskSetTopLine(task, first);
        if (FrameHasLine(task, first)) TaskCursorToLine(task, first);
    }
    task->cursorCol = 1;
    task->repaintNeeded = true;
}

void BlockSeqNumberRun(Task* task, LineRecord* first, LineRecord* last) {
    const TaskProfileFields& p = task->prof;
    if (!first || !last || p.numberType == 0) return;
    // Columns 73 to 80 give offset 72 and width 8. Widths outside 4 to 8 are not numbered.
    const int offset = p.numberColStart - 1, width = p.numberColEnd - p.numberColStart + 1;
    if (offset < 0 || width < 4 || width > 8) return;
    LineRecord* after = LineNextData(last);
    LineRecord* written = nullptr;
    for (LineRecord* l = first; l; l = l->next) {
        if (IsData(l)) {
            // The run goes front to back: each number is fitted between the data line above, which
            // has its new number by then, and the line after the range.
            std::string num = LineSeqNumberSpace(task, LinePrevData(l), after, offset, width);
            if (num.empty()) return;  // the whole file was renumbered, or no room for numbers
            // The text must reach the last number column before the digits are copied into it.
            if (LinePad(task, l, p.numberColEnd) < 0) return;
            std::memcpy(l->text + offset, num.data(), num.size());
            l->numberChecked = true;
            if (p.hasColorization) LineColorize(task, l);
            written = l;
        }
        if (l == last) break;
    }
    if (!after || !written) return;
    // The lines that follow are renumbered once, while they are out of order.
    if (LineSeqNumberRead(task, after, offset, width) <=
        LineSeqNumberRead(task, written, offset, width)) {
        // Reached when, say, the last new number is 300 and the next line has 250 or also 300. The
        // line is journaled before it is renumbered.
        UndoJournalChanged(task, after);
        LineSeqNumberInserted(task, after);
    }
}
