/*
 * Writes sequence numbers into a column range of the data lines, or blanks that range. Both
 * directions load the whole file first and take the columns from the task's profile. Renumbering
 * checks beforehand that the last number fits the field; if not, it tries smaller steps and stores
 * the ones that work in the profile before it touches a line. Each changed line goes to the undo
 * journal before its text is altered.
 */
#include "core/files/numbering.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/edit/color_task.h"
#include "core/edit/line.h"
#include "core/edit/linelist.h"
#include "core/edit/task.h"
#include "core/edit/taskprofile.h"
#include "core/edit/undo.h"
#include "core/files/fileload.h"
#include "core/profiles/profile.h"
#include "core/session/codepage.h"
#include "core/session/command.h"
#include "core/session/msg.h"

namespace {

// The first number too large for the field: width 4 gives 10000, so 9999 still fits.
int64_t Pow10(int width) {
    int64_t v = 1;
    for (int i = 0; i < width; ++i) v *= 10;
    return v;
}

// The field's width when numbers are written into it (4 to 8), else 0.
int WrittenWidth(const FileProfile* p) {
    if (p->NumberColStart < 1 || p->NumberColEnd < p->NumberColStart) return 0;
    int w = p->NumberColEnd - p->NumberColStart + 1;
    // A field of another width gives 0, for which Fits is true and NumberLines writes no digits.
    return w >= 4 && w <= 8 ? w : 0;
}

bool Fits(int64_t start, int64_t increment, int count, int width) {
    if (width == 0 || count == 0) return true;
    // Start 100, increment 100 and 150 lines end at 100 + 149 * 100 = 15000, too much for width 4.
    // The 64-bit operands keep the product from overflowing.
    int64_t last = start + (count - 1) * increment;
    return last >= 0 && last < Pow10(width);
}

// Steps go 1000, 100, 10, 5, 2, 1; an increment off this ladder, such as 50, drops straight to 1.
int32_t Reduced(int32_t increment) {
    switch (increment) {
        case 1000:
            return 100;
        case 100:
            return 10;
        case 10:
            return 5;
        case 5:
            return 2;
        default:
            return 1;
    }
}

void NumberLines(Task* t, const FileProfile* p, int width) {
    const int offset = p->NumberColStart - 1;
    const bool ebcdic = TaskIsEbcdic(t);
    int64_t n = p->NumberStart;
    // Room to spare for a field of at most 8 digits and the terminating zero.
    char digits[16];
    for (LineRecord* l = t->first; l; l = l->next) {
        if (l->kind != LineKind::DATA) continue;
        if (width > 0) {
            std::snprintf(digits, sizeof digits, "%0*lld", width, static_cast<long long>(n));
            // The digits are translated before the comparison below, because the line's bytes are
            // in EBCDIC too; compared untranslated, each line would seem to need a change.
            if (ebcdic) {
                if (p->CharsetDisplay == FP_CHARSET_IBMPC)
                    XlateIbmpcToEbcdic(t->session, digits, digits, width);
                else
                    XlateIso8859ToEbcdic(t->session, digits, digits, width);
            }
            // A line that already carries its number is left alone (no journal entry, no copy).
            if (l->length < p->NumberColEnd ||
                std::memcmp(l->text + offset, digits, static_cast<size_t>(width)) != 0) {
                // The journal must take the line before LinePad or memcpy alters it, and the
                // padding must reach NumberColEnd before digits are written up to that column. The
                // length test above also keeps memcmp from reading past a short line.
                UndoJournalChanged(t, l);
                if (LinePad(t, l, p->NumberColEnd) != 0) return;
                std::memcpy(l->text + offset, digits, static_cast<size_t>(width));
                if (t->prof.hasColorization) LineColorize(t, l);
            }
            l->numberChecked = true;
        }
        n += p->NumberIncrement;
    }
    t->repaintNeeded = true;
    t->modified = true;
}

}  // namespace

