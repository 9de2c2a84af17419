/*
 * Keeps a task's doubly linked line list in step with two lookup caches, DATA lines by ordinal and
 * shown lines by ordinal. Linking and unlinking change the stamp and, for a DATA line, drop
 * dataIndexValid; the lookups further down check these and rebuild a stale cache when it is next
 * asked for. TaskLineInsert and TaskLinesDelete build on those two steps and add what an edit
 * needs: the modified flag, renumbering and the undo journal. A loop that unlinks must read a
 * line's next first, since unlinking clears both links.
 */
#include "core/edit/linelist.h"

#include <algorithm>
#include <vector>

#include "core/edit/line.h"
#include "core/edit/rows.h"
#include "core/edit/task.h"
#include "core/edit/undo.h"

void TaskLineLinkBefore(Task* task, LineRecord* before, LineRecord* line) {
    if (!before) {
        line->prev = task->last;
        line->next = nullptr;
        if (task->last)
            task->last->next = line;
        else
            task->first = line;
        task->last = line;
    } else {
        line->next = before;
        line->prev = before->prev;
        if (before->prev)
            before->prev->next = line;
        else
            task->first = line;
        before->prev = line;
    }
    ++task->lineCount;
    ++task->stamp;
    if (line->kind == LineKind::DATA) task->dataIndexValid = false;
}

void TaskLineAppend(Task* task, LineRecord* line) {
    // Sampled before linking, because linking a DATA line clears dataIndexValid. If the index was
    // already stale, the line stays unnumbered here and the next TaskRenumber picks it up.
    bool indexed = task->dataIndexValid && !task->renumberNeeded;
    TaskLineLinkBefore(task, nullptr, line);
    if (line->kind != LineKind::DATA || !indexed) return;
    const LineRecord* prev = task->dataIndex.empty() ? task->first : task->dataIndex.back();
    // After a last DATA line numbered 7 the new one gets 8. With no DATA line yet, the count goes
    // on from the first line of the list, or starts at 1 when the new line is itself the first.
    line->number = (prev && prev != line ? prev->number : 0) + 1;
    task->dataIndex.push_back(line);
    task->dataIndexValid = true;
}

void TaskLineUnlink(Task* task, LineRecord* line) {
    if (task->topLine == line) task->topLine = line->next ? line->next : line->prev;
    if (line->prev)
        line->prev->next = line->next;
    else
        task->first = line->next;
    if (line->next)
        line->next->prev = line->prev;
    else
        task->last = line->prev;
    line->prev = line->next = nullptr;
    --task->lineCount;
    ++task->stamp;
    if (line->kind == LineKind::DATA) task->dataIndexValid = false;
}

void TaskLineInsert(Task* task, LineRecord* before, LineRecord* line) {
    TaskLineLinkBefore(task, before, line);
    task->modified = true;
    if (line->kind == LineKind::DATA) {
        task->renumberNeeded = true;
        UndoJournalInserted(task, line);
    }
    if (before && before == task->topLine) task->topLine = line;
}

namespace {

LineRecord* NextDataOrBof(LineRecord* line) {
    for (LineRecord* l = line->next; l; l = l->next)
        if (l->kind == LineKind::DATA || l->kind == LineKind::BOF) return l;
    return nullptr;
}

}  // namespace

int TaskLinesDelete(Task* task, LineRecord* first, int count, bool freeLines, bool keepFrame) {
    int deleted = 0;
    // Records are freed after the frame no longer names them.
    LineRecord* one = nullptr;
    std::vector<LineRecord*> more;
    LineRecord* line = first;
    for (int i = 0; i < count && line; ++i) {
        if (line->kind == LineKind::BOF) break;
        LineRecord* next = line->next;
        if (line->kind == LineKind::TOF) {
            line = next;
            continue;
        }
        TaskBlockEndsForget(task, line);
        bool kept = false;
        if (line->kind == LineKind::DATA) {
            task->modified = true;
            task->renumberNeeded = true;
            // Journaled while still linked: NextDataOrBof walks on from line->next, which
            // unlinking clears. A true result means the journal keeps the record, so it must not
            // be freed below.
            if (task->undo) kept = UndoJournalDeleted(task, line, NextDataOrBof(line));
        }
        TaskLineUnlink(task, line);
        // The first record to free goes into one, so deleting a single line needs no vector
        // allocation.
        if (freeLines && !kept) (one ? more.push_back(line) : void(one = line));
        ++deleted;
        line = next;
    }
    if (deleted > 0) {
        if (!keepFrame) {
            FrameRebuild(task);
            task->repaintNeeded = true;
        } else {
            // A row may still name a line that is off the list now; it must not be painted.
            for (LineRecord*& row : task->rows)
                if (row && !row->prev && row != task->first) row = nullptr;
        }
    }
    LineFree(task, one);
    for (LineRecord* l : more) LineFree(task, l);
    return deleted;
}

