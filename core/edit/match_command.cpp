/*
 * Finds the partner of the bracket, comment delimiter or BEGIN/END word at the cursor and marks
 * the whole span between them as found, showing hidden lines on the way. PairAt picks the pair and
 * the direction, a scan over the DATA lines counts nesting until the partner turns up at depth 0,
 * and a last pass marks the lines and rebuilds the frame. Called with the cursor on the command
 * line, it just returns the cursor to the saved data position and matches nothing.
 */
#include "core/edit/match_command.h"

#include <string>
#include <string_view>

#include "core/edit/cursor.h"
#include "core/edit/exclude.h"
#include "core/edit/find_walk.h"
#include "core/edit/line.h"
#include "core/edit/linelist.h"
#include "core/edit/reset_command.h"
#include "core/edit/rows.h"
#include "core/edit/task.h"
#include "core/session/frontend.h"
#include "core/session/msg.h"
#include "core/session/session.h"

namespace {

// What the character under the cursor opens or closes.
struct MatchPair {
    std::string_view open;
    std::string_view close;
    bool forward = true;  // the cursor is on the opening token
    bool words = false;   // BEGIN/END: whole words only
};

// Only a space or the edge of the line bounds a word, so "end;" does not count. at must not lie
// beyond the text, or compare throws.
bool WordAt(std::string_view text, size_t at, std::string_view word) {
    if (text.compare(at, word.size(), word) != 0) return false;
    const bool startOk = at == 0 || text[at - 1] == ' ';
    const size_t end = at + word.size();
    return startOk && (end == text.size() || text[end] == ' ');
}

// The pair chosen by the text at index at; false for anything else.
bool PairAt(std::string_view text, size_t at, MatchPair* pair) {
    static constexpr std::string_view kBrackets[][2] = {
        {"(", ")"}, {"[", "]"}, {"{", "}"}, {"<", ">"}};
    for (const auto& b : kBrackets) {
        if (text[at] == b[0][0]) return *pair = {b[0], b[1], true, false}, true;
        if (text[at] == b[1][0]) return *pair = {b[0], b[1], false, false}, true;
    }
    // The cursor has to be on the token's first character: on the e of begin, the rest reads
    // "egin" and nothing matches.
    std::string_view rest = text.substr(at);
    if (rest.starts_with("/*")) return *pair = {"/*", "*/", true, false}, true;
    if (rest.starts_with("*/")) return *pair = {"/*", "*/", false, false}, true;
    for (auto [begin, end] :
         {std::pair<std::string_view, std::string_view>{"begin", "end"}, {"BEGIN", "END"}}) {
        if (rest.starts_with(begin)) return *pair = {begin, end, true, true}, true;
        if (rest.starts_with(end)) return *pair = {begin, end, false, true}, true;
    }
    return false;
}

// Either case of BEGIN/END counts, but only as a whole word in one case.
bool TokenAt(std::string_view text, size_t at, std::string_view token, bool words) {
    if (!words) return text.compare(at, token.size(), token) == 0;
    std::string other(token);
    const bool lower = token[0] >= 'a';
    // Flips the case by ASCII distance, which works because these tokens hold letters only. BEGIN
    // can thus pair with end, while Begin matches neither form.
    for (char& c : other) c = static_cast<char>(lower ? c - 'a' + 'A' : c - 'A' + 'a');
    return WordAt(text, at, token) || WordAt(text, at, other);
}

void NotMatchable(Session* s) {
    ShowMsg(s, EditIsTolmar(s) ? "TASK40" : "TASK35",
            "MATCH: cursor not on text line or data at current cursor position is non-matchable.");
}

// Back from the command line to the data position it left. 0, or -1 after TASK35.
int ReturnToData(Task* task) {
    LineRecord* line =
        task->savedCursorLine > 0 ? TaskGetDataLine(task, task->savedCursorLine) : nullptr;
    if (!line || !line->visible) {
        NotMatchable(task->session);
        return -1;
    }
    // The line is brought into the frame first, since its row is asked for next.
    if (!FrameHasLine(task, line)) TaskSetTopLine(task, line);
    TaskSetCursorRow(task, FrameGetLineRow(task, line));
    // From data column to screen column: saved column 30 with an offset of 20 and a command area 7
    // wide gives 17.
    task->cursorCol = task->savedCursorCol - task->horzOffset + task->lcmdWidth;
    TaskSetFocusArea(task, 3);
    FrontendTaskFocus(task->session, task, 3);
    task->cursorMoved = true;
    return 0;
}

}  // namespace

