/*
 * Picks a number for an inserted line from the numbers around it, writes it into the profile's
 * number columns and carries on through the lines behind while their numbers do not rise above it.
 * NumberBetween makes each choice from the number before and the next one found ahead, with -1
 * standing for none. When the columns can hold no further number it calls the session's renumber
 * and returns an empty text, on which LineSeqNumberInserted stops without writing.
 */
#include "core/edit/seqnum.h"

#include <cstdio>
#include <cstring>

#include "core/edit/color_task.h"
#include "core/edit/line.h"
#include "core/edit/linelist.h"
#include "core/edit/task.h"
#include "core/edit/undo.h"
#include "core/session/msg.h"
#include "core/session/session.h"

long LineSeqNumberRead(const Task* task, const LineRecord* line, int offset, int width) {
    // Zero is a valid number, so callers test for below 0. Offset 72 with width 8 needs a line
    // length of at least 80.
    if (!line || !line->text || offset < 0 || width < 1 || line->length < offset + width) return -1;
    const unsigned char d0 = TaskCharDigit0(task), d9 = TaskCharDigit9(task);
    long v = 0;
    for (int i = offset; i < offset + width; ++i) {
        unsigned char c = line->text[i];
        if (c < d0 || c > d9) return -1;
        v = v * 10 + (c - d0);
    }
    return v;
}

namespace {

long Pow10(int width) {
    long p = 1;
    for (int i = 0; i < width; ++i) p *= 10;
    return p;
}

}  // namespace

namespace {

// The nearest line from `from` on (DATA lines only) whose number columns hold digits; its number
// in *value, or null and -1 when none.
LineRecord* NextNumbered(const Task* task, LineRecord* from, int offset, int width, long* value) {
    for (LineRecord* l = from; l; l = LineNextData(l)) {
        if (l->kind != LineKind::DATA) continue;
        *value = LineSeqNumberRead(task, l, offset, width);
        if (*value >= 0) return l;
    }
    *value = -1;
    return nullptr;
}

// -1 makes NumberBetween begin at numberStart. A line once seen with a number gives 0 after its
// digits are gone, so numbering goes on from 0 instead.
long PreviousNumber(const Task* task, LineRecord* prev, int offset, int width) {
    if (!prev) return -1;
    long v = LineSeqNumberRead(task, prev, offset, width);
    if (v >= 0)
        prev->numberChecked = true;
    else if (prev->numberChecked)
        v = 0;  // checked before, cut short since
    return v;
}

// Steps 2 and 3: the number between `before` and `after` (-1 for none), as text; empty after
// LINE30.
std::string NumberBetween(Task* task, long before, long after, int width) {
    const TaskProfileFields& p = task->prof;
    long num;
    if (before < 0) {
        num = p.numberStart;
    } else if (after > before) {
        // With no stepdown set, 100 before and 200 ahead give 110. In a gap of 1 nothing fits, so
        // the number ahead is taken and its line has to be renumbered in turn.
        long gap = after - before;
        if (p.numberStepdown >= 1 && gap > p.numberStepdown)
            num = before + p.numberStepdown;
        else if (gap > 100)
            num = before + 100;
        else if (gap > 10)
            num = before + 10;
        else if (gap > 1)
            num = before + 1;
        else
            num = after;
    } else {
        num = before + p.numberIncrement;
    }

    const long limit = Pow10(width);
    const long base = before < 0 ? 0 : before;
    // Width 4 has the limit 10000. After 9950 with increment 100, 10050 is too large and the step
    // of 2 gives 9952. After 9998 that step gives 10000, still too large and below 9998 + 3, so
    // the second pass gives up.
    while (num >= limit) {
        if (num < base + 3) {
            ShowMsg(
                task->session, "LINE30",
                "Number of records exceeds available line numbers using current number settings, "
                "full file renumber required.");
            task->session->edit.files.renumber(task);
            return std::string();
        }
        num = base + 2;
        EditSessionState& e = task->session->edit;
        if (!e.numberNearMaxWarned) {
            e.numberNearMaxWarned = true;
            ShowMsg(task->session, "LINE35",
                    "Number of records in file is near max for current number settings.\n\n"
                    "Temporarily adopting number increment of '2' to continue operation.\n\n"
                    "See menu OPTIONS, item FILE PROFILE, profile '%s', fields 'Number*'.",
                    p.name.c_str());
        }
    }
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*ld", width, num);
    std::string out(buf);
    // The digits were printed in the host's character set; '7' becomes 0xF7.
    if (TaskIsEbcdic(task))
        for (char& c : out) c = static_cast<char>(static_cast<unsigned char>(c) - '0' + 0xF0);
    return out;
}

}  // namespace

std::string LineSeqNumberSpace(Task* task, LineRecord* prev, LineRecord* next, int offset,
                               int width) {
    if (width < 4 || width > 8) return std::string();
    long after;
    NextNumbered(task, next, offset, width, &after);
    return NumberBetween(task, PreviousNumber(task, prev, offset, width), after, width);
}

void LineSeqNumberInserted(Task* task, LineRecord* line) {
    const TaskProfileFields& p = task->prof;
    if (!line || line->kind != LineKind::DATA || p.numberType == 0) return;
    const int offset = p.numberColStart - 1, width = p.numberColEnd - p.numberColStart + 1;
    if (offset < 0 || width < 4 || width > 8) return;
    // The next numbered line is looked for once and reused while the renumbering moves towards
    // it, so lines without numbers ahead cost one walk, not one per line.
    LineRecord* ahead = nullptr;
    long aheadValue = -1;
    bool searched = false;
    for (LineRecord* cur = line; cur;) {
        LineRecord* next = LineNextData(cur);
        // Once cur is the numbered line ahead, its old number is about to be overwritten and no
        // longer bounds anything, so the search starts anew behind it.
        if (!searched || ahead == cur) {
            ahead = NextNumbered(task, next, offset, width, &aheadValue);
            searched = true;
        }
        std::string num = NumberBetween(
            task, PreviousNumber(task, LinePrevData(cur), offset, width), aheadValue, width);
        if (num.empty()) return;
        // A following line is journaled before its text changes; the inserted line is not
        // journaled here.
        if (cur != line) UndoJournalChanged(task, cur);
        if (LinePad(task, cur, p.numberColEnd) < 0) return;
        std::memcpy(cur->text + offset, num.data(), num.size());
        cur->numberChecked = true;
        if (p.hasColorization) LineColorize(task, cur);
        if (!next) return;
        long written = LineSeqNumberRead(task, cur, offset, width);
        long following = LineSeqNumberRead(task, next, offset, width);
        // Between 100 and 101 the inserted line gets 101, so the old 101 is numbered anew. A
        // following line without a number reads as -1 and is numbered as well.
        if (following > written) return;
        cur = next;
    }
}
