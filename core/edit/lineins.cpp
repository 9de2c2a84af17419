/*
 * Inserts, joins and splits lines, and brings hidden lines back by indentation. Insert, join and
 * split check their line before touching it, return -1 when they stop, and on success request a
 * repaint and place the cursor; join and split also close the undo step and count the operation
 * for renumbering. The masked insert builds on the plain one and relies on the cursor it leaves on
 * the first new line. Columns handed to the character routines are 1-based, while text indexes and
 * the horizontal offset are 0-based.
 */
#include "core/edit/lineins.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "core/edit/charedit.h"
#include "core/edit/color_task.h"
#include "core/edit/exclude.h"
#include "core/edit/line.h"
#include "core/edit/linecmd_blocks.h"
#include "core/edit/linecmd_dispatch.h"
#include "core/edit/linelist.h"
#include "core/edit/lineops.h"
#include "core/edit/rows.h"
#include "core/edit/scroll.h"
#include "core/edit/task.h"
#include "core/edit/taskprofile.h"
#include "core/edit/undo.h"
#include "core/profiles/profile.h"
#include "core/session/msg.h"
#include "core/session/session.h"

namespace {

constexpr int kNumberCobol = 1, kNumberStandard = 2, kNumberCobStd = 3;

bool Cobol(const Task* task) {
    const int t = TaskGetNumberType(task);
    return t == kNumberCobol || t == kNumberCobStd;
}

// The Tolmar edition numbers a few of these messages differently.
const char* Id(Task* task, const char* lumira, const char* tolmar) {
    return EditIsTolmar(task->session) ? tolmar : lumira;
}

// from is a 0-based index. A line blank from there on gives length - from, and a line that ends
// before from gives 0.
int LeadingBlanks(const Task* task, const LineRecord* line, int from = 0) {
    const unsigned char blank = TaskCharBlank(task);
    int n = 0;
    for (int i = from; i < line->length && line->text[i] == blank; ++i) ++n;
    return n;
}

bool HasText(const Task* task, const LineRecord* line) {
    return LeadingBlanks(task, line) < line->length;
}

std::vector<unsigned char> Blanks(const Task* task, int n) {
    return std::vector<unsigned char>(static_cast<size_t>(std::max(n, 0)), TaskCharBlank(task));
}

// A count below 1 is a no-op, so callers can pass a computed width without checking it.
void Overtype(Task* task, LineRecord* line, int column, int count) {
    if (count < 1) return;
    std::vector<unsigned char> b = Blanks(task, count);
    CharOvertype(task, line, b.data(), column, count);
}

}  // namespace

bool LineIsBlank(const LineRecord* line) {
    for (int i = 0; i < line->length; ++i)
        if (line->text[i] != 0x20) return false;
    return true;
}

int TaskLinesInsertBelow(Task* task, LineRecord* line, int count) {
    if (!line || line->kind == LineKind::BOF) {
        ShowMsg(task->session, Id(task, "TASKLINE5", "TASKLINE10"),
                "Can't insert below this line.");
        return -1;
    }
    const int row = FrameGetLineRow(task, line);
    // With the line on the last usable row there is no room below it for the new one, so the view
    // scrolls first.
    if (row > 0 && row == FrameUsableRows(task)) ScrollLineDown(task, false);
    // Must come before next is read: a null next may only mean that the following lines are not
    // loaded yet.
    if (!line->next) task->session->edit.files.loadChunk(task);
    // The new lines go after an excluded block that follows the line.
    LineRecord* at = line->next;
    if (at && at->kind == LineKind::EXCLUDED) at = at->next;
    while (at && !at->visible) at = at->next;
    LineRecord* firstNew = nullptr;
    for (int i = 0; i < count; ++i) {
        LineRecord* nl = LineNew(task, nullptr, 0);
        if (!nl) break;
        nl->kind = LineKind::DATA;
        nl->ebcdic = TaskIsEbcdic(task);
        nl->inserted = true;
        // Every new line goes in front of the same line, so they end up in the order they were
        // made.
        TaskLineInsert(task, at, nl);
        if (!firstNew) firstNew = nl;
    }
    FrameRebuild(task);
    if (firstNew && !FrameHasLine(task, firstNew)) TaskSetTopLine(task, firstNew);
    if (firstNew) TaskCursorToLine(task, firstNew);
    task->repaintNeeded = true;
    CursorToIndent(task);
    // Running out part way still counts as success; -1 here means not a single line was made.
    return firstNew ? 0 : -1;
}

