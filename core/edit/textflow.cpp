/*
 * Reflows a paragraph by building new line records word by word and then swapping them for the old
 * ones. TextFlow settles the margin, measures the first line's indentation and list mark, and
 * gathers the lines below that match it. Words are read straight from the gathered records, so
 * these must stay until the last new line is made. The old lines are then deleted, the new ones
 * linked in, the frame rebuilt and the undo interaction closed.
 */
#include "core/edit/textflow.h"

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "core/edit/color_task.h"
#include "core/edit/line.h"
#include "core/edit/linelist.h"
#include "core/edit/rows.h"
#include "core/edit/task.h"
#include "core/edit/undo.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"

namespace {

constexpr int kFlowMax = 10000;  // the widest margin

// The message of the edition: the Tolmar edition numbers them one step lower after the first.
void FlowMsg(Session* s, const char* lumira, const char* tolmar, const char* fmt, int a = 0,
             int b = 0) {
    ShowMsg(s, EditIsTolmar(s) ? tolmar : lumira, fmt, a, b);
}

// For a line of blanks alone the result equals its size, which TextFlow tests before it reads a
// character there.
int LeadingBlanks(std::string_view t, char blank) {
    size_t i = 0;
    while (i < t.size() && t[i] == blank) ++i;
    return static_cast<int>(i);
}

// The length of a list mark at the start of text followed by a blank, else 0.
size_t ListMark(std::string_view t, char blank) {
    // "12. x" gives 3, "-- x" gives 2 and "a) x" gives 2, while "12 x" gives 0. A run of letters
    // or digits may have any length but must end in '.' or ')'. A mark with nothing after it also
    // gives 0.
    size_t i = 0;
    auto isMark = [](char c) { return c == '*' || c == '-'; };
    if (!t.empty() && isMark(t[0])) {
        while (i < t.size() && isMark(t[i])) ++i;
    } else if (!t.empty() && std::isdigit(static_cast<unsigned char>(t[0]))) {
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i;
        if (i >= t.size() || (t[i] != '.' && t[i] != ')')) return 0;
        ++i;
    } else if (!t.empty() && std::isalpha(static_cast<unsigned char>(t[0]))) {
        while (i < t.size() && std::isalpha(static_cast<unsigned char>(t[i]))) ++i;
        if (i >= t.size() || (t[i] != '.' && t[i] != ')')) return 0;
        ++i;
    } else {
        return 0;
    }
    return i < t.size() && t[i] == blank ? i : 0;
}

}  // namespace

