// The search commands around the search engine.
#include "core/edit/find_cmd.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/edit/change_all.h"
#include "core/edit/exclude.h"
#include "core/edit/find_match.h"
#include "core/edit/find_parms.h"
#include "core/edit/find_walk.h"
#include "core/edit/line.h"
#include "core/edit/linelist.h"
#include "core/edit/reset_command.h"
#include "core/edit/rows.h"
#include "core/edit/scroll.h"
#include "core/edit/stand_ins.h"
#include "core/edit/task.h"
#include "core/session/command.h"
#include "core/session/frontend.h"
#include "core/session/history.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"

namespace {

// Strips blanks only, not tabs. The result points into the caller's bytes, so it must not outlive
// them.
std::string_view Trim(std::string_view t) {
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    return t;
}

// The view a repeat notes before it searches and puts back when it finds nothing.
struct NotedView {
    LineRecord* top;
    // Hiding or showing a line raises the task's stamp, so an equal stamp tells that the noted top
    // line pointer may still be used.
    uint64_t stamp;
    int offset, col, row;

    explicit NotedView(const Task* t)
        : top(t->topLine),
          stamp(t->stamp),
          offset(t->horzOffset),
          col(t->cursorCol),
          row(t->cursorRow) {}

    // When the stamp has changed, the top line stays as it is, but the offset, cursor and focus
    // still go back.
    void Restore(Task* task) const {
        task->focusArea = row != 0 ? 3 : 2;
        FrontendTaskFocus(task->session, task, task->focusArea);
        // Lines shown or hidden since (DUPLINES) may have taken the noted line with them.
        if (task->stamp == stamp && top) TaskSetTopLine(task, top);
        task->horzOffset = offset;
        task->cursorCol = col;
        TaskSetCursorRow(task, row);
        task->cursorMoved = true;
        task->repaintNeeded = true;
    }
};

// A repeat after a miss starts again at the top (going forward) or at the bottom.
void RepeatWrap(Task* task) {
    // Must run before the operands are parsed: it reads the direction left in task->find by the
    // previous search. Any direction but FIND_NEXT starts from the last line.
    if (!task->rfindCont && !task->rchangeCont) return;
    FindRepeatWrapClear(task);
    if (task->find.direction == FIND_NEXT)
        ScrollTop(task);
    else
        TaskSetTopLine(task, task->last);
    TaskSetCursorRow(task, 1);
    task->cursorMoved = true;
}

// The typed RFIND operands: a whole FIND (1) or CHANGE (2) command, or 0.
int RepeatForm(std::string_view ops, std::string_view* rest) {
    // Seven bytes are enough for the longest word, "CHANGE " with its blank. The blank is part of
    // each word, so "F abc" gives form 1 with the rest "abc", while "FINDX abc", or FIND alone
    // after trimming, gives 0.
    std::string head(ops.substr(0, 7));
    for (char& c : head) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    static constexpr struct {
        const char* word;
        int form;
    } kForms[] = {{"C ", 2}, {"CH ", 2}, {"CHG ", 2}, {"CHANGE ", 2}, {"F ", 1}, {"FIND ", 1}};
    for (const auto& f : kForms) {
        if (head.compare(0, std::strlen(f.word), f.word) != 0) continue;
        *rest = Trim(ops.substr(std::strlen(f.word)));
        return f.form;
    }
    return 0;
}

bool IsDigitByte(char c) {
    return c >= '0' && c <= '9';
}
bool IsLetterByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A run of at least three letters that begins a month name (JAN, SEPT, MAY; not MARCHING).
bool IsMonthStart(std::string_view run) {
    static constexpr const char* kMonths[] = {"JANUARY",   "FEBRUARY", "MARCH",    "APRIL",
                                              "MAY",       "JUNE",     "JULY",     "AUGUST",
                                              "SEPTEMBER", "OCTOBER",  "NOVEMBER", "DECEMBER"};
    if (run.size() < 3) return false;
    for (const char* month : kMonths) {
        const std::string_view m(month);
        // A run longer than the name cannot begin it; skipping it also keeps m[i] inside the name
        // below.
        if (m.size() < run.size()) continue;
        bool same = true;
        for (size_t i = 0; i < run.size() && same; ++i)
            same = static_cast<char>(std::toupper(static_cast<unsigned char>(run[i]))) == m[i];
        if (same) return true;
    }
    return false;
}

// Remembers the search of a FIND the editor made itself as typed operands would be.
void RememberFind(Task* task, int col) {
    // Builds operands that RFIND can parse again: for a date in column 12 they are the word next,
    // the quoted string and 12. The string is also shared through ZFIND.LAST.STR1 when
    // ZEDIT.FIND.GLOBAL is exactly TRUE.
    task->lastStr1 = FindQuotedForm(task->find, 1, TaskIsEbcdic(task), TaskGetCharsetDisplay(task));
    if (VarGet(task->session, "ZEDIT.FIND.GLOBAL") == "TRUE")
        VarSet(task->session, "ZFIND.LAST.STR1", task->lastStr1);
    TaskSetLastFindParms(task, "next " + task->lastStr1 + " " + std::to_string(col));
}

// FIND and CHANGE: the dialog without operands, else the old highlights go and the operands run.
int SearchEntry(Session* s, Task* task, std::string_view ops, bool change) {
    // A local object, so the search kind stays set until this function returns, through the dialog
    // or the search.
    SearchCommandScope kind(s, change ? SEARCH_CHANGE : SEARCH_FIND);
    task->session->edit.files.loadRest(task);
    FindRepeatFlagsClear(task);
    ops = Trim(ops);
    // Leaves before the highlights are cleared, so opening the dialog does not itself remove them
    // here.
    if (ops.empty()) return FindDialogShow(s, task, change);
    VarSet(s, "ZFIND.SAVE", "TRUE");
    FindHighlightsClear(task);
    return change ? TextChangeByParms(task, ops) : TextFindByParms(task, ops);
}

}  // namespace

