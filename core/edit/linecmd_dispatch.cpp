/*
 * Carries one parsed line command from its table row to its effect. LineCmdDispatch turns the keep
 * forms into plain ones, refuses what the TOF or BOF line can't take, and hands the code to a
 * switch that picks the handler. Handlers share the pending state in the task: block pairs,
 * destinations and amounts, which must be stored before LineCmdExecute runs, because the executors
 * read them from there. New ranges are tested against that state first, so two commands don't
 * claim the same lines. Handlers return 0 when the command was handled or is waiting for its
 * partner, and -1 when it was refused.
 */
#include "core/edit/linecmd_dispatch.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/edit/exclude.h"
#include "core/edit/line.h"
#include "core/edit/linecmd.h"
#include "core/edit/linecmd_blocks.h"
#include "core/edit/lineins.h"
#include "core/edit/linelist.h"
#include "core/edit/rows.h"
#include "core/edit/stand_ins.h"
#include "core/edit/task.h"
#include "core/edit/taskprofile.h"
#include "core/edit/textflow.h"
#include "core/profiles/profile.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"

namespace {

// Indexed by pair number, so the order here must follow the BLK_ constants; a shifted entry would
// name the wrong command in conflict messages.
const char* const kPairVerb[BLK_COUNT] = {"((",  "))", "<<", ">>", "CC",  "DD", "HXX", "LCC",
                                          "MDD", "MM", "OO", "RR", "UCC", "XX", "ZZ"};

// Compared with TaskGetNumberType, where 0 is treated as a file without line numbers.
constexpr int kNumberCobol = 1, kNumberStandard = 2, kNumberCobStd = 3;
constexpr int kNumAutoFull = 1;

// Tells the user which two commands clash, and where. Both line numbers come through
// LineCmdLineNumber, so a stale numbering is refreshed before it is shown.
void ConflictReport(Task* task, const char* verb, const LineRecord* line, const char* pendVerb,
                    const LineRecord* pendLine) {
    ShowMsg(task->session, "LCMDDISP95",
            "Line command '%s' on line %d conflicts with line command '%s' on line %d.\n\n"
            "Manually alter line command to clear conflict or use RESET to clear pending line "
            "commands.",
            verb, LineCmdLineNumber(task, line), pendVerb, LineCmdLineNumber(task, pendLine));
}

// A single form (C, D, X ...) while only the first end of its block form is pending.
int SingleConflict(Task* task, int pair, const char* verb, const LineRecord* line) {
    // A complete pair passes here; overlap with its lines is left to LineCmdRangeCheck.
    const BlockPair& p = task->blocks[static_cast<size_t>(pair)];
    if (!p.first || p.second) return 0;
    ConflictReport(task, verb, line, kPairVerb[pair], p.first);
    return 1;
}

// Reads a variable as a non-negative number. The first character must be a digit, so an empty,
// signed or blank-led value gives the fallback; text after the digits is ignored and the result is
// capped: "250x" gives 250, "5000000" gives 1000000.
int NumberOf(Session* s, const char* var, int fallback) {
    std::string v = VarGet(s, var);
    if (v.empty() || !std::isdigit(static_cast<unsigned char>(v[0]))) return fallback;
    return static_cast<int>(std::min(std::strtol(v.c_str(), nullptr, 10), 1000000L));
}

// A pending command as a range of lines. Destinations and half-open blocks have first equal to
// last, which LineCmdRangeCheck relies on to tell them from ranges that reach further down.
struct Slot {
    const char* verb;
    LineRecord* first;
    LineRecord* last;
};

// The pending destinations and blocks in the order the checks name them (HXX left out).
std::vector<Slot> PendingSlots(const Task* task) {
    std::vector<Slot> slots;
    if (task->destA) slots.push_back({"A", task->destA, task->destA});
    if (task->destB) slots.push_back({"B", task->destB, task->destB});
    for (int i = 0; i < BLK_COUNT; ++i) {
        if (i == BLK_HXX) continue;
        const BlockPair& p = task->blocks[static_cast<size_t>(i)];
        // While the second end is missing, the block claims its opening line alone; the lines
        // below it stay free for other commands.
        if (p.first) slots.push_back({kPairVerb[i], p.first, p.second ? p.second : p.first});
    }
    return slots;
}

// Accepts a null line and then does nothing.
void FieldBlank(Task* task, LineRecord* line) {
    if (line) LineCmdFieldSet(task, line, "");
}

// A special line of the given kind and text goes in before the line, the cursor on it.
int SpecialLineInsert(Task* task, LineRecord* line, LineKind kind, const std::string& text) {
    // On -1 nothing has been linked in, so the list and the view are unchanged.
    LineRecord* nl = LineNew(task, kind, text);
    if (!nl) return -1;
    TaskLineLinkBefore(task, line, nl);
    // If the view began at this line, the new one would land just above the screen; making it the
    // top line brings it into view.
    if (line == task->topLine) task->topLine = nl;
    // The frame has to be rebuilt before it is asked about the new line, which the old frame can't
    // contain.
    FrameRebuild(task);
    if (FrameHasLine(task, nl)) TaskCursorToLine(task, nl);
    task->cursorCol = 1;
    task->repaintNeeded = true;
    return 0;
}

// Text of a BNDS line: '<' and '>' at the 1-based bounds, blanks elsewhere. With bounds 2 and 6
// the marks go to indexes 1 and 5. A bound outside the record length leaves no mark, and if both
// are equal '>' is written last and stays.
std::string BoundsText(const Task* task) {
    std::string t(static_cast<size_t>(TaskGetMaxRecLen(task)), ' ');
    const int l = TaskGetBoundsLeft(task), r = TaskGetBoundsRight(task);
    if (l >= 1 && l <= static_cast<int>(t.size())) t[static_cast<size_t>(l - 1)] = '<';
    if (r >= 1 && r <= static_cast<int>(t.size())) t[static_cast<size_t>(r - 1)] = '>';
    return t;
}

// Text of a TABS line: '*' at each tab column. The tab array ends at its first slot that isn't
// positive, and columns past the record length are skipped rather than ending the scan.
std::string TabsText(Task* task) {
    std::string t(static_cast<size_t>(TaskGetMaxRecLen(task)), ' ');
    const int32_t* tabs = FileProfileGetTabs(TaskProfile(task));
    for (int i = 0; tabs && i < kFpTabSlots && tabs[i] > 0; ++i)
        if (const int col = tabs[i]; col >= 1 && col <= static_cast<int>(t.size()))
            t[static_cast<size_t>(col - 1)] = '*';
    return t;
}

// After X and XX: the view keeps a shown line on top and the cursor goes to the range.
void ExcludeReposition(Task* task, LineRecord* first) {
    LineRecord* top = task->topLine;
    // When the view starts at the excluded range itself, the search for a shown line goes upward;
    // otherwise it goes down from the present top.
    const bool back = top == first;
    LineRecord* found = nullptr;
    for (LineRecord* l = top; l; l = back ? l->prev : l->next)
        if (l->visible && l->kind != LineKind::EXCLUDED) {
            found = l;
            break;
        }
    // With no shown line in that direction, no reposition is requested and the view stays as it
    // is.
    if (!found) return;
    task->repoPending = true;
    task->repoTop = found;
    // If the range began at a marker, the cursor target is the line LineNext gives after it, not
    // the marker.
    task->repoCursor = first->kind == LineKind::EXCLUDED ? LineNext(first) : first;
}

// The lines a run of F or L shows: the hidden lines behind the marker.
std::vector<LineRecord*> HiddenRun(LineRecord* marker) {
    std::vector<LineRecord*> run;
    for (LineRecord* l = marker->next; l && !l->visible; l = l->next) run.push_back(l);
    return run;
}

// Serves F and L, which reveal lines from the top or the bottom of an excluded block. The refusals
// come before done is set and the field is blanked, so a refused command stays on its line.
int ShowFirstOrLast(Task* task, LineCmdPending* node, bool last) {
    LineRecord* line = node->line;
    const char* verb = node->verb;
    if (LineCmdRangeCheck(task, line, line, verb)) return -1;
    int count = std::max(1, static_cast<int>(node->count));
    if (line->kind != LineKind::EXCLUDED) {
        if (last)
            ShowMsg(task->session, "LCMDDISP30", "LAST only allowed on excluded line.");
        else
            ShowMsg(task->session, "LCMDDISP20", "FIRST only allowed on excluded line.");
        return -1;
    }
    node->done = 1;
    FieldBlank(task, line);
    // A count larger than the hidden block is cut to its size, and a missing count was already
    // raised to 1.
    count = std::min(count, LineGetHiddenCount(line));
    // Collected before anything is unexcluded, because the walk recognises the block by its
    // invisible lines and these are about to change.
    std::vector<LineRecord*> run = HiddenRun(line);
    LineRecord* firstShown = nullptr;
    int shown = 0;
    if (!last) {
        for (LineRecord* l : run) {
            if (shown >= count) break;
            LineUnexclude(task, l);
            if (!firstShown) firstShown = l;
            // Just data lines use up the count; other hidden lines met on the way are revealed as
            // well. F2 on a NOTE followed by two data lines shows all three.
            if (l->kind == LineKind::DATA) ++shown;
        }
    } else {
        for (auto it = run.rbegin(); it != run.rend() && shown < count; ++it) {
            LineUnexclude(task, *it);
            // The walk goes upward, so the last assignment leaves the topmost revealed line for
            // the cursor.
            firstShown = *it;
            if ((*it)->kind == LineKind::DATA) ++shown;
        }
    }
    task->repoPending = true;
    // A marker isn't passed on as the top line; null is stored in its place.
    task->repoTop =
        task->topLine && task->topLine->kind == LineKind::EXCLUDED ? nullptr : task->topLine;
    task->repoCursor = firstShown;
    return 0;
}

// The block pairing, also for XX and ZZ; *completed gets the block's first line when the
// executor ran.
int BlockPairRun(Task* task, LineCmdPending* node, int pair, int* amount, const char* verb,
                 int defaultAmount, int executor, LineRecord** completed) {
    BlockPair& p = task->blocks[static_cast<size_t>(pair)];
    LineRecord* line = node->line;
    // First end of the pair: it is checked as a one-line range, recorded, and the node waits. No
    // executor runs until the other end arrives.
    if (!p.first) {
        if (LineCmdRangeCheck(task, line, line, verb)) return -1;
        node->done = 1;
        node->waiting = 1;
        if (amount && node->count > 0) *amount = node->count;
        p.first = line;
        return 0;
    }
    if (p.second) {
        ShowMsg(task->session, "LCMDDISP110",
                "%s line block already pending, do RESET or clear one of the %s line commands.",
                verb, verb);
        return -1;
    }
    LineRecord* a = p.first;
    LineRecord* b = line;
    if (!LineIsAtOrBefore(a, b)) std::swap(a, b);
    // The opening end met again doesn't close the block; the pair stays half open.
    if (a == b) return 0;
    LineRecord* saved = p.first;
    // The slot is emptied during the check, since the opening line would otherwise conflict with
    // itself. On refusal it is put back, so the block is still pending.
    p.first = nullptr;
    if (LineCmdRangeCheck(task, a, b, verb)) {
        p.first = saved;
        return -1;
    }
    node->done = 1;
    if (amount) {
        // The larger count of the two ends wins: "((3" closed by "((5" shifts by 5. With no count
        // on either end, *amount must still be 0 for the default to take over.
        if (node->count > 0) *amount = std::max(*amount, static_cast<int>(node->count));
        if (*amount == 0) *amount = defaultAmount;
    }
    p.first = a;
    p.second = b;
    // Handed out before the executor runs, because the executor clears the pair.
    if (completed) *completed = a;
    int r = LineCmdExecute(task, executor);
    // The executor gives 1 while its partner is incomplete, as for CC without a destination, so a
    // linked node goes on waiting. The handler itself still reports success.
    if (node->linked) node->waiting = r;
    return 0;
}

// A single form with a repeat count: its block pair takes the range and the executor runs.
int SingleRange(Task* task, LineCmdPending* node, int pair, int executor, LineRecord** rangeFirst) {
    LineRecord* line = node->line;
    if (SingleConflict(task, pair, node->verb, line)) return -1;
    // The count is a number of shown lines here, so D3 covers three of them plus any hidden lines
    // between.
    LineRecord* end = LineCmdRangeEnd(task, node);
    if (LineCmdRangeCheck(task, line, end, node->verb)) return -1;
    node->done = 1;
    // Stored as a finished pair, so one executor serves both the single and the block form.
    task->blocks[static_cast<size_t>(pair)] = BlockPair{line, end};
    if (rangeFirst) *rangeFirst = line;
    int r = LineCmdExecute(task, executor);
    if (node->linked) node->waiting = r;
    return 0;
}

// C and M: a node already waiting for its destination is left alone.
int SourceSingle(Task* task, LineCmdPending* node, int pair, int executor) {
    if (SingleConflict(task, pair, node->verb, node->line)) return -1;
    // Its range is already in the slot, and running it again would make the range check report a
    // conflict with the command's own lines.
    if (node->waiting) return 0;
    return SingleRange(task, node, pair, executor, nullptr);
}

// ( ) < > R: one line, the count as its amount.
int SingleShift(Task* task, LineCmdPending* node, int pair, int executor, int* amount, int count) {
    // The range stays one line whatever the count. A count of 0 is passed on as it is, since the
    // configured shift default applies to the block forms alone.
    LineRecord* line = node->line;
    if (SingleConflict(task, pair, node->verb, line)) return -1;
    if (LineCmdRangeCheck(task, line, line, node->verb)) return -1;
    node->done = 1;
    task->blocks[static_cast<size_t>(pair)] = BlockPair{line, line};
    *amount = count;
    // The pair is complete and needs no destination, so the result isn't kept in node->waiting.
    LineCmdExecute(task, executor);
    return 0;
}

// Records where a copy or move goes, and how many times. If a finished CC or MM block is already
// waiting, it runs at once; otherwise the destination waits for its source.
int Destination(Task* task, LineCmdPending* node, bool after) {
    LineRecord* line = node->line;
    const char* verb = after ? "A" : "B";
    LineRecord*& slot = after ? task->destA : task->destB;
    int& slotCount = after ? task->destACount : task->destBCount;
    // A destination met again on the same line gives up its slot first, so that it can't be
    // reported as conflicting with itself.
    if (slot == line) slot = nullptr;
    // Just one destination may be pending, whether A or B.
    if (task->destA || task->destB) {
        const bool a = task->destA != nullptr;
        ConflictReport(task, verb, line, a ? "A" : "B", a ? task->destA : task->destB);
        return -1;
    }
    if (LineCmdRangeCheck(task, line, line, verb)) return -1;
    // Nothing can go after the BOF line, so A moves to the line above, which means the same place:
    // the end of the file. If that line already holds a command, A is refused rather than
    // overwriting it.
    if (after && line->kind == LineKind::BOF) {
        LineRecord* above = line->prev;
        if (!above || LineHasLineCmd(above)) {
            ShowMsg(task->session, "LCMDDISP15", "A not allowed on BOF line.");
            return -1;
        }
        FieldBlank(task, line);
        LineCmdFieldSet(task, above, "A");
        // The keep mark belongs to the command, so it moves along with it.
        above->keep = line->keep;
        line->keep = false;
        if (FrameHasLine(task, above)) TaskCursorToLine(task, above);
        line = above;
    }
    node->done = 1;
    slot = line;
    slotCount = std::max(1, static_cast<int>(node->count));
    // 1 means still waiting, and holds when no complete source is found. CC is looked at before
    // MM.
    int r = 1;
    const BlockPair& cc = task->blocks[BLK_CC];
    const BlockPair& mm = task->blocks[BLK_MM];
    if (cc.first && cc.second)
        r = LineCmdCopy(task);
    else if (mm.first && mm.second)
        r = LineCmdMove(task);
    if (node->linked) node->waiting = r;
    return 0;
}

// Opens a line for text entry and sets the right bound at which typing wraps. The file type and
// the bound are tested before the insert, so those refusals leave the text unchanged.
int TextEntry(Task* task, LineCmdPending* node) {
    LineRecord* line = node->line;
    Session* s = task->session;
    if (task->hexView) {
        node->done = 1;
        ShowMsg(s, "LCMDDISP45", "TE not allowed in hex mode.");
        return -1;
    }
    if (LineCmdTextGuard(task, line, "TE")) return -1;
    if (TaskGetRecfm(task) != 'V') {
        node->done = 1;
        if (EditIsTolmar(s))
            ShowMsg(s, "LCMDDISP65",
                    "TE only allowed with variable record format files, TE ignored.");
        else
            ShowMsg(s, "LCMDDISP65", "TE only allowed with RECFM=V files, TE ignored.");
        return -1;
    }
    const int type = TaskGetNumberType(task);
    int bound = node->count;
    // With no count the bound follows the screen: 80 columns and a command field of 7 give 72,
    // which the numbered formats then cut to 71.
    if (bound == 0) bound = s->edit.columns - task->lcmdWidth - 1;
    if (type == kNumberStandard || type == kNumberCobStd) bound = std::min(bound, 71);
    // Stays one below the record length: a maximum of 80 allows at most 79.
    bound = std::min(bound, TaskGetMaxRecLen(task) - 1);
    // Too wide is reported but entry goes on with 255, whereas a width under 8 is refused below.
    if (bound > 255) {
        bound = 255;
        ShowMsg(s, "LCMDDISP50", "TE width is limited to %d.", bound);
    }
    if (bound < 8) {
        ShowMsg(s, "LCMDDISP60", "TE width insufficient, TE ignored.");
        return -1;
    }
    // Scrolls back to the first column, except in the two COBOL number types, whose offset is
    // kept.
    if (type != kNumberCobol && type != kNumberCobStd) task->horzOffset = 0;
    FieldBlank(task, line);
    node->done = 1;
    if (TaskLinesInsertBelow(task, line, 1) < 0) return -1;
    // Relies on the insert having left the cursor on the new line.
    task->insertFirst = task->insertLast = TaskGetCursorLine(task);
    // The indent is the cursor column less the command field, so it can be tested only once the
    // cursor is on the new line.
    if (bound < task->cursorCol - task->lcmdWidth) {
        ShowMsg(s, "LCMDDISP55", "TE right bound less than current indent, TE ignored.");
        return -1;
    }
    TaskSetTextEntryBound(task, bound);
    return 0;
}

// Reflows text from the line, with the count handed to TextFlow. Hex view and pending commands are
// tested before the field is blanked, so in those cases the command stays visible.
int TextFlowCmd(Task* task, LineCmdPending* node) {
    LineRecord* line = node->line;
    Session* s = task->session;
    if (task->hexView) {
        ShowMsg(s, "LCMDDISP70", "TF not allowed in hex mode.");
        return -1;
    }
    if (LineCmdTextGuard(task, line, "TF")) return -1;
    FieldBlank(task, line);
    node->done = 1;
    // Here the command is used up: the field is already blank, the user gets a message, and 0 is
    // returned with the text unchanged.
    if (TaskGetNumberType(task) != 0 || line->kind != LineKind::DATA) {
        if (TaskGetNumberType(task) != 0)
            ShowMsg(s, "LCMDDISP80", "TF not allowed in line numbered file.");
        else
            ShowMsg(s, "LCMDDISP75", "TF not allowed on non-text line.");
        task->cursorCol = 1;
        task->repaintNeeded = true;
        return 0;
    }
    TextFlow(task, line, node->count);
    return 0;
}

int Insert(Task* task, LineCmdPending* node) {
    LineRecord* line = node->line;
    if (LineCmdRangeCheck(task, line, line, node->verb)) return -1;
    // New lines can't go below the BOF line, so the insert is moved to the line above, unless that
    // one already holds a command.
    if (line->kind == LineKind::BOF) {
        LineRecord* above = line->prev;
        if (!above || LineHasLineCmd(above)) {
            ShowMsg(task->session, "LCMDDISP25", "I not allowed on BOF line.");
            return -1;
        }
        FieldBlank(task, line);
        line = above;
    }
    node->done = 1;
    const int count = std::max(1, static_cast<int>(node->count));
    FieldBlank(task, node->line);
    if (FrameHasLine(task, line)) TaskCursorToLine(task, line);
    // A failed insert still counts as handled, and insertFirst and insertLast keep their earlier
    // values.
    if (LinesInsertMasked(task, line, count) < 0) return 0;
    LineRecord* first = TaskGetCursorLine(task);
    LineRecord* last = first;
    // The cursor is on the first new line, so count - 1 steps reach the last: I3 takes two. The
    // run is remembered in the task as insertFirst to insertLast.
    for (int i = 1; i < count && last && last->next; ++i) last = last->next;
    task->insertFirst = first;
    task->insertLast = last;
    return 0;
}

// Reveals lines of an excluded block by indentation level, the count being the number of levels.
// It works on a marker line alone, and a missing count means 1.
int ShowByIndent(Task* task, LineCmdPending* node) {
    LineRecord* line = node->line;
    if (LineCmdRangeCheck(task, line, line, node->verb)) return -1;
    if (line->kind != LineKind::EXCLUDED) {
        ShowMsg(task->session, "LCMDDISP40", "S line command only allowed on exclude line.");
        return -1;
    }
    node->done = 1;
    FieldBlank(task, line);
    LineRecord* shown = TaskShowIndentLevel(task, line, std::max(1, static_cast<int>(node->count)));
    if (!shown) {
        ShowMsg(task->session, "LCMDDISP35", "S line command no more indent levels.");
        return 0;
    }
    LineRecord* top = task->topLine;
    // A marker at the top of the view gives way to the line after it.
    if (top && top->kind == LineKind::EXCLUDED) top = top->next;
    task->repoPending = true;
    task->repoTop = top;
    task->repoCursor = shown;
    return 0;
}

// Gives the line a name. The verb itself carries the label, so its letters are read from index 1,
// after the leading character.
int Label(Task* task, LineCmdPending* node) {
    LineRecord* line = node->line;
    if (LineCmdRangeCheck(task, line, line, "LABEL")) return -1;
    task->cursorCol = 1;
    const std::string text = node->verb;
    if (text.size() < 2 || !std::isalpha(static_cast<unsigned char>(text[1])) || text[1] == 'z' ||
        text[1] == 'Z') {
        ShowMsg(task->session, "LCMDDISP10",
                "Label name must be a-z/A-Z chars, Z not allowed as first character.");
        return -1;
    }
    node->done = 1;
    FieldBlank(task, line);
    // The old label goes first, as a line holds one label.
    LineLabelSet(line, "");
    std::string label = ".";
    // Takes letters up to the first other character, at most eight after the dot: ".ab1c" becomes
    // ".ab" and ".abcdefghij" becomes ".abcdefgh".
    for (size_t i = 1;
         i < text.size() && label.size() < 9 && std::isalpha(static_cast<unsigned char>(text[i]));
         ++i)
        label += text[i];
    // A label names one line, so it is taken from whichever line had it before being set here.
    for (LineRecord* l = task->first; l; l = l->next)
        if (LineLabelMatches(l, label)) LineLabelSet(l, "");
    LineLabelSet(line, label);
    task->labelsChanged = true;
    return 0;
}

int Join(Task* task, LineCmdPending* node) {
    LineRecord* line = node->line;
    LineRecord* next = line->next;
    // The check spans both lines, because the join also uses up the one below. On the last line,
    // with nothing below, it covers that line alone.
    if (LineCmdRangeCheck(task, line, next ? next : line, node->verb)) return -1;
    FieldBlank(task, line);
    node->done = 1;
    if (!next || line->kind != LineKind::DATA || next->kind != LineKind::DATA) {
        ShowMsg(task->session, "LCMDDISP85", "TJ not allowed on non-text line.");
        return -1;
    }
    TaskJoin(task, line);
    return 0;
}

int Split(Task* task, LineCmdPending* node) {
    LineRecord* line = node->line;
    if (LineCmdRangeCheck(task, line, line, node->verb)) return -1;
    FieldBlank(task, line);
    // Without a count the split falls at the cursor, turned from a screen column into a text
    // column: cursor 20, offset 10 and a command field of 7 give column 23.
    const int column = node->count > 0 ? static_cast<int>(node->count)
                                       : task->cursorCol + task->horzOffset - task->lcmdWidth;
    node->done = 1;
    if (line->kind != LineKind::DATA) {
        ShowMsg(task->session, "LCMDDISP90", "TS not allowed on non-text line.");
        return -1;
    }
    TaskSplit(task, line, column);
    return 0;
}

// Shared by BNDS, COLS, MASK and TABS, which differ in kind and text alone. The text is built by
// the caller, even if the command is then refused.
int Special(Task* task, LineCmdPending* node, LineKind kind, const std::string& text) {
    LineRecord* line = node->line;
    if (LineCmdRangeCheck(task, line, line, node->verb)) return -1;
    node->done = 1;
    FieldBlank(task, line);
    return SpecialLineInsert(task, line, kind, text) < 0 ? -1 : 0;
}

// Returns 1 when refused. The command is used up and its field blanked, so it isn't met again on
// the next pass.
int HexRefused(Task* task, LineCmdPending* node) {
    if (!task->hexView) return 0;
    node->done = 1;
    FieldBlank(task, node->line);
    ShowMsg(task->session, "LCMDDISPxx", "HX line command not allowed when HEX ON active");
    return 1;
}

// Codes reach this after the keep forms were mapped, so AK is judged as A. B and the special lines
// go in before their line, and nothing can go above TOF, so they are missing here.
bool AllowedOnTof(int code) {
    switch (code) {
        case LC_COLSHL_BLK:
        case LC_COLSHR_BLK:
        case LC_DATASHL_BLK:
        case LC_DATASHR_BLK:
        case LC_A:
        case LC_I:
        case LC_TE:
            return true;
        default:
            return false;
    }
}

// Accepts what goes in before a line, and also A and I, which their handlers move to the line
// above. The block shifts may have an end on this line.
bool AllowedOnBof(int code) {
    switch (code) {
        case LC_COLSHL_BLK:
        case LC_COLSHR_BLK:
        case LC_DATASHL_BLK:
        case LC_DATASHR_BLK:
        case LC_A:
        case LC_B:
        case LC_BNDS:
        case LC_COLS:
        case LC_I:
        case LC_MASK:
        case LC_TABS:
            return true;
        default:
            return false;
    }
}

// Picks the handler for a code. The plain shifts pass the count as typed, while their block forms
// fall back on the configured amount when neither end has one.
int Run(Task* task, int code, LineCmdPending* node) {
    Session* s = task->session;
    const int shiftDefault = NumberOf(s, "ZEDIT.COLSHIFTAMOUNT", 0);
    // Receives the first line of the excluded range, which is needed after the executor has
    // cleared the pair.
    LineRecord* completed = nullptr;
    switch (code) {
        case LC_LABEL:
            return Label(task, node);
        case LC_COLSHL:
            return SingleShift(task, node, BLK_COLS_LEFT, EXEC_COLSHL,
                               &task->shiftAmount[BLK_COLS_LEFT], node->count);
        case LC_COLSHR:
            return SingleShift(task, node, BLK_COLS_RIGHT, EXEC_COLSHR,
                               &task->shiftAmount[BLK_COLS_RIGHT], node->count);
        case LC_DATASHL:
            return SingleShift(task, node, BLK_DATA_LEFT, EXEC_DATASHL,
                               &task->shiftAmount[BLK_DATA_LEFT], node->count);
        case LC_DATASHR:
            return SingleShift(task, node, BLK_DATA_RIGHT, EXEC_DATASHR,
                               &task->shiftAmount[BLK_DATA_RIGHT], node->count);
        case LC_COLSHL_BLK:
            return LineCmdBlockPair(task, node, BLK_COLS_LEFT, &task->shiftAmount[BLK_COLS_LEFT],
                                    "((", shiftDefault, EXEC_COLSHL);
        case LC_COLSHR_BLK:
            return LineCmdBlockPair(task, node, BLK_COLS_RIGHT, &task->shiftAmount[BLK_COLS_RIGHT],
                                    "))", shiftDefault, EXEC_COLSHR);
        case LC_DATASHL_BLK:
            return LineCmdBlockPair(task, node, BLK_DATA_LEFT, &task->shiftAmount[BLK_DATA_LEFT],
                                    "<<", shiftDefault, EXEC_DATASHL);
        case LC_DATASHR_BLK:
            return LineCmdBlockPair(task, node, BLK_DATA_RIGHT, &task->shiftAmount[BLK_DATA_RIGHT],
                                    ">>", shiftDefault, EXEC_DATASHR);
        case LC_A:
            return Destination(task, node, true);
        case LC_B:
            return Destination(task, node, false);
        case LC_BNDS:
            return Special(task, node, LineKind::BNDS, BoundsText(task));
        case LC_C:
            return SourceSingle(task, node, BLK_CC, EXEC_COPY);
        case LC_CC:
            return LineCmdBlockPair(task, node, BLK_CC, nullptr, "CC", 0, EXEC_COPY);
        case LC_COLS:
            return Special(task, node, LineKind::COLS, ColsRulerText(s, TaskGetMaxRecLen(task)));
        case LC_D:
            return SingleRange(task, node, BLK_DD, EXEC_DELETE, nullptr);
        case LC_DD:
            return LineCmdBlockPair(task, node, BLK_DD, nullptr, "DD", 0, EXEC_DELETE);
        case LC_F:
            return ShowFirstOrLast(task, node, false);
        case LC_HX:
            if (HexRefused(task, node)) return -1;
            return SingleRange(task, node, BLK_HXX, EXEC_HEX, nullptr);
        case LC_HXX:
            if (HexRefused(task, node)) return -1;
            return LineCmdBlockPair(task, node, BLK_HXX, nullptr, "HXX", 0, EXEC_HEX);
        case LC_I:
            return Insert(task, node);
        case LC_L:
            return ShowFirstOrLast(task, node, true);
        case LC_LC:
            return SingleRange(task, node, BLK_LCC, EXEC_LOWER, nullptr);
        case LC_LCC:
            return LineCmdBlockPair(task, node, BLK_LCC, nullptr, "LCC", 0, EXEC_LOWER);
        case LC_M:
            return SourceSingle(task, node, BLK_MM, EXEC_MOVE);
        case LC_MM:
            return LineCmdBlockPair(task, node, BLK_MM, nullptr, "MM", 0, EXEC_MOVE);
        case LC_MASK:
            return Special(task, node, LineKind::MASK, TaskProfile(task)->MaskLine);
        case LC_MD:
            return SingleRange(task, node, BLK_MDD, EXEC_MAKEDATA, nullptr);
        case LC_MDD:
            return LineCmdBlockPair(task, node, BLK_MDD, nullptr, "MDD", 0, EXEC_MAKEDATA);
        case LC_O:
            return SingleRange(task, node, BLK_OO, EXEC_OVERLAY, nullptr);
        case LC_OO:
            return LineCmdBlockPair(task, node, BLK_OO, nullptr, "OO", 0, EXEC_OVERLAY);
        case LC_R:
            // The repeat count travels in the task like a shift amount, and is at least 1.
            return SingleShift(task, node, BLK_RR, EXEC_REPEAT, &task->repeatCount,
                               std::max(1, static_cast<int>(node->count)));
        case LC_RR:
            return LineCmdBlockPair(task, node, BLK_RR, &task->repeatCount, "RR", 1, EXEC_REPEAT);
        case LC_S:
            return ShowByIndent(task, node);
        case LC_TABS:
            return Special(task, node, LineKind::TABS, TabsText(task));
        case LC_TE:
            return TextEntry(task, node);
        case LC_TF:
            return TextFlowCmd(task, node);
        case LC_TJ:
            return Join(task, node);
        case LC_TS:
            return Split(task, node);
        case LC_UC:
            return SingleRange(task, node, BLK_UCC, EXEC_UPPER, nullptr);
        case LC_UCC:
            return LineCmdBlockPair(task, node, BLK_UCC, nullptr, "UCC", 0, EXEC_UPPER);
        case LC_X:
            if (SingleRange(task, node, BLK_XX, EXEC_EXCLUDE, &completed) != 0) return -1;
            ExcludeReposition(task, completed);
            return 0;
        case LC_XX:
            if (BlockPairRun(task, node, BLK_XX, nullptr, "XX", 0, EXEC_EXCLUDE, &completed) != 0)
                return -1;
            // Still null after the first end of XX, when nothing has been excluded and the view
            // must not move.
            if (completed) ExcludeReposition(task, completed);
            return 0;
        case LC_Z:
            return SingleRange(task, node, BLK_ZZ, EXEC_SELECT, nullptr);
        case LC_ZZ:
            return BlockPairRun(task, node, BLK_ZZ, nullptr, "ZZ", 0, EXEC_SELECT, nullptr);
        // A code without a handler does nothing and counts as success; node->done isn't set here.
        default:
            return 0;
    }
}

}  // namespace

