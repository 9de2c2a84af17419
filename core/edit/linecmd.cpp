/*
 * Keeps a task's typed line commands as a linked list, one entry to a line, and runs them when
 * Enter is pressed. TaskLineCmdAdd puts an entry in line order; LineCmdProcess then parses the
 * fields, looks up the verbs, and only when all pass hands the entries in turn to LineCmdDispatch.
 * Commands that need a partner stay in the task's destination and block slots between runs, and
 * LineCmdPendingReport lists them. NodeUnlink and LineCmdProcess share the LineCmdRun on the task,
 * so an entry removed in the middle of a run stays readable until the run ends.
 */
#include "core/edit/linecmd.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "core/edit/arena.h"
#include "core/edit/cursor.h"
#include "core/edit/exclude.h"
#include "core/edit/line.h"
#include "core/edit/linecmd_dispatch.h"
#include "core/edit/linelist.h"
#include "core/edit/prefix.h"
#include "core/edit/rows.h"
#include "core/edit/scroll.h"
#include "core/edit/task.h"
#include "core/session/frontend.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/ui/ui.h"

// A run of LineCmdProcess under way on a task: entries removed while it runs are kept until its
// end, so the loop never touches freed memory, and the line that held the cursor is watched in
// HEX view. A run inside a run on the same task stands before it until it ends.
struct LineCmdRun {
    // The entry the dispatch loop takes next; NodeUnlink moves it on when that very entry is
    // removed.
    LineCmdPending* iterNext = nullptr;
    std::vector<LineCmdPending*> removed;
    LineRecord* watched = nullptr;
    LineCmdRun* outer = nullptr;
};