int FindCommand(Session* s, Task* task, std::string_view ops) {
    return SearchEntry(s, task, ops, false);
}

int ChangeCommand(Session* s, Task* task, std::string_view ops) {
    return SearchEntry(s, task, ops, true);
}

// Hides the lines that match, in three steps: the operands are parsed into task->find, LineExclude
// clears the flags of each hit, and one rebuild at the end puts the markers in place. Without
// operands it only zeroes the counts and returns 0.
int ExcludeCommand(Session* s, Task* task, std::string_view ops) {
    SearchCommandScope kind(s, SEARCH_EXCLUDE);
    task->session->edit.files.loadRest(task);
    FindRepeatFlagsClear(task);
    TaskSetFindStringCount(task, 0);
    TaskSetFindLineCount(task, 0);
    ops = Trim(ops);
    if (ops.empty()) return 0;
    // Hiding lines is a change of view, not of the text, so the modified flag is put back at the
    // end.
    const bool wasModified = task->modified;
    VarSet(s, "ZFIND.SAVE", "TRUE");
    if (FindParseForTask(task, ops, 0, FIND_PARSE_SEARCH, false) != 0) return -1;
    FindParms* p = &task->find;

    int matches = 0, lines = 0;
    LineRecord* firstHidden = nullptr;
    // An empty string is accepted only with ALL, and then every data line in the label range is
    // hidden without a search.
    if (p->len1 == 0) {
        if (p->direction != FIND_ALL) {
            p->error = 1;
            ShowMsg(s, "FIND5", "String1 required (or put string in quotes)");
            return -1;
        }
        LineRecord* from = p->label1[0] ? FindLabelLine(task, p->label1) : nullptr;
        LineRecord* to = p->label2[0] ? FindLabelLine(task, p->label2) : nullptr;
        if (!from) {
            ScrollTop(task);
            from = task->first;
        }
        // Without a first line the walk starts at the top, and without a last line it runs to the
        // end. Lines already hidden are counted too.
        for (LineRecord* l = from; l; l = l->next) {
            if (l->kind == LineKind::DATA) {
                LineExclude(task, l);
                ++matches;
                ++lines;
            }
            // Tested after the line was handled, so the line of the second label is hidden as
            // well.
            if (l == to) break;
        }
    } else {
        // Lines already hidden are not searched: hiding them again would change nothing.
        if (p->scope == FIND_SCOPE_ANY) p->scope = FIND_SCOPE_NX;
        FindMatcher m;
        FindMatcherForTask(task, *p, &m);
        FindStart st = FindStartPosition(task, p);
        LineRecord* line = st.line;
        int col = st.col;
        if (p->direction != FIND_ALL) {
            // From the nearest shown data line in the search's direction.
            const bool back = p->direction == FIND_PREV;
            LineRecord* l = line;
            while (l && !(l->kind == LineKind::DATA && l->visible)) l = back ? l->prev : l->next;
            // The start column belongs to the old line. After a step to another line the search
            // takes in all of it: from column 1 going forward, from its last column going back.
            if (l != line) col = back ? (l ? l->length : 0) : 1;
            line = l;
        }
        // One call per line: matches at columns 3 and 10 of the same line add 2 to matches and 1
        // to lines.
        auto hide = [&](LineRecord* hit, int count) {
            matches += count;
            ++lines;
            LineExclude(task, hit);
            if (!firstHidden) firstHidden = hit;
        };
        if (p->direction == FIND_ALL) {
            FindEachLine(task, p, m, line, col, [&](LineRecord* hit, const std::vector<int>& cols) {
                hide(hit, static_cast<int>(cols.size()));
                return true;
            });
        } else if (LineRecord* hit = nullptr;
                   line && FindNextMatch(task, p, m, line, col, &hit, &col)) {
            // Without ALL a single match is enough: its line is hidden and counts as one match.
            hide(hit, 1);
        }
    }

    // LineExclude only changes flags; until this rebuild the markers do not yet show the newly
    // hidden lines.
    if (lines > 0) {
        ExcludedMarkersRebuild(task);
        if (!p->quiet && p->len1 > 0) {
            // The line before the first hit is a marker only when that hit begins its hidden run.
            // If it joined a run that was hidden already, the view stays where the rebuild left
            // it.
            LineRecord* marker = firstHidden ? firstHidden->prev : nullptr;
            if (marker && marker->kind == LineKind::EXCLUDED) {
                task->cursorCol = 1;
                task->horzOffset = 0;
                TaskSetTopLine(task, marker);
                TaskSetCursorRow(task, 1);
                task->cursorMoved = true;
            }
            ShowMsg(s, "FIND10", "Excluded %d lines", lines);
        }
    } else if (matches == 0 && !p->quiet && p->len1 > 0) {
        FindNotFoundReport(task);
    }
    task->modified = wasModified;
    TaskSetFindStringCount(task, matches);
    TaskSetFindLineCount(task, lines);
    return 0;
}