// Number to show for a line, 0 for null. Data lines are renumbered on demand when the numbering is
// stale; other kinds give their stored number as it is.
int LineCmdLineNumber(Task* task, const LineRecord* line) {
    if (!line) return 0;
    if (line->kind == LineKind::DATA && task->renumberNeeded) TaskRenumber(task);
    return line->number;
}

// Marks that an operation has really changed something. LineCmdDispatch compares this counter
// before and after a command, so an operation that skips the call won't trigger automatic
// renumbering.
void LineCmdOperationDone(Task* task) {
    ++task->session->edit.lineCmdOperations;
}

int LineCmdDispatch(Task* task, const LineCmdTableRow* row, LineCmdPending* node) {
    LineRecord* line = node->line;
    int code = row->code;
    if (row->keep) {
        static const struct {
            int from, to;
            const char* verb;
        } kPlain[] = {
            {LC_AK, LC_A, "A"}, {LC_BK, LC_B, "B"}, {LC_OK, LC_O, "O"}, {LC_OOK, LC_OO, "OO"}};
        for (const auto& k : kPlain)
            if (code == k.from) {
                code = k.to;
                // The node's verb is rewritten too, so later conflict messages and checks see the
                // plain form; the keep wish lives on in line->keep.
                std::snprintf(node->verb, sizeof node->verb, "%s", k.verb);
            }
        line->keep = true;
    }
    if ((line->kind == LineKind::TOF && !AllowedOnTof(code)) ||
        (line->kind == LineKind::BOF && !AllowedOnBof(code))) {
        ShowMsg(task->session, "LCMDDISP5", "'%s' not allowed on %s.", row->verb,
                line->kind == LineKind::TOF ? "TOF Line." : "BOF Line.");
        return -1;
    }
    const int before = task->session->edit.lineCmdOperations;
    const int rc = Run(task, code, node);
    // Renumbers after success in full automatic mode, in a numbered file, and when the counter
    // moved. A CC that only opens a block leaves the counter alone, so it costs no renumbering.
    if (rc == 0 && task->session->edit.lineCmdOperations != before &&
        task->prof.numberAuto == kNumAutoFull && TaskGetNumberType(task) != 0)
        task->session->edit.files.renumber(task);
    return rc;
}