namespace {

// Row 0 has to stay the label row, because LineCmdTableFind returns it by position for a verb that
// starts with a dot. The row with the null verb ends the search and must stay last.
const LineCmdTableRow kTable[] = {
    {".", LC_LABEL, true, false},
    {"(", LC_COLSHL, false, false},
    {"((", LC_COLSHL_BLK, false, false},
    {")", LC_COLSHR, false, false},
    {"))", LC_COLSHR_BLK, false, false},
    {"<", LC_DATASHL, false, false},
    {"<<", LC_DATASHL_BLK, false, false},
    {">", LC_DATASHR, false, false},
    {">>", LC_DATASHR_BLK, false, false},
    {"A", LC_A, false, false},
    {"AK", LC_AK, false, true},
    {"B", LC_B, false, false},
    {"BK", LC_BK, false, true},
    {"BN", LC_BNDS, false, false},
    {"BND", LC_BNDS, false, false},
    {"BNDS", LC_BNDS, false, false},
    {"C", LC_C, true, false},
    {"CC", LC_CC, true, false},
    {"CO", LC_COLS, true, false},
    {"COL", LC_COLS, true, false},
    {"COLS", LC_COLS, true, false},
    {"D", LC_D, false, false},
    {"DD", LC_DD, false, false},
    {"F", LC_F, true, false},
    {"HX", LC_HX, true, false},
    {"HXX", LC_HXX, true, false},
    {"I", LC_I, false, false},
    {"L", LC_L, true, false},
    {"LC", LC_LC, false, false},
    {"LCC", LC_LCC, false, false},
    {"LLC", LC_LCC, false, false},
    {"LCLC", LC_LCC, false, false},
    {"M", LC_M, false, false},
    {"MM", LC_MM, false, false},
    {"MA", LC_MASK, false, false},
    {"MAS", LC_MASK, false, false},
    {"MASK", LC_MASK, false, false},
    {"MD", LC_MD, false, false},
    {"MDD", LC_MDD, false, false},
    {"O", LC_O, false, false},
    {"OK", LC_OK, false, true},
    {"OO", LC_OO, false, false},
    {"OOK", LC_OOK, false, true},
    {"R", LC_R, false, false},
    {"RR", LC_RR, false, false},
    {"S", LC_S, true, false},
    {"TA", LC_TABS, false, false},
    {"TAB", LC_TABS, false, false},
    {"TABS", LC_TABS, false, false},
    {"TE", LC_TE, false, false},
    {"TF", LC_TF, false, false},
    {"TJ", LC_TJ, false, false},
    {"TS", LC_TS, false, false},
    {"UC", LC_UC, false, false},
    {"UCC", LC_UCC, false, false},
    {"UUC", LC_UCC, false, false},
    {"UCUC", LC_UCC, false, false},
    {"X", LC_X, true, false},
    {"XX", LC_XX, true, false},
    {"Z", LC_Z, true, false},
    {"ZZ", LC_ZZ, true, false},
    {nullptr, 0, false, false},
};
constexpr int kTableRows = static_cast<int>(sizeof kTable / sizeof kTable[0]) - 1;
static_assert(kTableRows == 61, "the line-command table has 61 verbs");

// The entry was built with placement new in pool memory, so its destructor is called by hand and
// the pool gets back the size it gave out.
void NodeFree(Task* task, LineCmdPending* node) {
    node->~LineCmdPending();
    task->pool->RecordFree(node, sizeof(LineCmdPending));
}

// Frees the entry at once, or parks it in the run under way. The linked flag makes a second call
// on a parked entry do nothing, so it cannot be queued for freeing twice.
void NodeUnlink(Task* task, LineCmdPending* node) {
    if (!node->linked) return;
    if (node->prev)
        node->prev->next = node->next;
    else
        task->pendingFirst = node->next;
    if (node->next) node->next->prev = node->prev;
    node->linked = false;
    if (LineCmdRun* run = task->lineCmdRun) {
        // The dispatch loop may already hold this entry as its next one, so it is sent on before
        // the links are wiped.
        if (run->iterNext == node) run->iterNext = node->next;
        node->prev = node->next = nullptr;
        run->removed.push_back(node);
        return;
    }
    NodeFree(task, node);
}

void NodeAppend(Task* task, LineCmdPending* node, LineCmdPending* after) {
    node->prev = after;
    if (after) {
        node->next = after->next;
        if (after->next) after->next->prev = node;
        after->next = node;
    } else {
        node->next = task->pendingFirst;
        if (task->pendingFirst) task->pendingFirst->prev = node;
        task->pendingFirst = node;
    }
    node->linked = true;
}

// The key that orders entries as their lines stand in the list: a data line by its ordinal, any
// other line just after the data line above it.
int64_t OrderKey(const LineRecord* line) {
    if (line->kind == LineKind::DATA) return static_cast<int64_t>(line->number) * 2;
    const LineRecord* prev = LinePrevData(line);
    return (prev ? static_cast<int64_t>(prev->number) * 2 : 0) + 1;
}

// Relinks the entries in the given order.
void Relink(Task* task, const std::vector<LineCmdPending*>& nodes) {
    task->pendingFirst = nullptr;
    LineCmdPending* prev = nullptr;
    for (LineCmdPending* n : nodes) {
        n->prev = prev;
        n->next = nullptr;
        if (prev)
            prev->next = n;
        else
            task->pendingFirst = n;
        prev = n;
    }
}

// Brings the entries into list order (stable: equal keys keep typing order).
void Resort(Task* task) {
    if (!task->pendingFirst) return;
    // The keys come from line numbers, so stale numbers are refreshed before a key is taken.
    if (task->renumberNeeded) TaskRenumber(task);
    std::vector<LineCmdPending*> nodes;
    for (LineCmdPending* n = task->pendingFirst; n; n = n->next) {
        n->order = OrderKey(n->line);
        nodes.push_back(n);
    }
    std::stable_sort(
        nodes.begin(), nodes.end(),
        [](const LineCmdPending* x, const LineCmdPending* y) { return x->order < y->order; });
    Relink(task, nodes);
}

// A pair left with only its second end keeps it as its first end.
void PairsNormalize(Task* task) {
    for (BlockPair& p : task->blocks)
        if (!p.first && p.second) {
            p.first = p.second;
            p.second = nullptr;
        }
}

// Leading blanks are skipped, and a blank, a NUL or the field width ends the word, so ' cc5' gives
// CC5 and a blank field gives an empty string.
std::string FieldWord(const LineRecord* line) {
    const char* f = LineGetLineCmd(line);
    int i = 0;
    while (i < kLineFieldWidth && f[i] == ' ') ++i;
    std::string word;
    for (; i < kLineFieldWidth && f[i] != ' ' && f[i] != '\0'; ++i)
        word += static_cast<char>(std::toupper(static_cast<unsigned char>(f[i])));
    return word;
}

// The cursor goes to the line: column 1 of its row when it is in the frame, otherwise the line is
// brought to the top as LOCATE would and the cursor goes to the command line.
void CursorToLine(Task* task, LineRecord* line) {
    if (!line) return;
    if (FrameHasLine(task, line)) {
        TaskCursorToLine(task, line);
        task->cursorCol = 1;
    } else {
        if (line->visible) TaskSetTopLine(task, line);
        TaskSetCursorRow(task, 0);
    }
    task->cursorMoved = true;
}

// Parse of one field: the verb and count of the node; nullptr, or the error text.
const char* ParseNode(Task* task, LineCmdPending* node) {
    // The word is cut at its first digit: R12 gives verb R and count 12, while CC has no digit and
    // gets count 0. The field is rewritten first, so it holds the word in upper case without
    // leading blanks even when the parse then fails.
    std::string text = FieldWord(node->line);
    LineCmdFieldSet(task, node->line, text.c_str());
    size_t digit = text.find_first_of("0123456789");
    node->count = 0;
    if (digit == std::string::npos) {
        std::snprintf(node->verb, sizeof node->verb, "%s", text.c_str());
        return nullptr;
    }
    long count = 0;
    for (size_t i = digit; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
         ++i) {
        count = count * 10 + (text[i] - '0');
        // Stopping at the first value above 99999 keeps count from overflowing, however many
        // digits follow.
        if (count > 99999) break;
    }
    // 99999 is the largest count taken. This test comes before the one for a leading digit, so
    // 100000R reports the count and 5R reports the format.
    if (count > 99999) return "Invalid line command repeat count";
    if (digit == 0) return "Correct format for line command:  VERBnnn";
    node->count = static_cast<int32_t>(count);
    std::snprintf(node->verb, sizeof node->verb, "%s", text.substr(0, digit).c_str());
    return nullptr;
}

bool IsExcludeVerb(const LineCmdPending* node) {
    const LineCmdTableRow* row = LineCmdTableFind(node->verb);
    return row && (row->code == LC_X || row->code == LC_XX);
}

// X and XX go last, keeping their order, so that the lines they hide are still there for the
// others.
void ExcludesLast(Task* task) {
    if (!task->pendingFirst || !task->pendingFirst->next) return;
    std::vector<LineCmdPending*> rest, excludes;
    for (LineCmdPending* n = task->pendingFirst; n; n = n->next)
        (n->verb[0] && IsExcludeVerb(n) ? excludes : rest).push_back(n);
    if (excludes.empty()) return;
    rest.insert(rest.end(), excludes.begin(), excludes.end());
    Relink(task, rest);
}

// When EditIsTolmar holds, only the exact word Standard counts; otherwise a first letter W in
// either case is enough. An empty value means no in both.
bool EnterMovesToNextRow(Session* s) {
    std::string style = VarGet(s, "ZENTER.STYLE");
    if (EditIsTolmar(s)) return style == "Standard";
    return !style.empty() && std::toupper(static_cast<unsigned char>(style[0])) == 'W';
}

std::string SelectionKey(const Task* task) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%p %p %d", static_cast<const void*>(task->sel.startLine),
                  static_cast<const void*>(task->sel.endLine), task->sel.mode);
    return buf;
}

}  // namespace