// Repeats the last FIND, or the last CHANGE as a search when there was no FIND, or runs a whole
// FIND or CHANGE typed as operands. The view is noted before RepeatWrap can move it, so a miss
// returns the user to where the command was given.
int RFindCommand(Session* s, Task* task, std::string_view ops) {
    SearchCommandScope kind(s, SEARCH_RFIND);
    const NotedView view(task);
    task->session->edit.files.loadRest(task);
    task->findCont = true;
    RepeatWrap(task);
    ops = Trim(ops);
    int rc = 0;
    if (ops.empty()) {
        if (!task->lastFindParms.empty()) {
            FindParseForTask(task, FindRepeatParmsRewrite(task->lastFindParms), 1,
                             FIND_PARSE_SEARCH, true);
            FindSearch(task);
        } else if (!task->lastChangeParms.empty()) {
            FindParseForTask(task, FindRepeatParmsRewrite(task->lastChangeParms), 2,
                             FIND_PARSE_CHANGE, true);
            // FindSearch and not TextChangeByParms: repeating a CHANGE through RFIND looks for its
            // first string and leaves the text alone.
            FindSearch(task);
        } else {
            ShowMsg(s, "FIND30", "No previous FIND.");
            TaskSetFindStringCount(task, 0);
            TaskSetFindLineCount(task, 0);
            rc = -1;
        }
    } else {
        std::string_view rest;
        const int form = RepeatForm(ops, &rest);
        if (form == 0) {
            ShowMsg(s, "FIND25", "RFIND, invalid parameters.");
            // This path skips the common end below, so it has to clear the repeat flag itself.
            task->findCont = false;
            return -1;
        }
        RetrieveAdd(s, ops);
        VarSet(s, "ZFIND.SAVE", "TRUE");
        const std::string text = FindRepeatParmsRewrite(rest);
        if (form == 2)
            FindParseForTask(task, text, 2, FIND_PARSE_CHANGE, true);
        else
            FindParseForTask(task, text, 1, FIND_PARSE_SEARCH, true);
        FindSearch(task);
    }
    // A count of 0 also covers the case without a previous FIND, which set it above.
    if (TaskGetFindStringCount(task) == 0) view.Restore(task);
    task->findCont = false;
    // The return values of the parse calls are not used; a failure is read from find.error here.
    return task->find.error ? -1 : rc;
}