// Maps an executor number to its function and passes on its result, where 1 means the operation
// still lacks a partner. An unknown number gives 0.
int LineCmdExecute(Task* task, int executor) {
    switch (executor) {
        case EXEC_COPY:
            return LineCmdCopy(task);
        case EXEC_COLSHL:
            return LineCmdColShiftLeft(task);
        case EXEC_COLSHR:
            return LineCmdColShiftRight(task);
        case EXEC_DELETE:
            return LineCmdDelete(task);
        case EXEC_DATASHL:
            return LineCmdDataShiftLeft(task);
        case EXEC_DATASHR:
            return LineCmdDataShiftRight(task);
        case EXEC_HEX:
            return LineCmdHex(task);
        case EXEC_LOWER:
            return LineCmdLower(task);
        case EXEC_MAKEDATA:
            return LineCmdMakeData(task);
        case EXEC_MOVE:
            return LineCmdMove(task);
        case EXEC_OVERLAY:
            return LineCmdOverlay(task);
        case EXEC_REPEAT:
            return LineCmdRepeat(task);
        case EXEC_UPPER:
            return LineCmdUpper(task);
        case EXEC_EXCLUDE:
            return LineCmdExclude(task);
        case EXEC_SELECT:
            return LineCmdSelect(task);
        default:
            return 0;
    }
}