const LineCmdTableRow* LineCmdTable() {
    return kTable;
}
int LineCmdTableSize() {
    return kTableRows;
}

const LineCmdTableRow* LineCmdTableFind(std::string_view verb) {
    if (verb.empty()) return nullptr;
    if (verb[0] == '.') return &kTable[0];
    for (const LineCmdTableRow* r = kTable; r->verb; ++r)
        if (verb == r->verb) return r;
    return nullptr;
}

LineCmdPending* TaskLineCmdFind(Task* task, const LineRecord* line) {
    for (LineCmdPending* n = task->pendingFirst; n; n = n->next)
        if (n->line == line) return n;
    return nullptr;
}

void TaskLineCmdAdd(Task* task, LineRecord* line) {
    if (!task || !line) return;
    // This comes before the blank test, so that wiping a waiting CC or A from its field also
    // withdraws it from the task's slots.
    TaskBlockEndClear(task, line);
    PairsNormalize(task);
    if (TaskLineCmdFind(task, line) || !LineHasLineCmd(line)) return;
    if (line->kind != LineKind::DATA) {
        int pos = 0;
        for (const LineRecord* l = task->first; l && l != line; l = l->next) ++pos;
        line->number = pos;
    }
    void* mem = task->pool->RecordAlloc(sizeof(LineCmdPending));
    auto* node = new (mem) LineCmdPending();
    node->line = line;
    // The new entry goes behind the last one whose key is not larger: among keys 4, 9 and 12 a new
    // 9 lands after the old 9, which keeps typing order. The resort comes first because the stored
    // keys may be stale.
    Resort(task);
    node->order = OrderKey(line);
    LineCmdPending* after = nullptr;
    for (LineCmdPending* n = task->pendingFirst; n && n->order <= node->order; n = n->next)
        after = n;
    NodeAppend(task, node, after);
}