// Unlike RFIND it ignores its operands and runs the remembered CHANGE operands through the same
// routine as a typed CHANGE. When nothing was found, the noted view comes back.
int RChangeCommand(Session* s, Task* task, std::string_view) {
    SearchCommandScope kind(s, SEARCH_RCHANGE);
    const NotedView view(task);
    task->session->edit.files.loadRest(task);
    task->changeCont = true;
    RepeatWrap(task);
    int rc;
    if (task->lastChangeParms.empty()) {
        ShowMsg(s, "FIND20", "No previous CHANGE.");
        TaskSetFindStringCount(task, 0);
        TaskSetFindLineCount(task, 0);
        rc = -1;
    } else {
        rc = TextChangeByParms(task, FindRepeatParmsRewrite(task->lastChangeParms));
    }
    if (TaskGetFindStringCount(task) == 0) view.Restore(task);
    task->changeCont = false;
    return rc;
}

int FlipCommand(Session*, Task* task, std::string_view) {
    task->session->edit.files.loadRest(task);
    // The data line the top row stands for: the top line itself, or the first line of the
    // marker's block (a marker's hex rows come before it). The rebuild below deletes the old
    // markers, so only a data line may be held across it.
    LineRecord* anchor = nullptr;
    if (LineRecord* top = task->topLine) {
        if (top->kind == LineKind::DATA) {
            anchor = top;
        } else if (top->kind == LineKind::EXCLUDED) {
            for (LineRecord* l = top->next; l && l->kind != LineKind::EXCLUDED; l = l->next)
                if (l->kind == LineKind::DATA) {
                    // Only the first data line after the marker is looked at. If it is shown, the
                    // marker has no block to stand for and there is no anchor.
                    if (!l->visible) anchor = l;
                    break;
                }
        }
    }
    // Only flags change in this pass and no line leaves the list, so l->next stays valid. The hex
    // rows follow their data line through the two calls.
    for (LineRecord* l = task->first; l; l = l->next) {
        if (l->kind != LineKind::DATA) continue;
        if (l->visible)
            LineExclude(task, l);
        else
            LineUnexclude(task, l);
    }
    ExcludedMarkersRebuild(task);
    // A hidden line shows as the marker of its block, found in the list as it is now.
    LineRecord* newTop = task->topLine;
    if (anchor) {
        newTop = anchor;
        if (!anchor->visible)
            for (LineRecord* l = anchor->prev; l; l = l->prev)
                if (l->kind == LineKind::EXCLUDED) {
                    newTop = l;
                    break;
                }
    }
    task->cursorCol = 1;
    TaskSetCursorRow(task, 1);
    if (newTop) TaskSetTopLine(task, newTop);
    task->cursorMoved = true;
    task->repaintNeeded = true;
    return 0;
}

