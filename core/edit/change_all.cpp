// CHANGE over the lines of a task.
//
// Each line is changed in a reused buffer and written back once: one journal entry, one colour
// refresh and one write per changed line, whatever the number of changes on it.
#include "core/edit/change_all.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/edit/change_line.h"
#include "core/edit/color_task.h"
#include "core/edit/exclude.h"
#include "core/edit/find_match.h"
#include "core/edit/find_parms.h"
#include "core/edit/find_walk.h"
#include "core/edit/line.h"
#include "core/edit/task.h"
#include "core/edit/undo.h"
#include "core/session/frontend.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"

namespace {

bool InScope(int scope, const LineRecord* l) {
    return scope == FIND_SCOPE_ANY || (scope == FIND_SCOPE_X ? !l->visible : l->visible);
}

// One CHANGE in progress: its parms, the line buffers it reuses and its counts.
class ChangeRun {
   public:
    ChangeRun(Task* task, const FindMatcher& m)
        : task_(task), s_(task->session), p_(&task->find), m_(m), ctx_(ChangeLineCtxOf(task)) {}

    // Changes every occurrence from (line, col) on, until a change is refused.
    void All(LineRecord* line, int col);
    // Changes the first occurrence from (line, col) in the parms' direction.
    void One(LineRecord* line, int col);
    void Finish();

   private:
    void FastLine(LineRecord* line);
    void GeneralLine(LineRecord* line, int from);
    void ShiftLine(LineRecord* line, int from);
    void Commit(LineRecord* line);
    void CursorAt(LineRecord* line, int col) {
        if (!cursorLine_) {
            cursorLine_ = line;
            cursorCol_ = col;
        }
    }
    // The column window of the line (EOL: at its end, kept in the parms).
    void Window(const std::string_view t, int* cs, int* ce) {
        FindLineWindow(m_, *p_, t.data(), static_cast<int>(t.size()), cs, ce);
        if (p_->matchKind == FIND_MATCH_EOL && !m_.padding) {
            p_->colStart = *cs;
            p_->colEnd = *ce;
        }
    }

    Task* task_;
    Session* s_;
    FindParms* p_;
    const FindMatcher& m_;
    ChangeLineCtx ctx_;
    ChangeLineResult r_;
    std::string buf_;
    std::vector<int> cols_;
    int changes_ = 0, lines_ = 0, shown_ = 0;
    bool found_ = false;    // string 1 was found at least once
    bool stopped_ = false;  // a change was refused after its message
    LineRecord* cursorLine_ = nullptr;
    int cursorCol_ = 0;
};

// Writes the changed buffer back and does what a changed (or refused) line needs.
void ChangeRun::Commit(LineRecord* line) {
    if (r_.changes > 0) {
        UndoJournalChanged(task_, line);
        line->undoSaved = task_->undo != nullptr;
        if (FindLineTextPut(task_, line, buf_) < 0) {
            stopped_ = true;
            return;
        }
        line->changed = true;
        task_->modified = true;
        LineRecolorInPlace(task_, line);
        for (const ChangeMark& mk : r_.marks) LineMarkFound(task_, line, mk.col, mk.len);
        changes_ += r_.changes;
        ++lines_;
    }
    if (r_.errorMark) {
        line->errorFlag = true;
        line->changed = false;
    }
    if ((r_.changes > 0 || r_.errorMark) && !line->visible) {
        LineUnexclude(task_, line);
        ++shown_;
    }
    if (r_.stop) stopped_ = true;
}

void ChangeRun::FastLine(LineRecord* line) {
    const std::string_view t = LineView(line);
    r_.Reset();
    buf_.assign(t);
    ChangeLineAllChars(s_, *p_, m_, ctx_, &buf_, &r_);
    if (r_.matches == 0) return;
    found_ = true;
    if (!cursorLine_) {
        // The first byte matched; "=" matches the whole range from its first column.
        int col = std::max(p_->colStart, 1);
        if (!(p_->picture1 && p_->string1[0] == '=')) {
            const int last = std::min(static_cast<int>(t.size()), p_->colEnd);
            int c = col;
            while (c <= last &&
                   !m_.oneByte[static_cast<unsigned char>(t[static_cast<size_t>(c - 1)])])
                ++c;
            col = c + p_->len2;
        }
        CursorAt(line, col);
    }
    Commit(line);
}

void ChangeRun::GeneralLine(LineRecord* line, int from) {
    const std::string_view t = LineView(line);
    int cs = 0, ce = 0;
    Window(t, &cs, &ce);
    cols_.clear();
    if (FindLineAll(m_, t.data(), static_cast<int>(t.size()), from, cs, ce, &cols_) == 0) return;
    found_ = true;
    CursorAt(line, cols_.front() + p_->len2);
    r_.Reset();
    buf_.assign(t);
    ChangeLineApply(s_, *p_, ctx_, &buf_, cols_, &r_);
    Commit(line);
}

// With data shift each change is made at once and the search goes on in the changed text.
void ChangeRun::ShiftLine(LineRecord* line, int from) {
    r_.Reset();
    buf_.assign(LineView(line));
    std::string before;
    // Each pass either moves on or changes the text; the cap only guards against a cycle.
    long passes = 4L * (static_cast<long>(buf_.size()) + ctx_.maxRecLen) + 16;
    while (passes-- > 0) {
        int cs = 0, ce = 0;
        Window(buf_, &cs, &ce);
        const int c = FindLineNext(m_, buf_.data(), static_cast<int>(buf_.size()), from, cs, ce);
        if (c == 0) break;
        if (!found_) CursorAt(line, c + p_->len2);
        found_ = true;
        if (p_->len2 == 0) before = buf_;
        cols_.assign(1, c);
        ChangeLineApply(s_, *p_, ctx_, &buf_, cols_, &r_);
        if (r_.stop) break;
        from = c + p_->len2;
        if (p_->len2 == 0 && buf_ == before) from = c + std::max(p_->len1, 1);
    }
    Commit(line);
}

void ChangeRun::All(LineRecord* line, int col) {
    const bool fast = ChangeUsesFastPath(*p_);
    for (LineRecord* l = line; l && !stopped_; l = l->next, col = 1) {
        if (l->kind == LineKind::DATA && InScope(p_->scope, l)) {
            if (fast)
                FastLine(l);
            else if (ctx_.dataShift)
                ShiftLine(l, col);
            else
                GeneralLine(l, col);
        }
        if (p_->label2[0] && LineIsAtLabel(task_, l, p_->label2)) break;
    }
}

void ChangeRun::One(LineRecord* line, int col) {
    LineRecord* hit = nullptr;
    int hitCol = 0;
    if (!FindNextMatch(task_, p_, m_, line, col, &hit, &hitCol)) return;
    found_ = true;
    r_.Reset();
    buf_.assign(LineView(hit));
    cols_.assign(1, hitCol);
    ChangeLineApply(s_, *p_, ctx_, &buf_, cols_, &r_);
    Commit(hit);
    // A repeat goes on after the new text (before it, going backward).
    CursorAt(hit, p_->direction == FIND_PREV ? hitCol : hitCol + p_->len2);
}

void ChangeRun::Finish() {
    if (found_) {
        if (!SessionGetBatch(s_)) {
            if (shown_ > 0) ExcludedMarkersRebuild(task_);
            if (!stopped_) {
                FindCursorPlace(task_, cursorLine_, cursorCol_, p_->len2);
                task_->focusArea = 3;
                FrontendTaskFocus(task_->session, task_, 3);
            }
        }
        if (p_->direction == FIND_ALL && !p_->quiet && !stopped_) {
            ShowMsg(s_, "FIND70",
                    EditIsTolmar(s_) ? "Changed %d occurrences in %d lines."
                                     : "Changed %d occurrences in %d lines",
                    changes_, lines_);
        }
    } else if (!p_->quiet) {
        FindNotFoundReport(task_);
    }
    TaskSetFindStringCount(task_, changes_);
    TaskSetFindLineCount(task_, lines_);
    // The whole CHANGE is one step for UNDO.
    UndoInteractionEnd(task_);
}

}  // namespace

