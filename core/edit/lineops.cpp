/*
 * Changes line text inside the bounds L..R, where column c (1-based) is text[c - 1]. An operation
 * journals a line before touching its text, so undo has the old state, then pads where it needs
 * room, moves bytes in place and recolours. The two data shifts share DataShiftBegin and
 * DataShiftEnd around their own loops. A join builds the new text in a separate string and then
 * deletes or blanks the second line.
 */
#include "core/edit/lineops.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/edit/color_task.h"
#include "core/edit/line.h"
#include "core/edit/linelist.h"
#include "core/edit/task.h"
#include "core/edit/undo.h"
#include "core/session/msg.h"
#include "core/session/session.h"

namespace {

void Finish(Task* task, LineRecord* line) {
    LineStripTrailingBlanks(task, line);
    LineColorize(task, line);
}

// The flag is set on each line that falls short, the message appears only while shiftWarned is
// still false.
void ShiftIncomplete(Task* task, LineRecord* line, const char* id) {
    line->errorFlag = true;
    if (task->shiftWarned) return;
    task->shiftWarned = true;
    ShowMsg(task->session, id, "Data shift incomplete.");
}

// True when columns from..to (1-based, clipped to the line) are all the blank character.
bool AllBlank(const LineRecord* line, int from, int to, unsigned char blank) {
    to = std::min(to, line->length);
    for (int c = std::max(from, 1); c <= to; ++c)
        if (line->text[c - 1] != blank) return false;
    return true;
}

bool NumberedFromColumnOne(const Task* task) {
    return task->prof.numberType != 0 && task->prof.numberColStart == 1;
}

}  // namespace

void LineColumnShiftLeft(Task* task, LineRecord* line, int n) {
    const int L = TaskGetBoundsLeft(task), R = TaskGetBoundsRight(task);
    if (n < 1 || !line->text || line->length == 0 || line->length < L) return;
    UndoJournalChanged(task, line);
    const int E = std::min(R, line->length);
    const int W = E - L + 1;
    // No more than the bounded width can move, which also keeps W - k from going negative and
    // wrapping as a size_t. With L = 1, R = 72, text ABCDEF and n = 2, E and W are 6: CDEF moves
    // to column 1 and columns 5 and 6 turn blank. Text beyond R stays put.
    const int k = std::min({n, W, line->length - L + 1});
    unsigned char* t = line->text;
    std::memmove(t + L - 1, t + L - 1 + k, static_cast<size_t>(W - k));
    std::memset(t + E - k, TaskCharBlank(task), static_cast<size_t>(k));
    Finish(task, line);
}

void LineColumnShiftRight(Task* task, LineRecord* line, int n) {
    const int L = TaskGetBoundsLeft(task), R = TaskGetBoundsRight(task);
    if (n < 1 || !line->text || line->length == 0 || line->length < L) return;
    UndoJournalChanged(task, line);
    // Padding to R first gives the text room to move into. With L = 1, R = 10, ABCDEFGH and n = 4,
    // six characters move, leaving four blanks and ABCDEF; G and H are lost.
    if (line->length < R && LinePad(task, line, R) < 0) return;
    const int W = R - L + 1;
    const int k = std::min({n, W, line->length - L + 1});
    unsigned char* t = line->text;
    std::memmove(t + L - 1 + k, t + L - 1, static_cast<size_t>(W - k));
    std::memset(t + L - 1, TaskCharBlank(task), static_cast<size_t>(k));
    Finish(task, line);
}

namespace {

// The first of two blanks in a row at or after `from`, both at or before hi; -1 when none.
int DoubleBlankFrom(const unsigned char* t, int from, int hi, unsigned char b) {
    for (int j = from; j < hi; ++j)
        if (t[j] == b && t[j + 1] == b) return j;
    return -1;
}

// Readies a line for a data shift: journaled and padded to R; lo..hi are the bounded columns
// (0-based). False when there is nothing to shift.
bool DataShiftBegin(Task* task, LineRecord* line, int n, int* lo, int* hi) {
    const int L = TaskGetBoundsLeft(task), R = TaskGetBoundsRight(task);
    if (n < 1 || !line->text || line->length < L) return false;
    UndoJournalChanged(task, line);
    // The padding also supplies a run of blanks up to R, which the shifts need as the end of the
    // moving text.
    if (line->length < R && LinePad(task, line, R) < 0) return false;
    *lo = L - 1;
    *hi = std::min(R, line->length) - 1;
    return true;
}

int DataShiftEnd(Task* task, LineRecord* line, int amount, const char* id) {
    if (amount > 0) ShiftIncomplete(task, line, id);
    Finish(task, line);
    return amount;
}

}  // namespace