// Finds the first date at or after the 1-based column from; a col of 0 in the result means none. A
// date is three parts, each a number or the start of a month name, with a separator after the
// first two. "12/25/2023" gives parts 12, 25 and 2023 with "/" twice, and col 1.
FuzzyDate FuzzyDateScan(std::string_view t, int from) {
    const size_t n = t.size();
    size_t pos = from > 1 ? static_cast<size_t>(from - 1) : 0;
    while (pos < n) {
        while (pos < n && !IsDigitByte(t[pos]) && !IsLetterByte(t[pos])) ++pos;
        if (pos >= n) break;
        const size_t start = pos;
        size_t p = pos;
        std::string_view part[3];
        bool digits[3] = {};
        long value[3] = {};
        char sep[2] = {};
        bool commaBlank = false, ok = true, restart = false;
        int zeros = 0, bigs = 0;
        for (int k = 0; k < 3 && ok; ++k) {
            size_t q = p;
            if (p < n && IsDigitByte(t[p])) {
                while (q < n && IsDigitByte(t[q])) ++q;
                digits[k] = true;
            } else if (p < n && IsLetterByte(t[p])) {
                while (q < n && IsLetterByte(t[q])) ++q;
            } else {
                ok = false;
                break;
            }
            // A run over 12 bytes is not dropped whole: the scan tries again one byte after the
            // start of this attempt.
            if (q - p > 12) {
                restart = true;
                break;
            }
            part[k] = t.substr(p, q - p);
            p = q;
            if (digits[k]) {
                // A number may have at most four digits and a value of at most 2030, so 2031 ends
                // the attempt.
                if (part[k].size() > 4) {
                    ok = false;
                    break;
                }
                for (char c : part[k]) value[k] = value[k] * 10 + (c - '0');
                if (value[k] > 2030) {
                    ok = false;
                    break;
                }
                // At most one part may be 0 and at most one over 31, which leaves room for a
                // single year: 45/99/10 fails on its two large parts.
                if (value[k] == 0) ++zeros;
                if (value[k] > 31) ++bigs;
            } else if (!IsMonthStart(part[k])) {
                ok = false;
                break;
            }
            if (k == 2) break;
            // A digit part is followed by a separator; a month name by whatever byte comes next.
            if (p >= n || (digits[k] && std::strchr(" ,-./", t[p]) == nullptr)) {
                ok = false;
                break;
            }
            sep[k] = t[p++];
            // For a month name, a day and a comma, as in "Dec 25, 2023", the blank after the comma
            // is stepped over too. It is noted so that the text put together below has it again.
            if (k == 1 && digits[1] && !digits[0] && sep[1] == ',' && p < n && t[p] == ' ') {
                commaBlank = true;
                ++p;
            }
        }
        if (restart) {
            pos = start + 1;
            continue;
        }
        ok = ok && zeros < 2 && bigs < 2;
        if (ok && digits[0] && digits[1] && digits[2]) {
            ok = sep[0] == sep[1] && sep[0] != ' ' && value[1] != 0 &&
                 (part[0].size() >= 2 || part[2].size() >= 2) && !(p < n && t[p] == sep[1]);
        }
        if (ok) {
            FuzzyDate d;
            d.col = static_cast<int>(start) + 1;
            // The pieces give back exactly the bytes from start to p, so the caller can take the
            // date's end column from the length of the text.
            d.text.append(part[0]).append(1, sep[0]).append(part[1]).append(1, sep[1]);
            if (commaBlank) d.text += ' ';
            d.text.append(part[2]);
            return d;
        }
        // Goes on behind what the failed attempt has read, and at least one byte further, so the
        // loop must end.
        pos = std::max(p, start + 1);
    }
    return {};
}

// Looks for a date from the cursor, or from the top line when there is no cursor line, down to the
// end of the list. Hidden data lines are scanned as well.
int FuzzyDateCommand(Session* s, Task* task, std::string_view) {
    task->session->edit.files.loadRest(task);
    LineRecord* top = TaskGetTopLine(task);
    LineRecord* line = TaskGetCursorLine(task);
    int col = 1;
    if (line)
        col = std::max(FindCursorDataCol(task), 1);
    else
        line = top;
    for (; line; line = line->next, col = 1) {
        // The shortest date has six bytes, such as 1/1/05. On a line of length 20 with the cursor
        // at column 16 only five are left, so the line is passed over.
        if (line->kind != LineKind::DATA || line->length - (col - 1) < 6) continue;
        const FuzzyDate d = FuzzyDateScan(LineView(line), col);
        if (d.col == 0) continue;
        // The date's line goes to the top and a FIND of the date in its columns puts the cursor
        // on it. The parameter block is built here: the file's text never becomes a command.
        FindLineToTop(task, line);
        {
            SearchCommandScope kind(s, SEARCH_FIND);
            FindRepeatFlagsClear(task);
            FindHighlightsClear(task);
            const int len = static_cast<int>(d.text.size());
            // The column range is exactly the date's own: ten bytes found at column 5 give columns
            // 5 to 14, so an equal date elsewhere in the line does not match.
            FindParmsSetExact(&task->find, d.text, d.col, d.col + len - 1);
            // Stored as the last FIND, so a following RFIND looks for this same date text.
            RememberFind(task, d.col);
            FindSearch(task);
            // The next FUZZYDATE goes on after this date.
            task->cursorCol += len;
            task->cursorMoved = true;
        }
        return 0;
    }
    // A miss is not an error: the old top line is set again, the task is reset, and the command
    // returns 0 with its message.
    if (top) FindLineToTop(task, top);
    TaskReset(task, "");
    ShowMsg(s, "FIND215", "No date found.");
    return 0;
}