// Puts the cursor under the first non-blank of the nearest DATA line above, looking no further
// left than the view's edge (or index 6 for COBOL numbering). The cursor line must be set
// beforehand.
void CursorToIndent(Task* task) {
    const int h = task->horzOffset;
    int start = h;
    if (Cobol(task)) start = std::max(start, 6);
    LineRecord* cur = TaskGetCursorLine(task);
    LineRecord* above = nullptr;
    for (LineRecord* l = cur ? cur->prev : nullptr; l && l->kind != LineKind::TOF; l = l->prev)
        if (l->kind == LineKind::DATA) {
            above = l;
            break;
        }
    int col = start;
    if (above) {
        int len = above->length;
        const int t = TaskGetNumberType(task);
        // With these number types the text ends at column 72, so a number behind it is not taken
        // for the start of text.
        if (t == kNumberStandard || t == kNumberCobStd) len = std::min(len, 72);
        const unsigned char blank = TaskCharBlank(task);
        int c = start;
        while (c < len && above->text[c] == blank) ++c;
        // A line above without text from start on sends the cursor to the left edge of the view.
        col = c < len ? c : h;
    }
    // Turns the 0-based text index into a screen column: index 4 with offset 0 and lcmdWidth 8
    // gives 13.
    task->cursorCol = col + task->lcmdWidth - h + 1;
    task->cursorMoved = true;
}

int LinesInsertMasked(Task* task, LineRecord* line, int count) {
    if (TaskLinesInsertBelow(task, line, count) < 0) return -1;
    const std::string mask = TaskProfile(task)->MaskLine;
    if (mask.empty()) return 0;
    // The insert has already put the cursor at the indent; it is kept here and restored after the
    // mask is written.
    const int row = task->cursorRow, col = task->cursorCol;
    const TaskProfileFields& p = task->prof;
    const bool skipNumbers = Cobol(task) && p.numberAuto != 0;
    LineRecord* l = TaskGetCursorLine(task);
    for (int i = 0; i < count && l; ++i, l = l->next) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(mask.data());
        if (!skipNumbers) {
            CharOvertype(task, l, bytes, 1, static_cast<int>(mask.size()));
        } else if (static_cast<int>(mask.size()) > p.numberColEnd) {
            // The mask's number columns are skipped: with numberColEnd 6 and a 10-byte mask, its
            // last 4 bytes go to column 7. A mask of 6 bytes or fewer writes nothing.
            const int from = p.numberColEnd;
            CharOvertype(task, l, bytes + from, from + 1, static_cast<int>(mask.size()) - from);
        }
    }
    task->cursorRow = row;
    task->cursorCol = col;
    return 0;
}

int TaskJoin(Task* task, LineRecord* line) {
    if (TaskGetRecfm(task) != 'V') {
        ShowMsg(task->session, Id(task, "TASKLINE10", "TASKLINE20"), "Can't join RECFM=%c record.",
                TaskGetRecfm(task));
        return -1;
    }
    LineRecord* next = line ? line->next : nullptr;
    // A null line leaves next null, so the first test refuses it before line->kind is read.
    if (!next || line->kind != LineKind::DATA || next->kind != LineKind::DATA) {
        ShowMsg(task->session, Id(task, "TASKLINE5", "TASKLINE15"), "Can't join non-text line.");
        return -1;
    }
    if (LineJoin(task, line, next) != 0) return -1;
    FrameRebuild(task);
    if (FrameHasLine(task, line)) TaskCursorToLine(task, line);
    task->repaintNeeded = true;
    UndoInteractionEnd(task);
    LineCmdOperationDone(task);
    return 0;
}