// Entry to the block pairing for callers that don't need the first line of the finished block.
int LineCmdBlockPair(Task* task, LineCmdPending* node, int pair, int* amount, const char* verb,
                     int defaultAmount, int executor) {
    return BlockPairRun(task, node, pair, amount, verb, defaultAmount, executor, nullptr);
}

// Returns 1, with the clash reported, when the range touches a pending destination or block. A
// null first line, or nothing pending, gives 0. The caller's own pending entry must be out of the
// slots beforehand.
int LineCmdRangeCheck(Task* task, LineRecord* first, LineRecord* last, const char* verb) {
    if (!first) return 0;
    std::vector<Slot> slots = PendingSlots(task);
    if (slots.empty()) return 0;
    // A slot that began above the range and reaches into it holds the range's first line.
    std::vector<char> active(slots.size(), 0);
    for (size_t i = 0; i < slots.size(); ++i) {
        const Slot& s = slots[i];
        if (s.first != first && s.first != s.last)
            active[i] = LineIsAtOrBefore(s.first, first) && LineIsAtOrBefore(first, s.last);
    }
    for (LineRecord* l = first; l; l = l->next) {
        for (size_t i = 0; i < slots.size(); ++i) {
            if (slots[i].first == l) active[i] = 1;
            if (active[i]) {
                ConflictReport(task, verb, first, slots[i].verb, slots[i].first);
                return 1;
            }
        }
        if (l == last) break;
    }
    return 0;
}