// Takes blanks out of the first run and puts them back behind the text that follows it, so later
// text keeps its columns. A run shrinks to one blank at least, so words do not merge: "A   BC"
// shifted by 2 becomes "A BC", and by 3 it leaves 1 undone.
int LineDataShiftLeft(Task* task, LineRecord* line, int n) {
    int lo, hi;
    if (!DataShiftBegin(task, line, n, &lo, &hi)) return 0;
    const unsigned char b = TaskCharBlank(task);
    unsigned char* t = line->text;
    int amount = n;
    while (amount > 0) {
        // The first run of two or more blanks (blanks at L count whatever their number) ...
        int f = t[lo] == b ? lo : DoubleBlankFrom(t, lo, hi, b);
        if (f < 0) break;
        int fe = f;
        while (fe <= hi && t[fe] == b) ++fe;
        // ... and the next run of two or more blanks after it.
        int s = DoubleBlankFrom(t, fe, hi, b);
        if (s < 0) break;
        bool moved = false;
        while (amount > 0 && f + 1 <= hi && t[f] == b && t[f + 1] == b) {
            std::memmove(t + f, t + f + 1, static_cast<size_t>(s - f - 1));
            t[s - 1] = b;
            --amount;
            moved = true;
        }
        // A single blank at L is chosen as the run again and again but has nothing to give, so
        // without this exit the outer loop would not end.
        if (!moved) break;
    }
    return DataShiftEnd(task, line, amount, "LINE80");
}

// Widens the first gap at the cost of the next run of blanks: "A BC   D" shifted by 2 becomes "A
// BC D", with D in place. Once that run is down to one blank, the outer loop takes D along and
// uses the run after it. A word that starts at L does not move.
int LineDataShiftRight(Task* task, LineRecord* line, int n) {
    int lo, hi;
    if (!DataShiftBegin(task, line, n, &lo, &hi)) return 0;
    const unsigned char b = TaskCharBlank(task);
    unsigned char* t = line->text;
    int amount = n;
    while (amount > 0) {
        // The moving text starts after the first run of blanks (leading blanks count) ...
        int f = lo;
        while (f <= hi && t[f] != b) ++f;
        int m = f;
        while (m <= hi && t[m] == b) ++m;
        if (m > hi) break;
        // ... and ends before the next run of two or more blanks, which gives up its blanks.
        int s = DoubleBlankFrom(t, m, hi, b);
        if (s < 0) break;
        bool moved = false;
        while (amount > 0 && s + 1 <= hi && t[s] == b && t[s + 1] == b) {
            std::memmove(t + m + 1, t + m, static_cast<size_t>(s - m));
            t[m] = b;
            ++m;
            ++s;
            --amount;
            moved = true;
        }
        if (!moved) break;
    }
    return DataShiftEnd(task, line, amount, "LINE90");
}

int LineOverlay(Task* task, LineRecord* target, LineRecord* source) {
    const int L = TaskGetBoundsLeft(task), R = TaskGetBoundsRight(task);
    UndoJournalChanged(task, target);
    // From here on the target is at least as long as the source, so the loop can index both by the
    // same column.
    if (LinePad(task, target, source->length) < 0) return -1;
    if (L > source->length) {
        EditSessionState& e = task->session->edit;
        if (!e.overlayBoundsWarned) {
            e.overlayBoundsWarned = true;
            ShowMsg(task->session, "LINE40",
                    "Overlay text is not within current bounds, command ignored.");
        }
        return -1;
    }
    const unsigned char b = TaskCharBlank(task);
    int rc = 0;
    // A conflict does not stop the loop or undo what has landed: source "XB " over target "A C"
    // gives "ABC" and -1, because X met A. Equal characters count as landed.
    for (int c = L, end = std::min(R, source->length); c <= end; ++c) {
        unsigned char sc = source->text[c - 1];
        unsigned char& tc = target->text[c - 1];
        if (sc == b) continue;
        if (tc == b)
            tc = sc;
        else if (tc != sc)
            rc = -1;
    }
    LineColorize(task, target);
    return rc;
}