ChangeLineCtx ChangeLineCtxOf(Task* task) {
    ChangeLineCtx ctx;
    const TaskProfileFields& f = task->prof;
    ctx.rightBound = f.boundsRight;
    ctx.maxRecLen = f.maxRecLen;
    ctx.recfm = f.recfm;
    ctx.numberType = f.numberType;
    ctx.numberAuto = f.numberAuto;
    ctx.numColStart = f.numberColStart;
    ctx.numColEnd = f.numberColEnd;
    ctx.dataShift = f.maxRecLen < 256 && VarGet(task->session, "ZEDIT.DATASHIFTINCHANGE") == "TRUE";
    ctx.caps = f.capsOn;
    ctx.ebcdic = TaskIsEbcdic(task);
    ctx.charsetDisplay = f.charsetDisplay;
    return ctx;
}

int TextChangeByParms(Task* task, std::string_view text) {
    Session* s = task->session;
    if (TaskGetMode(task) == 'B') {
        ShowMsg(s, "FIND55", "In BROWSE, no modify allowed");
        return -1;
    }
    if (text.empty()) {
        ShowMsg(s, "FIND90", "CHANGE requires two parameters:  p1=find-string  p2=replace-string");
        return -1;
    }
    TaskSetFindStringCount(task, 0);
    TaskSetFindLineCount(task, 0);
    if (FindParseForTask(task, text, 2, FIND_PARSE_CHANGE, true) != 0) return -1;
    FindParms* p = &task->find;
    if (ChangeNumberFieldCheck(s, p, ChangeLineCtxOf(task)) != 0) return -1;

    FindStart st = FindStartPosition(task, p);
    if (st.fromCursor) {
        // A CHANGE right after a FIND changes the string the FIND found: no step past it.
        const int dataCol = FindCursorDataCol(task);
        st.col = dataCol > 0 ? dataCol : 1;
    }
    if (p->len2 == 0 && !p->quoted2) {
        ShowMsg(s, "FIND65",
                "String2 null, use QUOTE/QUOTE to indicate null string, CHANGE ignored.");
        return 0;
    }
    FindMatcher m;
    FindMatcherForTask(task, *p, &m);
    ChangeRun run(task, m);
    if (p->direction == FIND_ALL)
        run.All(st.line, st.col);
    else
        run.One(st.line, st.col);
    run.Finish();
    return 0;
}
