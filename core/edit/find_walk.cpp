// The search engine over a task's lines.
#include "core/edit/find_walk.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/edit/color_table.h"
#include "core/edit/color_task.h"
#include "core/edit/cursor.h"
#include "core/edit/exclude.h"
#include "core/edit/find_marks.h"
#include "core/edit/find_match.h"
#include "core/edit/labels.h"
#include "core/edit/line.h"
#include "core/edit/linelist.h"
#include "core/edit/rows.h"
#include "core/edit/scroll.h"
#include "core/edit/task.h"
#include "core/session/color_selectors.h"
#include "core/session/frontend.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"

namespace {

bool IsLabel(std::string_view label, const char* a, const char* b) {
    return label == a || label == b;
}

// Scope X takes only lines that are not visible (excluded ones), NX only visible ones, and ANY
// skips the test. The state is read when the walk reaches the line.
bool InScope(int scope, const LineRecord* l) {
    return scope == FIND_SCOPE_ANY || (scope == FIND_SCOPE_X ? !l->visible : l->visible);
}

// The cursor line, or the top line while the cursor is on no line.
LineRecord* CursorOrTop(Task* task) {
    LineRecord* l = TaskGetCursorLine(task);
    return l ? l : TaskGetTopLine(task);
}

// The line a walk leaves the range after: label 2 going forward, label 1 going backward. Built
// once per walk, so the test per line is a pointer compare or a look at the line's label.
struct LabelStop {
    bool any = false;
    const LineRecord* line = nullptr;  // a ".Z" label
    std::string label;                 // any other

    // Without a label the walk is never stopped here and runs to the end of the list. A special
    // label compares pointers, so one that resolved to no line matches nothing. The hasExtra test
    // spares the label comparison on lines that carry no extra data.
    bool At(const LineRecord* l) const {
        if (!any) return false;
        if (label.empty()) return l == line;
        return l->hasExtra && LineLabelMatches(l, label);
    }
};

// The special labels are resolved to a line now, so .ZC stays the line the cursor was on when the
// walk began, even if the cursor moves during it. Another label is kept as text and compared line
// by line.
LabelStop StopOf(Task* task, const FindParms& p, bool back) {
    LabelStop stop;
    const char* label = back ? p.label1 : p.label2;
    if (!label[0]) return stop;
    stop.any = true;
    const std::string_view v(label);
    if (IsLabel(v, ".ZF", ".ZFIRST"))
        stop.line = task->first;
    else if (IsLabel(v, ".ZL", ".ZLAST"))
        stop.line = task->last;
    else if (IsLabel(v, ".ZC", ".ZCSR"))
        stop.line = CursorOrTop(task);
    else
        stop.label = v;
    return stop;
}

// The first column a backward walk tries on a line it enters.
int BackwardFrom(const FindMatcher& m, int length, int colEnd) {
    // The last column where a string of m.len bytes still ends within colEnd, or the end of a
    // shorter line. With colEnd 72 and length 5 it is 68; on a line of 40 bytes it is 40.
    return std::min(length, colEnd - m.len + 1);
}

// Packs foreground and background into one byte, foreground in the high four bits: fg 14 and bg 1
// give 225.
uint8_t ColorOf(const Session* s, int element) {
    int fg = 0, bg = 0;
    ColorSelectorGet(s, element, &fg, &bg);
    return static_cast<uint8_t>((fg & 15) * 16 + (bg & 15));
}

}  // namespace

int SearchCommandKindGet(const Session* s) {
    return s->edit.searchKind;
}

// Sets the running command for the lifetime of the object and keeps the earlier kind, so nested
// scopes unwind to the outer command. FindParseForTask reads this value, so the scope must be open
// before the parse.
SearchCommandScope::SearchCommandScope(Session* s, int kind) : s_(s), before_(s->edit.searchKind) {
    s->edit.searchKind = kind;
}
SearchCommandScope::~SearchCommandScope() {
    s_->edit.searchKind = before_;
}

void FindRepeatFlagsClear(Task* task) {
    task->rfindCont = task->findCont = task->rchangeCont = task->changeCont = false;
}