// Finds the last line a count reaches. It ends before the BOF line, so too large a count simply
// takes what is left; on the BOF line itself the result is that line.
LineRecord* LineCmdRangeEnd(Task* task, LineCmdPending* node) {
    // The rest of the file has to be loaded first, or a large count would stop where the loaded
    // lines end.
    task->session->edit.files.loadRest(task);
    const int count = std::max(1, static_cast<int>(node->count));
    LineRecord* end = node->line;
    int covered = 0;
    for (LineRecord* l = node->line; l && l->kind != LineKind::BOF; l = l->next) {
        end = l;
        // Hidden lines are passed without being counted. If the count ends on a shown marker, the
        // marker is returned, and the range operations extend it over the lines behind it.
        if (LineShownIn(task->hideExcluded, l) && ++covered >= count) break;
    }
    return end;
}

// Stricter than the range check: a pending slot anywhere in the file blocks the text commands,
// even far from the line. Returns 1 when blocked.
int LineCmdTextGuard(Task* task, LineRecord* line, const char* verb) {
    std::vector<Slot> slots = PendingSlots(task);
    if (slots.empty()) return 0;
    // Several may be pending; the message names the last in slot order, not the nearest one.
    const Slot& s = slots.back();
    ShowMsg(
        task->session, "LCMDFNC10",
        "Can not process line command '%s' on line %d when line command '%s' is pending on line "
        "%d.\n\nUse RESET to clear pending line commands.",
        verb, LineCmdLineNumber(task, line), s.verb, LineCmdLineNumber(task, s.first));
    return 1;
}

// Builds the column ruler: '-' throughout, '+' at every fifth column, and numbers starting at the
// tens. A width below 1 gives an empty text.
std::string ColsRulerText(Session* session, int width) {
    constexpr int kMax = 32768;
    if (width > kMax) {
        width = kMax;
        // The limit is reported once per session, though later rulers are cut just the same.
        if (!session->edit.colsLimitShown) {
            session->edit.colsLimitShown = true;
            ShowMsg(session, "LCMDDISP115", "COLS line length limited to %d.", kMax);
        }
    }
    if (width < 1) return std::string();
    std::string t(static_cast<size_t>(width), '-');
    for (int c = 5; c <= width; c += 5) t[static_cast<size_t>(c - 1)] = '+';
    for (int c = 10; c <= width; c += 10) {
        std::string n = std::to_string(c);
        // Stops when fewer than five columns are left, the room the longest number needs. At width
        // 22 the 10 is written, but 20 has just three columns, so its '+' stays:
        // "----+----10---+----+--".
        if (width - c + 1 < 5) break;
        for (size_t i = 0; i < n.size() && c - 1 + static_cast<int>(i) < width; ++i)
            t[static_cast<size_t>(c - 1) + i] = n[i];
    }
    return t;
}