void TaskLineCmdRemove(Task* task, LineCmdPending* node) {
    if (task && node) NodeUnlink(task, node);
}

bool TaskHasLineCmds(const Task* task) {
    return task && task->pendingFirst;
}

// The watched line is dropped even when no entry is pending, since the end of a HEX run would
// otherwise go back to a line that is gone.
void LineCmdPendingForget(Task* task, LineRecord* line) {
    if (!task) return;
    if (LineCmdRun* run = task->lineCmdRun)
        if (run->watched == line) run->watched = nullptr;
    if (!task->pendingFirst) return;
    if (LineCmdPending* node = TaskLineCmdFind(task, line)) NodeUnlink(task, node);
}

void TaskLineCmdsClear(Task* task) {
    if (!task) return;
    while (task->pendingFirst) NodeUnlink(task, task->pendingFirst);
}

// The removal comes last: outside a run it frees the entry, whose line is still needed for the
// cursor.
void LineCmdError(Task* task, LineCmdPending* node, const char* text) {
    ShowMsg(task->session, "LCMD5", "%s", text);
    CursorToLine(task, node->line);
    TaskLineCmdRemove(task, node);
}

// A full pair counts too, since a complete CC can still lack its destination.
bool LineCmdSlotsPending(const Task* task) {
    if (task->destA || task->destB) return true;
    for (const BlockPair& p : task->blocks)
        if (p.first || p.second) return true;
    return false;
}