// Clears only the flags that FindNotFoundReport sets. findCont and changeCont stay, so the next
// failed search can still arm a repeat.
void FindRepeatWrapClear(Task* task) {
    task->rfindCont = task->rchangeCont = false;
}

// Collects what the parser needs and parses into task->find, replacing the operands of the
// previous command. The remembered texts are handed over as pointers into the task, so the parse
// updates them directly. The callbacks capture the task pointer and look at the task only when the
// parser calls them.
int FindParseForTask(Task* task, std::string_view text, int expectedStrings, int kind,
                     bool string1Required) {
    FindParseEnv env;
    env.boundsLeft = TaskGetBoundsLeft(task);
    env.boundsRight = TaskGetBoundsRight(task);
    env.maxRecLen = TaskGetMaxRecLen(task);
    env.ebcdic = TaskIsEbcdic(task);
    env.charsetDisplay = TaskGetCharsetDisplay(task);
    env.caps = task->prof.capsOn;
    env.searchKind = SearchCommandKindGet(task->session);
    env.lastFindParms = &task->lastFindParms;
    env.lastChangeParms = &task->lastChangeParms;
    env.lastStr1 = &task->lastStr1;
    env.lastStr2 = &task->lastStr2;
    env.selectionText = [task](std::string* out) {
        const TaskSelection& sel = task->sel;
        LineRecord* line = sel.startLine;
        if (sel.mode != SEL_STREAM || !line || line->kind != LineKind::DATA) return -1;
        LineRecord* after = LineNextData(line);
        // A selection within one line ends on the line after it: the very next line, the next data
        // line, or the last line when no data line follows. Any other end line means several lines
        // are covered.
        if (sel.endLine != line->next && sel.endLine != (after ? after : task->last)) return -1;
        // endCol is exclusive: startCol 3 and endCol 6 select columns 3, 4 and 5.
        if (sel.startCol < 1 || sel.endCol <= sel.startCol) return -1;
        // Columns past the end of the line are blanks, as shown.
        out->assign(static_cast<size_t>(sel.endCol - sel.startCol),
                    static_cast<char>(TaskCharBlank(task)));
        // Copies only what the line holds and leaves the blanks behind it. With columns 3 to 5
        // selected on a line of length 4, two bytes are copied and the third stays blank.
        for (int c = sel.startCol; c < sel.endCol && c <= line->length; ++c)
            (*out)[static_cast<size_t>(c - sel.startCol)] = static_cast<char>(line->text[c - 1]);
        // The text is converted after the padding, so copied bytes and blanks go through the code
        // page together and the parser gets display characters.
        if (TaskIsEbcdic(task)) FindFromEbcdic(task->session, *out, TaskGetCharsetDisplay(task));
        return 0;
    };
    env.selectionClear = [task] { SelectionClear(task); };
    // The position counts every line from 0, whatever its kind, since it only has to order two
    // labels. Each call walks the list from the top.
    env.labelFind = [task](std::string_view label) -> long {
        const LineRecord* target = FindLabelLine(task, label);
        if (!target) return -1;
        long pos = 0;
        for (const LineRecord* l = task->first; l; l = l->next, ++pos)
            if (l == target) return pos;
        return -1;
    };
    return FindParseParms(task->session, &task->find, text, expectedStrings, kind, string1Required,
                          env);
}

// The special names are tested first and refer to the state at the time of the call; other labels
// go to LabelResolve. The result can be null, so callers need a fallback.
LineRecord* FindLabelLine(Task* task, std::string_view label) {
    if (IsLabel(label, ".ZF", ".ZFIRST")) return task->first;
    if (IsLabel(label, ".ZL", ".ZLAST")) return task->last;
    if (IsLabel(label, ".ZC", ".ZCSR")) return CursorOrTop(task);
    return LabelResolve(task, label);
}