int TaskMatch(Task* task) {
    Session* s = task->session;
    const bool tolmar = EditIsTolmar(s);
    if (TaskIsEbcdic(task)) {
        ShowMsg(s, tolmar ? "TASK30" : "TASK25", "MATCH command is not supported in EBCDIC files");
        return -1;
    }
    if (task->cursorRow == 0) return ReturnToData(task);
    LineRecord* line = TaskGetCursorLine(task);
    const int col = TaskGetCursorDataCol(task);
    if (!line || line->kind != LineKind::DATA || task->cursorCol <= task->lcmdWidth || col < 1 ||
        col > line->length) {
        NotMatchable(s);
        return -1;
    }
    // Comes before the pair is known, so it takes effect even when the character then proves
    // non-matchable.
    TaskReset(task, "FIND");
    MatchPair pair;
    if (!PairAt(LineView(line), static_cast<size_t>(col - 1), &pair)) {
        NotMatchable(s);
        return -1;
    }
    // The partner may lie in a part of the file that is not loaded yet.
    s->edit.files.loadRest(task);
    // The scan: from the token under the cursor in its direction, over DATA lines only (hidden
    // ones too), one position at a time; the partner is the closing (or opening) token met at
    // depth 0.
    const std::string_view mine = pair.forward ? pair.open : pair.close;
    const std::string_view partner = pair.forward ? pair.close : pair.open;
    LineRecord* at = line;
    // Starts just outside the token under the cursor. For a bracket in column 5 (index 4), the
    // scan begins at index 5 going forward and at index 3 going back.
    long pos = pair.forward ? col - 1 + static_cast<long>(mine.size()) : col - 2;
    int depth = 0;
    LineRecord* found = nullptr;
    long foundPos = 0;
    // In "(a(b)c)" from the first bracket, the one at index 2 raises depth to 1, index 4 lowers it
    // to 0 and index 6 is the partner.
    while (at && !found) {
        std::string_view text = LineView(at);
        if (pair.forward) {
            for (; pos < static_cast<long>(text.size()); ++pos) {
                const size_t p = static_cast<size_t>(pos);
                if (TokenAt(text, p, partner, pair.words)) {
                    if (depth == 0) {
                        found = at, foundPos = pos;
                        break;
                    }
                    --depth, pos += static_cast<long>(partner.size()) - 1;
                } else if (TokenAt(text, p, mine, pair.words)) {
                    ++depth, pos += static_cast<long>(mine.size()) - 1;
                }
            }
            if (found) break;
            at = LineNextData(at);
            pos = 0;
        } else {
            for (; pos >= 0; --pos) {
                const size_t p = static_cast<size_t>(pos);
                if (TokenAt(text, p, partner, pair.words)) {
                    if (depth == 0) {
                        found = at, foundPos = pos;
                        break;
                    }
                    --depth;
                } else if (TokenAt(text, p, mine, pair.words)) {
                    ++depth;
                }
            }
            if (found) break;
            at = LinePrevData(at);
            // An empty line gives -1 here, so the inner loop passes over it.
            pos = at ? at->length - 1 : -1;
        }
    }
    if (!found) {
        // Copied because %s needs a terminated string, which a view does not promise.
        const std::string text(partner);
        ShowMsg(s, tolmar ? "TASK35" : "TASK30", "Matching '%s' not found", text.c_str());
        return -1;
    }
    // The span from the opening token's first column to the closing token's last.
    LineRecord* first = pair.forward ? line : found;
    LineRecord* last = pair.forward ? found : line;
    // Positions are 0-based and columns 1-based: a two-character partner at index 6 ends in column
    // 8.
    const int firstCol = pair.forward ? col : static_cast<int>(foundPos) + 1;
    const int lastCol = pair.forward
                            ? static_cast<int>(foundPos + static_cast<long>(partner.size()))
                            : col - 1 + static_cast<int>(mine.size());
    bool shown = false;
    for (LineRecord* l = first; l; l = LineNextData(l)) {
        if (!l->visible) {
            LineUnexclude(task, l);
            shown = true;
        }
        // Lines between the two ends are marked from column 1 to their end. An empty one gives to
        // = 0, so it gets the found flag without a marked range.
        const int from = l == first ? firstCol : 1;
        const int to = l == last ? lastCol : l->length;
        if (to >= from)
            LineMarkFound(task, l, from, to - from + 1);
        else
            l->found = true;
        if (l == last) break;
    }
    // Done once after the loop, and before the frame is rebuilt from the changed list.
    if (shown) ExcludedMarkersRebuild(task);
    FrameRebuild(task);
    task->repaintNeeded = true;
    return 0;
}

// Operands are ignored; the cursor position alone decides what is matched.
int MatchCommand(Session*, Task* task, std::string_view) {
    return TaskMatch(task);
}

int CursorCommand(Session*, Task* task, std::string_view) {
    CursorToCommandLine(task);
    return 0;
}