// The refusals all come before the first journal entry, so a refused join leaves both lines as
// they were.
int LineJoin(Task* task, LineRecord* first, LineRecord* second) {
    Session* s = task->session;
    const int L = TaskGetBoundsLeft(task), R = TaskGetBoundsRight(task);
    const unsigned char b = TaskCharBlank(task);
    if (LineHasLineCmd(second)) {
        ShowMsg(s, "LINE45", "Second line has pending line command, can't join.");
        return -1;
    }
    if (first->length < L || second->length < L) {
        ShowMsg(s, "LINE65", "First or second line has no text within bounds, can't join.");
        return -1;
    }
    const int e1 = std::min(R, first->length);
    int last1 = e1;
    while (last1 >= L && first->text[last1 - 1] == b) --last1;
    if (last1 < L) {
        ShowMsg(s, "LINE60", "First line has no text within bounds, can't join.");
        return -1;
    }
    const int e2 = std::min(R, second->length);
    int from2 = L;
    while (from2 <= e2 && second->text[from2 - 1] == b) ++from2;
    if (from2 > e2) {
        ShowMsg(s, "LINE55", "Second line has no text within bounds, can't join.");
        return -1;
    }
    int last2 = e2;
    while (second->text[last2 - 1] == b) --last2;
    const int firstLen = last1 - L + 1, secondLen = last2 - from2 + 1;
    // The sum is the last column of the joined text, blank included. With L = 1 and R = 72,
    // lengths 40 and 31 end at column 72 and fit; 40 and 32 are refused.
    if (firstLen + secondLen + L > R) {
        ShowMsg(s, "LINE50", "Joined text would be beyond right bound, can't join.");
        return -1;
    }

    std::string joined(reinterpret_cast<const char*>(first->text), static_cast<size_t>(last1));
    joined += static_cast<char>(b);
    joined.append(reinterpret_cast<const char*>(second->text) + from2 - 1,
                  static_cast<size_t>(secondLen));
    // Text beyond R keeps its columns: the joined part is filled with blanks up to R first. The
    // check above makes sure this resize cannot cut anything.
    if (first->length > R) {
        joined.resize(static_cast<size_t>(R), static_cast<char>(b));
        joined.append(reinterpret_cast<const char*>(first->text) + R,
                      static_cast<size_t>(first->length - R));
    }
    UndoJournalChanged(task, first);
    if (LineIncreaseLength(task, first, static_cast<int>(joined.size())) < 0) return -1;
    std::memcpy(first->text, joined.data(), joined.size());
    first->length = static_cast<int>(joined.size());
    Finish(task, first);

    // The second line goes only when nothing outside its bounds would go with it: text beyond R
    // (identification columns) always keeps it, so do columns before L that are not its number.
    bool textBeyond = !AllBlank(second, R + 1, second->length, b);
    // With L = 8 and numbers in columns 1 to 6, column 7 must be blank for the line to go. With L
    // above 1 and no numbers from column 1, the line stays even if those columns are blank.
    bool drop = false;
    if (!textBeyond) {
        if (L == 1)
            drop = true;
        else if (NumberedFromColumnOne(task))
            drop = AllBlank(second, task->prof.numberColEnd + 1, L - 1, b);
    }
    if (drop) {
        // The record may be freed here, so second must not be used afterwards.
        TaskLinesDelete(task, second, 1, true, false);
    } else {
        UndoJournalChanged(task, second);
        std::memset(second->text + L - 1, b, static_cast<size_t>(e2 - L + 1));
        Finish(task, second);
    }
    return 0;
}