int LineIsAtLabel(Task* task, const LineRecord* line, std::string_view label) {
    if (!line || label.empty()) return 0;
    if (IsLabel(label, ".ZF", ".ZFIRST")) return line == task->first;
    if (IsLabel(label, ".ZL", ".ZLAST")) return line == task->last;
    if (IsLabel(label, ".ZC", ".ZCSR")) return line == CursorOrTop(task);
    return line->hasExtra && LineLabelMatches(line, label) ? 1 : 0;
}

int CursorLineIsLabel(Task* task, std::string_view label) {
    LineRecord* cursor = TaskGetCursorLine(task);
    return cursor && cursor == LabelResolve(task, label) ? 1 : 0;
}

// Both ends belong to the range. A first label that names no line gives 0, while a second label
// that is empty or names no line leaves the range open to the last line.
int CursorInLabelRange(Task* task, std::string_view label1, std::string_view label2) {
    LineRecord* cursor = TaskGetCursorLine(task);
    LineRecord* from = FindLabelLine(task, label1);
    if (!cursor || !from) return 0;
    LineRecord* to = label2.empty() ? nullptr : FindLabelLine(task, label2);
    if (!to) to = task->last;
    return LineIsAtOrBefore(from, cursor) && LineIsAtOrBefore(cursor, to) ? 1 : 0;
}

// The padding option is read here, once per matcher, and only the exact text TRUE turns it on. A
// walk therefore uses one setting for all its lines.
void FindMatcherForTask(Task* task, const FindParms& parms, FindMatcher* m) {
    FindMatcherInit(m, parms, TaskIsEbcdic(task), TaskGetCharsetDisplay(task),
                    VarGet(task->session, "ZEDIT.PADBLANKSINFIND") == "TRUE");
}

// Walks from line in the direction of p and returns 1 at the first hit, which is also stored as
// the task's last hit. That stored hit is erased on entry, so a caller that wants to compare its
// start with the previous hit must do so before calling. On 0 the outputs and the stored hit are
// null and 0.
int FindNextMatch(Task* task, FindParms* p, const FindMatcher& m, LineRecord* line, int col,
                  LineRecord** outLine, int* outCol) {
    task->findLine = nullptr;
    task->findCol = 0;
    *outLine = nullptr;
    *outCol = 0;
    const bool back = p->direction == FIND_PREV;
    const LabelStop stop = StopOf(task, *p, back);
    const bool eol = p->matchKind == FIND_MATCH_EOL && !m.padding;
    bool entered = false;  // col was given for the first line; later lines start afresh
    // entered becomes true after the first line even if that line was skipped, so col never
    // carries over to another line.
    for (; line; line = back ? line->prev : line->next, entered = true) {
        if (line->kind == LineKind::DATA && InScope(p->scope, line)) {
            const char* t = reinterpret_cast<const char*>(line->text);
            const int n = line->length;
            int cs = p->colStart, ce = p->colEnd;
            // For an end-of-line match the columns depend on each line. They are written back to
            // p, so after the walk p holds the window of the last line examined, not the columns
            // it came with.
            if (eol) {
                FindLineWindow(m, *p, t, n, &cs, &ce);
                p->colStart = cs;
                p->colEnd = ce;
            }
            int from = col;
            if (entered) from = back ? BackwardFrom(m, n, ce) : 1;
            const int hit =
                back ? FindLinePrev(m, t, n, from, cs, ce) : FindLineNext(m, t, n, from, cs, ce);
            if (hit) {
                *outLine = task->findLine = line;
                *outCol = task->findCol = hit;
                return 1;
            }
        }
        // Tested after the search, so the label's own line is still searched, and also on skipped
        // lines, so a label on an excluded or non-data line ends the range too.
        if (stop.At(line)) break;
    }
    return 0;
}