void TextFlow(Task* task, LineRecord* first, int margin) {
    Session* s = task->session;
    const bool fullStop = VarGet(s, "ZEDIT.CHECKFULLSTOP") == "TRUE";
    s->edit.files.loadRest(task);
    if (margin == 0) margin = s->edit.columns - kLineFieldWidth - 1;
    const int maxRec = TaskGetMaxRecLen(task);
    // The record length is applied first, then the fixed limit. With a record length of 32000, a
    // margin of 20000 shows only the second message and 40000 shows both; each ends at 10000.
    if (margin > maxRec) {
        FlowMsg(s, "TEXTFLOW5", "TEXTFLOW5",
                "Requested width exceeds max allowed record length for this file type, using %d.",
                maxRec);
        margin = maxRec;
    }
    if (margin > kFlowMax) {
        FlowMsg(s, "TEXTFLOW10", "TEXTFLOW7", "Requested width exceeds TF limit of %d, using %d.",
                kFlowMax, kFlowMax);
        margin = kFlowMax;
    }
    const char blank = static_cast<char>(TaskCharBlank(task));
    const std::string_view head = LineView(first);
    task->cursorCol = 1;
    if (head.empty()) {
        FlowMsg(s, "TEXTFLOW25", "TEXTFLOW20", "Can not start text flow on empty line.");
        return;
    }
    const int lead = LeadingBlanks(head, blank);
    // Refuses a line of blanks alone and one whose text starts at or beyond the margin. The line's
    // length against the margin picks the message.
    if (lead >= static_cast<int>(head.size()) || lead >= margin) {
        if (static_cast<int>(head.size()) > margin)
            FlowMsg(s, "TEXTFLOW15", "TEXTFLOW10",
                    "Line is blank up to text flow column, can not flow.");
        else
            FlowMsg(s, "TEXTFLOW20", "TEXTFLOW15", "Can not start text flow on blank line.");
        return;
    }
    // Bounds are counted from 1 and the indent from 0: a left bound of 10 gives an indent of at
    // least 9. The right bound can only narrow the margin.
    int indent = lead;
    if (indent < TaskGetBoundsLeft(task) - 1) indent = TaskGetBoundsLeft(task) - 1;
    if (TaskGetBoundsRight(task) > 0 && margin > TaskGetBoundsRight(task))
        margin = TaskGetBoundsRight(task);
    TaskSetHorzOffset(task, 0);
    size_t mark = ListMark(head.substr(static_cast<size_t>(lead)), blank);
    int hanging = 0;
    // The hanging indent is the distance from the mark to the text after it: "  1.  text" has lead
    // 2 and mark 2, its text starts at offset 6, and hanging is 4.
    if (mark > 0) {
        size_t i = static_cast<size_t>(lead) + mark;
        while (i < head.size() && head[i] == blank) ++i;
        hanging = static_cast<int>(i) - lead;
    }

    // Gather the paragraph's lines.
    std::vector<LineRecord*> gathered;
    for (LineRecord* l = first; l; l = l->next) {
        if (l->kind != LineKind::DATA || l->length == 0) break;
        std::string_view t = LineView(l);
        // Later lines must start exactly where this flow would put a continuation line. A
        // different indentation, an empty line or a line of blanks alone ends the paragraph.
        const int want = l == first ? lead : indent + hanging;
        const int have = LeadingBlanks(t, blank);
        if (have != want || have >= static_cast<int>(t.size())) break;
        const char c = t[static_cast<size_t>(have)];
        // A later line that starts with one of these characters is left out and ends the
        // paragraph; the first line may start with them.
        if (l != first && (c == '<' || c == ':' || c == '.')) break;
        // Gathered lines are deleted below, so one that still holds a line command is left out.
        // The first line is exempt.
        if (LineHasLineCmd(l) && l != first) {
            FlowMsg(s, "TEXTFLOW30", "TEXTFLOW25", "TF ended by line with pending line command.");
            break;
        }
        gathered.push_back(l);
    }

    // Build the new lines word by word straight from the old ones (a line end parts words as a
    // blank does), so the paragraph is never copied whole; the buffers grow with the text. The
    // old lines go once the new ones are made.
    std::vector<LineRecord*> made;
    std::string line(static_cast<size_t>(indent), blank);
    size_t lineIndent = static_cast<size_t>(indent);
    bool firstWord = true;
    bool afterMark = mark > 0;
    // New records are not linked yet. They wait in order in made until the old lines are out.
    auto emit = [&] {
        LineRecord* l = LineNew(task, LineKind::DATA, line);
        if (!l) return;
        l->ebcdic = TaskIsEbcdic(task);
        made.push_back(l);
    };
    for (LineRecord* g : gathered) {
        const std::string_view text = LineView(g);
        size_t i = 0;
        while (i < text.size()) {
            while (i < text.size() && text[i] == blank) ++i;
            if (i >= text.size()) break;
            size_t j = i;
            while (j < text.size() && text[j] != blank) ++j;
            std::string_view word(text.data() + i, j - i);
            i = j;
            // The first word, which is the list mark when there is one, follows the indent with no
            // separator and no margin test.
            if (firstWord) {
                line.append(word);
                firstWord = false;
                continue;
            }
            if (afterMark) {
                // The word after the list mark keeps the mark's spacing.
                afterMark = false;
                // With indent 2, hanging 4 and mark "1." the line is 4 long. One blank makes it 5,
                // the resize 6, and the word starts at offset 6 as in the old line.
                const size_t col = static_cast<size_t>(indent + hanging);
                line += blank;
                if (line.size() < col) line.resize(col, blank);
                line.append(word);
                continue;
            }
            const char last = line.back();
            const size_t sep = fullStop && (last == '.' || last == '!' || last == '?') ? 2 : 1;
            // A line may fill the margin exactly: with margin 10, 6 characters, one blank and a
            // 3-letter word fit, while a 4-letter word starts a new line. A word wider than the
            // margin is not split here.
            if (line.size() + sep + word.size() > static_cast<size_t>(margin)) {
                emit();
                lineIndent = static_cast<size_t>(indent + hanging);
                line.assign(lineIndent, blank);
                line.append(word);
                continue;
            }
            line.append(sep, blank);
            line.append(word);
        }
    }
    // Flushes the last line, provided a word follows its indentation.
    if (line.size() > lineIndent) emit();
    // Taken before the deletion, while the last gathered record is still linked to its neighbour.
    LineRecord* before = gathered.back()->next;
    for (LineRecord* l : gathered) TaskLinesDelete(task, l, 1, true, true);
    if (!before) before = task->last;
    for (LineRecord* l : made) {
        TaskLineInsert(task, before, l);
        LineColorize(task, l);
    }
    // The old records have left the list, so the cursor is sent to the first new line, after the
    // frame has been rebuilt with it.
    LineRecord* firstNew = made.empty() ? nullptr : made.front();
    FrameRebuild(task);
    task->repaintNeeded = true;
    if (firstNew) TaskCursorToLine(task, firstNew);
    // Must follow both the deletions and the insertions: UndoExecute takes back entries that share
    // one interaction number, and this call moves to the next number.
    UndoInteractionEnd(task);
}
