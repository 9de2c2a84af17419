/*
 * Undoes the marks and states that editing leaves on a task, for the whole file or a range between
 * labels. The operands become a bit mask and up to two labels, the labels become a first and last
 * line, and one walk over that range clears or deletes line by line. What the walk did is
 * collected in ResetDone, which decides the work done once afterwards: recolouring, new excluded
 * markers, a new frame. Hex view rows are taken out before the range is resolved and put back at
 * the end, also when the operands were refused.
 */
#include "core/edit/reset_command.h"

#include <string>
#include <utility>

#include "core/edit/cmdwords.h"
#include "core/edit/color_table.h"
#include "core/edit/cursor.h"
#include "core/edit/exclude.h"
#include "core/edit/labels.h"
#include "core/edit/line.h"
#include "core/edit/linecmd.h"
#include "core/edit/linelist.h"
#include "core/edit/rows.h"
#include "core/edit/task.h"
#include "core/session/msg.h"
#include "core/session/session.h"

namespace {

// One bit per kind, so that several keywords in one command add up and a repeated one does no
// harm.
enum ResetWhat : unsigned {
    R_CHANGE = 1u << 0,
    R_COMMAND = 1u << 1,
    R_ERROR = 1u << 2,
    R_EXCLUDED = 1u << 3,
    R_FIND = 1u << 4,
    R_HX = 1u << 5,
    R_HIDE = 1u << 6,
    R_LABELS = 1u << 7,
    R_SELECTION = 1u << 8,
    R_SPECIAL = 1u << 9,
};

struct ResetKeyword {
    const char* word;
    unsigned what;
};

// Words must match in full; a short form works only because it has its own entry with the same
// bit.
const ResetKeyword kKeywords[] = {
    {"CHANGE", R_CHANGE},   {"CHA", R_CHANGE},      {"CHG", R_CHANGE},
    {"COMMAND", R_COMMAND}, {"COM", R_COMMAND},     {"CMD", R_COMMAND},
    {"ERROR", R_ERROR},     {"ERR", R_ERROR},       {"EXCLUDED", R_EXCLUDED},
    {"EXC", R_EXCLUDED},    {"X", R_EXCLUDED},      {"FIND", R_FIND},
    {"FIN", R_FIND},        {"F", R_FIND},          {"HX", R_HX},
    {"HEX", R_HX},          {"HIDE", R_HIDE},       {"LABELS", R_LABELS},
    {"LABEL", R_LABELS},    {"LAB", R_LABELS},      {"SELECTION", R_SELECTION},
    {"SEL", R_SELECTION},   {"SPECIAL", R_SPECIAL}, {"SPE", R_SPECIAL},
};

// HX, HIDE and LABELS are left out, so hex notes, the hiding of excluded lines and labels survive
// a plain RESET and go only when named.
constexpr unsigned kNoKeyword =
    R_CHANGE | R_COMMAND | R_ERROR | R_EXCLUDED | R_FIND | R_SPECIAL | R_SELECTION;

// Every pending line command, destination, block pair with its amount, the RR count and a
// waiting CREATE or REPLACE.
void PendingClear(Task* task) {
    TaskLineCmdsClear(task);
    task->destA = task->destB = nullptr;
    task->destACount = task->destBCount = 0;
    task->blocks = {};
    task->shiftAmount = {};
    task->repeatCount = 0;
    task->createWaiting = false;
    task->createKind = 0;
}

// Operands into keywords and labels. 0, or -1 after TASK13 / TASK15.
int Parse(Task* task, std::string_view operands, unsigned* what, std::string* labels) {
    Session* s = task->session;
    const bool tolmar = EditIsTolmar(s);
    int count = 0;
    for (const std::string& w : EditCmdWords(operands)) {
        if (w[0] == '.') {
            // The caller's array has room for two labels, so a third is refused before it is
            // stored.
            if (count == 2) {
                ShowMsg(s, tolmar ? "TASK10" : "TASK13", "Too many labels specified.");
                return -1;
            }
            labels[count++] = w;
            continue;
        }
        unsigned found = 0;
        for (const ResetKeyword& k : kKeywords)
            if (w == k.word) found = k.what;
        if (!found) {
            ShowMsg(s, "TASK15", "'%s' unknown parameter.", w.c_str());
            return -1;
        }
        *what |= found;
    }
    return 0;
}

// The lines of the range: the first label's to the second label's (with one label, to the end;
// without labels, the whole file). 0, or -1 after TASK20 / TASK17.
int Range(Task* task, const std::string* labels, LineRecord** first, LineRecord** last) {
    Session* s = task->session;
    const bool tolmar = EditIsTolmar(s);
    *first = task->first;
    *last = task->last;
    // An empty string stands for a label not given. In a file without lines both ends stay null
    // and the caller's walk does nothing.
    if (labels[0].empty()) return 0;
    *first = LabelResolve(task, labels[0]);
    if (!*first) {
        ShowMsg(s, tolmar ? "TASK25" : "TASK20", "Label '%s' not found.", labels[0].c_str());
        return -1;
    }
    if (labels[1].empty()) return 0;
    *last = LabelResolve(task, labels[1]);
    if (!*last) {
        ShowMsg(s, tolmar ? "TASK20" : "TASK17", "Label '%s' not found.", labels[1].c_str());
        return -1;
    }
    // Labels may be typed in either order; the walk runs forward and needs the earlier line first.
    if (!LineIsAtOrBefore(*first, *last)) std::swap(*first, *last);
    return 0;
}

// What the walk found to do: any asks for a new frame, recolor for the colour table, shown for new
// excluded markers.
struct ResetDone {
    bool any = false;
    bool recolor = false;
    bool shown = false;
};

// One line of the range; true when the line was deleted.
bool ResetLine(Task* task, LineRecord* l, unsigned what, bool ranged, ResetDone* done) {
    // Without a range PendingClear has already dropped the block pairs; with one, only pairs
    // touching this line may go.
    if ((what & R_COMMAND) && ranged) TaskBlockEndsForget(task, l);
    if ((what & R_LABELS) && LineHasLabel(l)) {
        LineLabelSet(l, "");
        done->any = true;
    }
    if ((what & R_COMMAND) && LineHasLineCmd(l)) {
        LineCmdFieldSet(task, l, "");
        done->any = true;
    }
    if ((what & R_EXCLUDED) && !l->visible) {
        LineUnexclude(task, l);
        done->shown = done->any = true;
    }
    // A note carrying hex digits belongs to HX, other special lines to SPECIAL, so neither keyword
    // removes the other's lines.
    const bool hxRow = l->kind == LineKind::NOTE && (l->hexHigh || l->hexLow);
    if ((LineIsSpecial(l) && ((hxRow && (what & R_HX)) || (!hxRow && (what & R_SPECIAL)))) ||
        (l->kind == LineKind::EXCLUDED && (what & R_EXCLUDED))) {
        // The line is gone after this, so nothing below may touch it.
        TaskLinesDelete(task, l, 1, true, true);
        done->any = true;
        return true;
    }
    if (l->kind != LineKind::DATA) return false;
    // A line both found and changed keeps both flags under FIND. CHANGE clears the two together,
    // and also a line that was only found.
    if ((what & R_FIND) && l->found && !l->changed) {
        l->found = false;
        done->recolor = done->any = true;
    }
    if ((what & R_CHANGE) && (l->changed || l->found)) {
        l->changed = l->found = false;
        done->recolor = done->any = true;
    }
    if ((what & R_ERROR) && l->errorFlag) {
        l->errorFlag = false;
        done->any = true;
    }
    return false;
}

}  // namespace