// Goes forward only and calls fn once for each line with hits, passing all its columns; fn returns
// false to end the walk. The vector is reused, so fn must copy the columns it wants to keep. The
// line is still read after fn returns, so fn must not free it.
void FindEachLine(Task* task, FindParms* p, const FindMatcher& m, LineRecord* line, int col,
                  const std::function<bool(LineRecord*, const std::vector<int>&)>& fn) {
    std::vector<int> cols;
    const LabelStop stop = StopOf(task, *p, false);
    const bool eol = p->matchKind == FIND_MATCH_EOL && !m.padding;
    for (LineRecord* l = line; l; l = l->next, col = 1) {
        if (l->kind == LineKind::DATA && InScope(p->scope, l)) {
            const char* t = reinterpret_cast<const char*>(l->text);
            int cs = p->colStart, ce = p->colEnd;
            if (eol) {
                FindLineWindow(m, *p, t, l->length, &cs, &ce);
                p->colStart = cs;
                p->colEnd = ce;
            }
            // col limits only the first line; the loop step sets it to 1 for the lines after it.
            cols.clear();
            if (FindLineAll(m, t, l->length, col, cs, ce, &cols) > 0 && !fn(l, cols)) return;
        }
        if (stop.At(l)) return;
    }
}

void LineMarkFound(Task* task, LineRecord* line, int col, int len) {
    // Set before the early returns, so the line counts as found even in a background task or when
    // no column can be marked. FindHighlightsClear relies on this flag to find the lines to
    // restore.
    line->found = true;
    // A background task keeps no colours (its lines are never shown).
    Session* s = task->session;
    if (SessionGetBatch(s)) return;
    if (line->capacity <= 0 || col < 1 || len < 1 || col > line->capacity) return;
    // Clipped to the line's capacity: with capacity 80, a hit of 5 bytes at column 78 marks
    // columns 78 to 80.
    const int end = std::min(col + len - 1, line->capacity);
    // Only a line its colorization colours has colour bytes; another keeps the columns.
    if (!line->colorMem) {
        FoundMarkAdd(task, line, col, end - col + 1);
        return;
    }
    std::memset(LineColorBuf(line) + col - 1, ColorOf(s, CLR_FOUND_TEXT),
                static_cast<size_t>(end - col + 1));
}

void FindHighlightsClear(Task* task) {
    if (SessionGetBatch(task->session) || task->findHighlightKeep) return;
    for (LineRecord* l = task->first; l; l = l->next) {
        // Only lines flagged by LineMarkFound are recoloured. The frame is rebuilt and a repaint
        // requested even when there were none.
        if (!l->found || l->kind != LineKind::DATA) continue;
        l->found = false;
        // Recoloured by the colorization, or without one the colours (only the marks) go.
        LineColorize(task, l);
    }
    FrameRebuild(task);
    task->cursorMoved = true;
    task->repaintNeeded = true;
}

// Brings the hit into the window and puts the cursor on its first column. The frame is rebuilt
// first because the search may just have made the line visible, and the row lookup depends on the
// frame. A col of 0 sets the row and leaves the column alone.
void FindCursorPlace(Task* task, LineRecord* line, int col, int len) {
    FrameRebuild(task);
    int row = FrameGetLineRow(task, line);
    if (row == 0) {
        const std::string pos = VarGet(task->session, "ZEDIT.LINEPOSAFTERFIND");
        if (pos == "1") {
            TaskSetTopLine(task, line);
            row = 1;
        } else {
            // One shown line of context above (its hex rows come between).
            LineRecord* top = line;
            // Without a shown line above, top stays the hit's own line.
            for (LineRecord* l = line->prev; l; l = l->prev) {
                if (LineShownIn(task->hideExcluded, l) && !LineIsHexRow(l)) {
                    top = l;
                    break;
                }
            }
            TaskSetTopLine(task, top);
            row = FrameGetLineRow(task, line);
            if (row == 0) {  // a window of one row
                TaskSetTopLine(task, line);
                row = 1;
            }
        }
    }
    TaskSetCursorRow(task, row);
    if (col > 0) {
        // Scrolls sideways only as far as needed. With 80 columns, lcmdWidth 8 and no offset, a
        // hit of 5 bytes at column 100 ends at 104, beyond the 72 shown. The offset becomes 32 and
        // the cursor column 8 + 100 - 32 = 76.
        const int width = task->session->edit.columns - task->lcmdWidth;
        if (col < task->horzOffset + 1) task->horzOffset = col - 1;
        const int last = col + std::max(len, 1) - 1;
        if (width > 0 && last > task->horzOffset + width) task->horzOffset = last - width;
        task->cursorCol = task->lcmdWidth + col - task->horzOffset;
    }
    task->cursorMoved = true;
    task->repaintNeeded = true;
}