void LineRenumber(Task* task) {
    FileLoadRest(task);
    FileProfile* p = TaskProfile(task);
    if (p->NumberType == FP_NUMBER_NONE) return;
    Session* s = task->session;
    const int width = WrittenWidth(p);
    const int count = TaskGetDataLineCount(task);
    int32_t start = p->NumberStart, increment = p->NumberIncrement;
    if (!Fits(start, increment, count, width)) {
        // Smaller steps until the numbers fit; increment 1 from 1 is the last try.
        while (!Fits(start, increment, count, width) && !(start == 1 && increment == 1)) {
            // The start follows the increment. With 500 lines, width 4 and 1000 by 1000, the step
            // 100 ends at 50000 and fails, then 10 ends at 5000 and is taken, so numbering starts
            // at 10. The ladder ends at 1, where start and increment are both 1 and the loop
            // stops.
            increment = Reduced(increment);
            start = increment;
        }
        // Tells a fit from a used-up ladder. The smaller values are still only in local variables,
        // so the profile is unchanged on this return.
        if (!Fits(start, increment, count, width)) {
            ShowMsg(
                s, "FILE106",
                "Number of records in file (%d) exceeds line numbers available in columns %d to "
                "%d, even with NumberStart=1 and NumberIncrement=1.\n\nLines not renumbered, "
                "File Profile '%s' unchanged.",
                count, p->NumberColStart, p->NumberColEnd, p->ProfileName.c_str());
            return;
        }
        // Must come before NumberLines, which reads start and increment from the profile and not
        // from these variables.
        p->NumberStart = start;
        p->NumberIncrement = increment;
        TaskProfileApply(task);
        FileProfileWrite(s, p, false);
        NumberLines(task, p, width);
        ShowMsg(
            s, "FILE105",
            "Number of records in file exceeds line numbers available under current number "
            "settings.\n\nNew settings:  NumberStart=%d,  NumberIncrement=%d,  File Profile '%s'.",
            start, increment, p->ProfileName.c_str());
        return;
    }
    NumberLines(task, p, width);
}

int RenumberCommand(Session*, Task* task, std::string_view) {
    LineRenumber(task);
    return 0;
}

int UnnumberCommand(Session* s, Task* task, std::string_view operands) {
    FileLoadRest(task);
    FileProfile* p = TaskProfile(task);
    bool kind = false, quiet = false;
    std::string word;
    // Handles one finished word. Repeated blanks give an empty word that matches nothing, and
    // unknown words are ignored.
    auto take = [&]() {
        if (word == "COB" || word == "COBOL" || word == "STD" || word == "STANDARD" ||
            word == "COB+STD" || word == "OTHER")
            kind = true;
        else if (word == "QUIET")
            quiet = true;
        word.clear();
    };
    for (char c : operands) {
        if (c == ' ')
            take();
        else
            word += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    // The last word has no blank after it, so it is still waiting here.
    take();
    const std::string name = p->ProfileName;
    // A type word lets the command run although numbering is off. Which type is named makes no
    // difference here: the columns come from the profile.
    if (!kind && p->NumberType == FP_NUMBER_NONE) {
        ShowMsg(
            s, "FILE115",
            "Line numbering currently off, specify line number type or set line numbering on in "
            "File Profile %s",
            name.c_str());
        return -1;
    }
    if (p->NumberColStart == 0 || p->NumberColEnd == 0) return 0;
    const int from = p->NumberColStart, to = p->NumberColEnd;
    if (from < 1 || to < from) return 0;
    const unsigned char blank = TaskCharBlank(task);
    for (LineRecord* l = task->first; l; l = l->next) {
        // Only lines that reach the last column are blanked, which keeps the memset inside the
        // text. For columns 73 to 80 a line needs 80 characters, and 8 bytes from offset 72 are
        // cleared.
        if (l->kind != LineKind::DATA || l->length < to) continue;
        UndoJournalChanged(task, l);
        std::memset(l->text + from - 1, blank, static_cast<size_t>(to - from + 1));
        l->numberChecked = false;
        if (task->prof.hasColorization) LineColorize(task, l);
        task->modified = true;
    }
    task->repaintNeeded = true;
    if (!quiet)
        ShowMsg(s, "FILE110", "Columns %d to %d cleared, line numbers now OFF for file type %s.",
                from, to, name.c_str());
    // QUIET silences only FILE110 above; this command is run either way.
    PrimaryCommandRun(s, "number off");
    return 0;
}