int LineCmdProcess(Task* task) {
    if (!task) return 0;
    // The run lives in this stack frame and the task points to it, so each path from here has to
    // reach the end of the function, where the outer run is put back; a return in between would
    // leave a dangling pointer.
    LineCmdRun run;
    run.outer = task->lineCmdRun;
    task->lineCmdRun = &run;

    const bool hex = task->hexView && task->hexRowsPerLine > 0;
    // The HEX rows are out of the list during the run. The watched line is found before they go,
    // because a cursor on a HEX row stands for the line that owns the row.
    if (hex) {
        LineRecord* c = TaskGetCursorLine(task);
        run.watched = c && LineIsHexRow(c) ? HexRowOwner(c) : c;
        TaskHexRowsRemove(task);
        FrameRebuild(task);
    }
    Resort(task);

    int rc = 0;
    int dispatched = 0;
    bool ok = true;
    // Parse: the first bad field stops everything.
    for (LineCmdPending* n = task->pendingFirst; n && ok; n = n->next) {
        // An entry whose field is blank by now gets an empty verb, which the later loops pass
        // over.
        if (!LineHasLineCmd(n->line)) {
            n->verb[0] = '\0';
            continue;
        }
        if (const char* err = ParseNode(task, n)) {
            LineCmdError(task, n, err);
            ok = false;
        }
    }
    // Every verb must be in the table.
    for (LineCmdPending* n = task->pendingFirst; n && ok; n = n->next) {
        if (!n->verb[0] || LineCmdTableFind(n->verb)) continue;
        char text[64];
        std::snprintf(text, sizeof text, "'%s' is not a valid line command.", n->verb);
        LineCmdError(task, n, text);
        ok = false;
    }
    if (!ok) rc = -1;
    if (ok) ExcludesLast(task);

    bool nextRow = false;
    // Dispatch may remove n or the entry after it, so the step goes through run.iterNext and not
    // through n->next.
    for (LineCmdPending* n = ok ? task->pendingFirst : nullptr; n; n = run.iterNext) {
        run.iterNext = n->next;
        if (!n->linked || n->done || !n->verb[0]) continue;
        const LineCmdTableRow* row = LineCmdTableFind(n->verb);
        // A verb the table bars from BROWSE is blanked and used up, but the run goes on and its
        // result is not changed.
        if (task->mode == 'B' && !row->browse) {
            n->done = 1;
            LineCmdFieldSet(task, n->line, "");
            ShowMsg(task->session, "LCMD10", "In BROWSE, '%s' line command not allowed", n->verb);
            continue;
        }
        const std::string selBefore = SelectionKey(task);
        if (LineCmdDispatch(task, row, n) != 0) {
            rc = -1;
            if (n->linked) CursorToLine(task, n->line);
            break;
        }
        ++dispatched;
        // A changed key with a selection present means that this command made it. The entries
        // still to come are then used up without being dispatched.
        if (run.iterNext && TaskHasSelection(task) && SelectionKey(task) != selBefore) {
            ShowMsg(task->session, "LCMD20",
                    "All line commands entered after Z or ZZ will be ignored.");
            for (LineCmdPending* m = run.iterNext; m; m = m->next) {
                m->done = 1;
                LineCmdFieldSet(task, m->line, "");
            }
            break;
        }
    }

    // This runs after a parse error or a refused command too, so a request made by an earlier
    // command is not left for the next Enter.
    LineCmdReposition(task);

    // A lone command that now waits, such as the first CC of a block, may send the cursor to the
    // next row. The move is put off to the end, when the HEX rows are back in the list.
    if (task->pendingFirst && task->pendingFirst->waiting && dispatched == 1) {
        if (EnterMovesToNextRow(task->session))
            nextRow = true;
        else
            task->cursorCol = 1;
    }

    // The unlink clears the links, so next is read before it. Entries not done, such as waiting
    // ones, stay for the next Enter.
    for (LineCmdPending* n = task->pendingFirst; n;) {
        LineCmdPending* next = n->next;
        if (n->done) NodeUnlink(task, n);
        n = next;
    }

    if (hex) {
        TaskHexRowsBuild(task);
        FrameRebuild(task);
        if (LineRecord* w = run.watched) {
            // Scrolls until the watched line shows. A top line that no longer moves means
            // scrolling has reached its limit; without that test the loop might not end.
            while (!FrameHasLine(task, w)) {
                LineRecord* top = TaskGetTopLine(task);
                ScrollLineDown(task, false);
                if (TaskGetTopLine(task) == top) break;
            }
            if (FrameHasLine(task, w)) TaskCursorToLine(task, w);
        }
    }

    if (dispatched > 0) {
        task->cursorMoved = true;
        task->repaintNeeded = true;
    }
    if (task->renumberNeeded) TaskRenumber(task);
    task->lcmdPending = LineCmdSlotsPending(task);

    // The outer run is back in charge before the parked entries go. They are off the list already,
    // so they are handed straight to NodeFree.
    task->lineCmdRun = run.outer;
    for (LineCmdPending* n : run.removed) NodeFree(task, n);
    if (nextRow) CursorNextRow(task);
    return rc;
}