void FindNotFoundReport(Task* task) {
    const bool verbose = VarGet(task->session, "ZEDIT.FIND.VERBOSE") == "TRUE";
    int repeat = FIND_REPEAT_NONE;
    // A pending findCont or changeCont is used up by one failed search and turned into the
    // matching repeat flag, which also selects the form of the message. findCont is looked at
    // first, so only one of the two is converted per call.
    if (task->findCont) {
        task->findCont = false;
        task->rfindCont = true;
        repeat = FIND_REPEAT_RFIND;
    } else if (task->changeCont) {
        task->changeCont = false;
        task->rchangeCont = true;
        repeat = FIND_REPEAT_RCHANGE;
    }
    FindNotFoundShow(task->session, task->find, task->lastStr1, verbose, repeat);
}

// The reverse of the column calculation in FindCursorPlace: cursor column 76 with lcmdWidth 8 and
// offset 32 gives data column 100. 0 means the cursor is on no row or left of the data.
int FindCursorDataCol(const Task* task) {
    if (task->cursorRow < 1 || task->cursorCol <= task->lcmdWidth) return 0;
    return task->cursorCol - task->lcmdWidth + task->horzOffset;
}

// Chooses where the search starts and reduces the direction: FIRST becomes NEXT and LAST becomes
// PREV in p itself, so the code after it handles only NEXT, PREV and ALL. A second call with the
// same parms therefore continues from the cursor instead of starting over.
FindStart FindStartPosition(Task* task, FindParms* p) {
    FindStart st;
    // A label that names no line falls back silently to the first or last line of the task.
    auto labelOr = [&](const char* label, LineRecord* fallback) {
        LineRecord* l = label[0] ? FindLabelLine(task, label) : nullptr;
        return l ? l : fallback;
    };
    switch (p->direction) {
        case FIND_FIRST:
            // Forgets the last hit. Otherwise a hit at column 1 of the starting line would be
            // taken for the one already found, and FindSearch would step past it.
            task->findLine = nullptr;
            task->findCol = 0;
            task->cursorCol = 1;
            st.line = labelOr(p->label1, task->first);
            st.col = 1;
            p->direction = FIND_NEXT;
            break;
        case FIND_LAST:
            st.line = labelOr(p->label2, task->last);
            task->cursorCol = st.line->length - task->horzOffset + task->lcmdWidth;
            st.col = std::max(st.line->length, 1);
            p->direction = FIND_PREV;
            break;
        case FIND_ALL:
            task->cursorCol = 1;
            st.line = labelOr(p->label1, task->first);
            st.col = 1;
            break;
        case FIND_PREV:
            // With the cursor outside the labelled range, a backward search starts at the end of
            // the range, as LAST does. Within the range it continues from the cursor.
            if (p->label2[0] && !CursorInLabelRange(task, p->label1, p->label2)) {
                task->findLine = nullptr;
                task->findCol = 0;
                st.line = labelOr(p->label2, task->last);
                st.col = std::max(st.line->length, 1);
                break;
            }
            st.fromCursor = true;
            break;
        default:
            // The forward counterpart: outside the range the search starts at label 1, inside it
            // at the cursor.
            if (p->label1[0] && !CursorInLabelRange(task, p->label1, p->label2)) {
                task->findLine = nullptr;
                task->findCol = 0;
                st.line = labelOr(p->label1, task->first);
                st.col = 1;
                break;
            }
            st.fromCursor = true;
            break;
    }
    if (st.fromCursor) {
        st.line = CursorOrTop(task);
        const int dataCol = FindCursorDataCol(task);
        if (dataCol > 0)
            st.col = dataCol;
        else if (p->direction == FIND_PREV && task->cursorRow >= 1)
            st.col = std::max(task->cursorCol, 1);
        else
            st.col = 1;
    }
    return st;
}