// The stamp is left alone, since numbering changes neither the order of the lines nor which are
// shown.
void TaskRenumber(Task* task) {
    task->renumberNeeded = false;
    task->dataIndex.clear();
    int n = task->first ? task->first->number : 0;
    for (LineRecord* l = task->first; l; l = l->next) {
        if (l->kind != LineKind::DATA) continue;
        l->number = ++n;
        task->dataIndex.push_back(l);
    }
    task->dataIndexValid = true;
}

namespace {

void DataIndexEnsure(Task* task) {
    if (!task->dataIndexValid || task->renumberNeeded) TaskRenumber(task);
}

void VisIndexEnsure(Task* task) {
    // Both the stamp and the hide setting must match; a change of visibility that leaves the stamp
    // as it was is not noticed here.
    if (task->visIndexStamp == task->stamp && task->visIndexHideX == task->hideExcluded) return;
    task->visIndex.clear();
    for (LineRecord* l = task->first; l; l = l->next)
        if (LineShownIn(task->hideExcluded, l)) task->visIndex.push_back(l);
    task->visIndexStamp = task->stamp;
    task->visIndexHideX = task->hideExcluded;
}

}  // namespace

LineRecord* TaskGetDataLine(Task* task, int n) {
    if (n < 1) return nullptr;
    DataIndexEnsure(task);
    if (static_cast<size_t>(n) > task->dataIndex.size()) return nullptr;
    return task->dataIndex[static_cast<size_t>(n) - 1];
}

int TaskGetDataLineCount(Task* task) {
    DataIndexEnsure(task);
    return static_cast<int>(task->dataIndex.size());
}

LineRecord* TaskGetVisibleLine(Task* task, int n) {
    VisIndexEnsure(task);
    if (task->visIndex.empty()) return nullptr;
    // Unlike TaskGetDataLine this clamps at both ends: with 20 lines shown, 0 gives the first and
    // 50 the twentieth.
    if (n < 1) n = 1;
    size_t i = std::min(static_cast<size_t>(n), task->visIndex.size());
    return task->visIndex[i - 1];
}

int TaskGetVisibleLineCount(Task* task) {
    VisIndexEnsure(task);
    return static_cast<int>(task->visIndex.size());
}

LineRecord* LineNextData(const LineRecord* line) {
    for (LineRecord* l = line ? line->next : nullptr; l; l = l->next)
        if (l->kind == LineKind::DATA) return l;
    return nullptr;
}

LineRecord* LinePrevData(const LineRecord* line) {
    for (LineRecord* l = line ? line->prev : nullptr; l; l = l->prev)
        if (l->kind == LineKind::DATA) return l;
    return nullptr;
}

bool LineIsAtOrBefore(const LineRecord* a, const LineRecord* b) {
    if (!a) return false;
    if (a == b) return true;
    if (!b) return false;
    // Walk forward from both at once: whichever meets the other first decides, so the cost is
    // the distance between them rather than the rest of the list.
    const LineRecord* pa = a->next;
    const LineRecord* pb = b->next;
    // With b three lines after a, pa meets it in the third round. A walk that reaches its end
    // waits while the other goes on; when both end without meeting, the lines are not on one list
    // and the answer is false.
    while (pa || pb) {
        if (pa) {
            if (pa == b) return true;
            pa = pa->next;
        }
        if (pb) {
            if (pb == a) return false;
            pb = pb->next;
        }
    }
    return false;
}