void LineCmdReposition(Task* task) {
    if (!task->repoPending) return;
    task->repoPending = false;
    LineRecord* top = task->repoTop;
    LineRecord* cursor = task->repoCursor;
    task->repoTop = task->repoCursor = nullptr;
    // The markers are rebuilt before LineShownIn is asked, so that its answers fit the new state
    // of the hidden lines.
    ExcludedMarkersRebuild(task);
    if (top && LineShownIn(task->hideExcluded, top)) TaskSetTopLine(task, top);
    // A cursor line that is not shown gives way to the nearest shown one, below it when
    // hideExcluded is set and above it otherwise. When there is none, the cursor ends on row 1.
    if (cursor && !LineShownIn(task->hideExcluded, cursor)) {
        LineRecord* l = cursor;
        if (task->hideExcluded)
            while (l && !LineShownIn(true, l)) l = l->next;
        else
            while (l && !LineShownIn(false, l)) l = l->prev;
        cursor = l;
    }
    if (cursor && FrameHasLine(task, cursor))
        TaskCursorToLine(task, cursor);
    else
        TaskSetCursorRow(task, 1);
    task->cursorCol = 1;
    task->cursorMoved = true;
    task->repaintNeeded = true;
}

int LineCmdPendingReport(Task* task) {
    if (!task || !LineCmdSlotsPending(task)) return 0;
    std::string text;
    char buf[160];
    auto add = [&](const char* fmt, const LineRecord* line) {
        std::snprintf(buf, sizeof buf, fmt, LineCmdLineNumber(task, line));
        text += buf;
    };
    if (task->destA)
        add("'A' on line %d needs 'C/CC' or 'M/MM' source to complete operation\n", task->destA);
    if (task->destB)
        add("'B' on line %d needs 'C/CC' or 'M/MM' source to complete operation\n", task->destB);
    // Entry i names blocks[i], so this order has to follow the BLK_ constants.
    static const char* const kVerb[BLK_COUNT] = {"((",  "))", "<<", ">>", "CC",  "DD", "HXX", "LCC",
                                                 "MDD", "MM", "OO", "RR", "UCC", "XX", "ZZ"};
    for (int i = 0; i < BLK_COUNT; ++i) {
        const BlockPair& b = task->blocks[static_cast<size_t>(i)];
        if (!b.first) continue;
        // Both ends on one line are reported as a single C, M or O, ends on different lines as a
        // block.
        const bool one = b.first == b.second;
        if (b.second && i == BLK_CC) {
            add(one ? "'C' on line %d needs 'A' or 'B' destination to complete copy\n"
                    : "'CC' block on line %d needs 'A' or 'B' destination to complete copy\n",
                b.first);
        } else if (b.second && i == BLK_MM) {
            add(one ? "'M' on line %d needs 'A' or 'B' destination to complete move\n"
                    : "'MM' block on line %d needs 'A' or 'B' destination to complete move\n",
                b.first);
        } else if (b.second && i == BLK_OO) {
            add(one ? "'O' on line %d needs 'C' or 'M' source to complete overlay\n"
                    : "'OO' block on line %d needs 'C/CC' or 'M/MM' source to complete overlay\n",
                b.first);
        } else {
            std::snprintf(buf, sizeof buf, "'%s' on line %d needs sister '%s' to complete block\n",
                          kVerb[i], LineCmdLineNumber(task, b.first), kVerb[i]);
            text += buf;
        }
    }
    UiMessageBox(text, "Line Command Pending", UI_BOX_OK, UI_ANSWER_OK);
    FrontendTaskFocus(task->session, task, task->focusArea);
    return 1;
}

// Does what typing into the field and pressing Enter would. The field is set first, because
// TaskLineCmdAdd makes no entry for a blank one; then the whole pending list runs, not only this
// command.
void LineCommandEnter(Session* session, std::string_view text) {
    Task* task = SessionGetCurrentTask(session);
    if (!task) return;
    const bool tolmar = EditIsTolmar(session);
    LineRecord* line = TaskGetCursorLine(task);
    if (!line) {
        line = TaskGetFrameLine(task, 1);
        if (!line) return;
        if (!tolmar) {
            TaskSetCursorRow(task, 1);
            task->cursorCol = 1;
            TaskSetFocusArea(task, 3);
            FrontendTaskFocus(task->session, task, 3);
        }
    }
    std::string field(text);
    LineCmdFieldSet(task, line, field.c_str());
    TaskLineCmdAdd(task, line);
    LineCmdProcess(task);
    if (!tolmar) task->repaintNeeded = true;
}