// Runs the search that task->find describes; the parse must come first. The counts are zeroed
// before anything can return, so operands in error leave 0 and not the result of an earlier
// search.
void FindSearch(Task* task) {
    FindParms* p = &task->find;
    Session* s = task->session;
    TaskSetFindStringCount(task, 0);
    TaskSetFindLineCount(task, 0);
    if (p->error) return;
    if (p->matchKind == FIND_MATCH_DUPLINES) {
        // This kind reports by its own message and leaves both counts at 0.
        DupLinesShow(task, *p);
        return;
    }
    FindMatcher m;
    FindMatcherForTask(task, *p, &m);
    FindStart st = FindStartPosition(task, p);
    LineRecord* line = st.line;
    int col = st.col;

    // A start past the searched columns goes on at the line before or after.
    if (line && p->direction == FIND_PREV && col <= p->colStart) {
        // The cursor is already on the first line of the range, so there is no earlier line to go
        // to, and a null line makes the search end as not found.
        if (st.fromCursor && p->label1[0] && CursorLineIsLabel(task, p->label1))
            line = nullptr;
        else if ((line = line->prev) != nullptr)
            col = std::min(line->length, p->colEnd);
    } else if (line && p->direction == FIND_NEXT && col + p->len1 - 1 > p->colEnd) {
        // The string no longer fits from here: with colEnd 72 and 5 bytes, column 69 would end at
        // 73, while column 68 still fits.
        if ((line = line->next) != nullptr) col = 1;
    }
    // A repeated FIND goes past the hit it stands on.
    if (line && line == task->findLine && col == task->findCol) {
        // findLine and findCol still hold the previous hit because FindNextMatch has not run yet.
        // Without the step, the same occurrence would be found again and again.
        if (p->direction == FIND_NEXT)
            ++col;
        else if (p->direction == FIND_PREV)
            --col;
    }

    int matches = 0, lines = 0, shown = 0;
    LineRecord* firstLine = nullptr;
    int firstCol = 0;
    if (line && p->direction == FIND_ALL) {
        FindEachLine(task, p, m, line, col, [&](LineRecord* l, const std::vector<int>& cols) {
            matches += static_cast<int>(cols.size());
            ++lines;
            for (int c : cols) LineMarkFound(task, l, c, p->len1);
            // FindEachLine tested the scope before calling, so making the line visible here does
            // not remove it from an X search.
            if (!l->visible) {
                LineUnexclude(task, l);
                ++shown;
            }
            if (!firstLine) {
                firstLine = l;
                firstCol = cols.front();
            }
            return true;
        });
        // The first hit is where the cursor goes, so it is stored as the last hit too, and a NEXT
        // search starting there moves on to the second one.
        task->findLine = firstLine;
        task->findCol = firstCol;
    } else if (line && FindNextMatch(task, p, m, line, col, &firstLine, &firstCol)) {
        matches = lines = 1;
        LineMarkFound(task, firstLine, firstCol, p->len1);
        if (!firstLine->visible) {
            LineUnexclude(task, firstLine);
            ++shown;
        }
    }

    // A background task gets no cursor, focus or count message, but the not-found report and the
    // two counts below still apply to it.
    if (matches > 0 && !SessionGetBatch(s)) {
        // The markers must be rebuilt before FindCursorPlace, which builds the frame from the line
        // list.
        if (shown > 0) ExcludedMarkersRebuild(task);
        FindCursorPlace(task, firstLine, firstCol, p->len1);
        task->focusArea = 3;
        FrontendTaskFocus(task->session, task, 3);
        if (p->direction == FIND_ALL && !p->quiet)
            ShowMsg(s, "FIND35", "Found %d occurrences in %d lines.", matches, lines);
    }
    if (matches == 0 && !p->quiet) FindNotFoundReport(task);
    TaskSetFindStringCount(task, matches);
    TaskSetFindLineCount(task, lines);
}