int TaskSplit(Task* task, LineRecord* line, int column) {
    Session* s = task->session;
    const int left = TaskGetBoundsLeft(task), right = TaskGetBoundsRight(task);
    const int maxRec = TaskGetMaxRecLen(task);
    if (TaskGetRecfm(task) != 'V') {
        ShowMsg(s, Id(task, "TASKLINE45", "TASKLINE55"), "Can't split RECFM=%c record.",
                TaskGetRecfm(task));
        return -1;
    }
    if (!line || line->kind != LineKind::DATA) {
        ShowMsg(s, Id(task, "TASKLINE40", "TASKLINE50"), "Can't split non-text line.");
        return -1;
    }
    if (right > maxRec) {
        ShowMsg(s, Id(task, "TASKLINE35", "TASKLINE45"),
                "Line split not allowed when right bound is greater than MaxRecLen %d.", maxRec);
        return -1;
    }
    if (TaskGetCursorLine(task) != line) {
        ShowMsg(s, Id(task, "TASKLINE25", "TASKLINE35"),
                "Cursor must be on SPLIT line, SPLIT ignored.");
        return -1;
    }
    if (column < left || column > right) {
        ShowMsg(s, Id(task, "TASKLINE20", "TASKLINE30"),
                "SPLIT point outside BOUNDS, SPLIT ignored.");
        return -1;
    }
    // column may lie inside the bounds and still be past the text, which would leave nothing for
    // the second line.
    if (column > line->length) {
        ShowMsg(s, Id(task, "TASKLINE15", "TASKLINE25"),
                "No text right of SPLIT point, SPLIT ignored.");
        return -1;
    }

    // The whole split is one step for UNDO: the line's before-image goes first, and the copy
    // below is made without closing the interaction.
    if (task->undo && !line->undoSaved) {
        line->undoSaved = true;
        UndoJournalChanged(task, line);
        ++task->changedLineCount;
    }
    if (LinePad(task, line, right) < 0) return -1;
    // Measured before the line is cut, so the second half can take the same indentation. The cap
    // matters when the blanks run on past the right bound.
    const int indent = std::min(LeadingBlanks(task, line, left - 1), right - left + 1);

    // The copy starts as the whole line; the steps below cut the original down to the left half
    // and the copy to the right half.
    TaskLineRepeatBelow(task, line);
    LineRecord* copy = line->next;
    if (!copy || copy->kind != LineKind::DATA) return -1;

    if (left > 1 && !Cobol(task)) Overtype(task, copy, 1, left - 1);

    // With the bound at the record's end the tail can be deleted. Otherwise it is blanked, because
    // deleting would pull the text beyond the bound to the left.
    if (right == maxRec)
        CharDelete(task, line, column, right - column + 1);
    else
        Overtype(task, line, column, right - column + 1);

    const TaskProfileFields& p = task->prof;
    // Without a number field to the right, the copy loses everything past the bound. With one,
    // only the gap before numberColStart is blanked: bound 70 and start 73 blank columns 71 and
    // 72.
    if (TaskGetNumberType(task) == 0 || p.numberColStart < 2) {
        if (copy->length > right) CharDelete(task, copy, right + 1, copy->length - right);
    } else {
        Overtype(task, copy, right + 1, p.numberColStart - 1 - right);
    }

    // Drops the left half from the copy, then replaces its own leading blanks with the original
    // indentation. With left 1, "  AB CD" split at column 5 becomes " CD", then "CD", then "  CD",
    // while the line keeps "  AB".
    if (column > left) CharDelete(task, copy, left, column - left);
    const int lead = LeadingBlanks(task, copy, left - 1);
    const int segment = right - left + 1;
    if (lead > 0) CharDelete(task, copy, left, std::min(lead, segment));
    if (indent > 0) {
        std::vector<unsigned char> b = Blanks(task, indent);
        CharInsert(task, copy, b.data(), left, indent);
    }

    // Padding and blanking have left blanks at the ends of both lines.
    LineStripTrailingBlanks(task, line);
    LineStripTrailingBlanks(task, copy);
    LineColorize(task, line);
    LineColorize(task, copy);
    if (FrameHasLine(task, copy)) TaskCursorToLine(task, copy);
    task->cursorCol = left + indent + task->lcmdWidth - task->horzOffset;
    task->cursorMoved = true;
    task->repaintNeeded = true;
    UndoInteractionEnd(task);
    LineCmdOperationDone(task);
    return 0;
}

// Shows up to count hidden lines after marker, least indented first, and returns the topmost one
// shown, or null if none was. Indents 0, 4, 0, 2 with count 3 show both 0 lines and the 2; the 4
// stays hidden.
LineRecord* TaskShowIndentLevel(Task* task, LineRecord* marker, int count) {
    std::vector<LineRecord*> block;
    // Collected before anything is shown, because the walk ends at the first visible line and
    // showing lines would cut it short.
    for (LineRecord* l = marker->next; l && !l->visible; l = l->next) block.push_back(l);
    auto hiddenText = [&](const LineRecord* l) {
        return l->kind == LineKind::DATA && !l->visible && HasText(task, l);
    };
    auto hiddenBlank = [&](const LineRecord* l) {
        return l && l->kind == LineKind::DATA && !l->visible && !HasText(task, l);
    };
    LineRecord* topmost = nullptr;
    auto show = [&](LineRecord* l) {
        LineUnexclude(task, l);
        // Lines appear by level rather than in file order, so the topmost has to be compared each
        // time.
        if (!topmost || LineIsAtOrBefore(l, topmost)) topmost = l;
    };
    while (count > 0) {
        int level = INT_MAX;
        for (LineRecord* l : block)
            if (hiddenText(l)) level = std::min(level, LeadingBlanks(task, l));
        if (level == INT_MAX) level = 0;
        bool any = false;
        for (LineRecord* l : block) {
            if (count == 0) break;
            if (!hiddenText(l) || LeadingBlanks(task, l) != level) continue;
            show(l);
            --count;
            any = true;
            LineRecord* up = l->prev;
            // A single blank line between a visible DATA line and the one just shown comes along
            // without using up count.
            if (hiddenBlank(up) && up->prev && up->prev->visible &&
                up->prev->kind == LineKind::DATA)
                show(up);
        }
        // No hidden line with text is left, and count would never reach 0.
        if (!any) break;
    }
    // Whatever remains of count goes to the blank lines still hidden, from the top.
    for (LineRecord* l : block) {
        if (count <= 0) break;
        if (hiddenBlank(l)) {
            show(l);
            --count;
        }
    }
    FrameRebuild(task);
    return topmost;
}