int TaskReset(Task* task, std::string_view operands) {
    Session* s = task->session;
    const bool hex = task->hexView;
    // Range must not pick a hex row as its last line, as these rows are rebuilt later.
    if (hex) TaskHexRowsRemove(task);
    // Repeated finds and changes lose their place even if the operands turn out wrong.
    task->findCont = task->rfindCont = task->changeCont = task->rchangeCont = false;
    unsigned what = 0;
    std::string labels[2];
    LineRecord* first = nullptr;
    LineRecord* last = nullptr;
    // A refusal is carried in rc instead of returning, because the hex rows still have to be
    // restored below.
    int rc = Parse(task, operands, &what, labels);
    if (rc == 0) rc = Range(task, labels, &first, &last);
    ResetDone done;
    if (rc == 0) {
        if (what == 0) what = kNoKeyword;
        const bool ranged = !labels[0].empty();
        if (what & R_HIDE) {
            // HIDE X ends, and nothing else is reset.
            done.any = task->hideExcluded;
            task->hideExcluded = false;
        } else {
            // Selection is dropped as a whole, even when labels limit the rest to a range.
            if (what & R_SELECTION) {
                SelectionClear(task);
                task->mouseSelecting = false;
            }
            if ((what & R_COMMAND) && !ranged) PendingClear(task);
            if (what & R_LABELS) s->edit.files.labelFileDelete(task);
            for (LineRecord* l = first; l;) {
                // Both the successor and the end test are taken first, since ResetLine may delete
                // l.
                LineRecord* next = l->next;
                const bool end = l == last;
                ResetLine(task, l, what, ranged, &done);
                if (end) break;
                l = next;
            }
            if (done.recolor) ColorTableLoad(task);
            // The walk also deletes markers, which sets only any. Lines still excluded, such as
            // the part of a block outside the range, need theirs made anew.
            if (done.shown || (done.any && (what & R_EXCLUDED))) ExcludedMarkersRebuild(task);
        }
    }
    // If the rows cannot all be built, the partial set is removed and the task leaves hex view.
    if (hex && TaskHexRowsBuild(task) != 0) {
        TaskHexRowsRemove(task);
        task->hexView = false;
    }
    // In hex view the rows were replaced, so the frame is rebuilt even if nothing was reset.
    if (done.any || hex) {
        FrameRebuild(task);
        task->cursorMoved = true;
        task->repaintNeeded = true;
    }
    return rc;
}

int ResetCommand(Session*, Task* task, std::string_view operands) {
    return TaskReset(task, operands);
}