// The return value tells only whether the operands parsed, not whether anything was found; the
// counts tell that. An empty text leaves task->find as it was.
int TextFindByParms(Task* task, std::string_view text) {
    if (text.empty()) {
        TaskSetFindStringCount(task, 0);
        TaskSetFindLineCount(task, 0);
        return 0;
    }
    const int rc = FindParseForTask(task, text, 1, FIND_PARSE_SEARCH, true);
    // Called after a failed parse as well: FindSearch then resets the counts and returns on
    // p->error.
    FindSearch(task);
    return rc;
}

// Compares only excluded data lines, from label 1 to label 2 inclusive, and makes the duplicates
// visible. Missing labels open the range to the first or last line.
void DupLinesShow(Task* task, const FindParms& p) {
    LineRecord* from = p.label1[0] ? FindLabelLine(task, p.label1) : nullptr;
    LineRecord* to = p.label2[0] ? FindLabelLine(task, p.label2) : nullptr;
    if (!from) from = task->first;
    if (!to) to = task->last;

    // Equal column ranges fall into one group; every group of two or more is shown. (Each line
    // joins its group once: no line is compared with every other.) A line ending inside the
    // columns compares as shown, padded with blanks.
    const int cs = std::max(p.colStart, 1);
    const int ce = p.colEnd;
    const unsigned char blank = TaskCharBlank(task);
    // The keys point into the lines' own text, so that text must not change while the groups are
    // built. The map holds indexes into groups, which stay valid when the vector grows.
    std::unordered_map<std::string_view, size_t> groupOf;
    std::vector<std::vector<LineRecord*>> groups;
    for (LineRecord* l = from; l; l = l->next) {
        if (l->kind == LineKind::DATA && !l->visible) {
            const int last = std::min(l->length, ce);
            int end = last;
            while (end >= cs && l->text[end - 1] == blank) --end;
            // Trailing blanks are cut, so AB and AB followed by blanks share a key. Lines that are
            // blank in these columns, or end before them, share the empty key and count as
            // duplicates of each other.
            const std::string_view key =
                end >= cs ? std::string_view(reinterpret_cast<const char*>(l->text) + cs - 1,
                                             static_cast<size_t>(end - cs + 1))
                          : std::string_view();
            // groups.size() is the index the new group will get; it is ignored when the key
            // already exists.
            auto [it, fresh] = groupOf.try_emplace(key, groups.size());
            if (fresh) groups.emplace_back();
            groups[it->second].push_back(l);
        }
        if (l == to) break;
    }
    int count = 0;
    for (const auto& g : groups) {
        if (g.size() < 2) continue;
        for (LineRecord* l : g) LineUnexclude(task, l);
        // Counts lines, not groups: three equal lines and one equal pair give 5.
        count += static_cast<int>(g.size());
    }
    if (count > 0) {
        ExcludedMarkersRebuild(task);
        ScrollTop(task);
    }
    // Shown for a count of 0 too. The condition changes only the message id.
    ShowMsg(task->session, EditIsTolmar(task->session) ? "FIND197" : "FIND200",
            "%d duplicate lines found", count);
}

// Puts the line at the top with the cursor on row 0, unlike FindCursorPlace, which puts it on the
// hit. An excluded line is made visible and the markers rebuilt first, so that the top line is one
// that can be shown.
void FindLineToTop(Task* task, LineRecord* line) {
    if (!line->visible) {
        LineUnexclude(task, line);
        ExcludedMarkersRebuild(task);
    }
    TaskSetTopLine(task, line);
    TaskSetCursorRow(task, 0);
    task->focusArea = 2;
    FrontendTaskFocus(task->session, task, 2);
    task->cursorMoved = true;
    task->repaintNeeded = true;
}

// Replaces the whole text of the line with bytes already in the file's character set. Space is
// made before anything is copied, so on -1 this function has written neither text nor length.
// bytes must not point into the line itself, since memcpy does not allow overlap. Capacity is
// never reduced, and recolouring is left to the caller.
int FindLineTextPut(Task* task, LineRecord* line, std::string_view bytes) {
    const int n = static_cast<int>(bytes.size());
    if (n > line->capacity && LineIncreaseLength(task, line, n) < 0) return -1;
    if (n > 0) std::memcpy(line->text, bytes.data(), bytes.size());
    line->length = n;
    return 0;
}
