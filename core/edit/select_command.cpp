/*
 * Turns the operand of SELECT, or the cursor's position, into the selection record of the task and
 * marks the lines it covers. The record is half open: endLine is the line after the last selected
 * one and endCol the column after the last selected one. The five-parameter form first loads the
 * rest of the file and resets the task, then checks its parameters and writes the record last, so
 * a refused parameter writes no new selection. EOL and WORD work from the cursor on one data line
 * and end by moving the cursor behind the selected text. The remaining handlers pass their
 * commands on to the selection code and ignore their operands.
 */
#include "core/edit/select_command.h"

#include <string>
#include <vector>

#include "core/edit/cmdwords.h"
#include "core/edit/cursor.h"
#include "core/edit/labels.h"
#include "core/edit/line.h"
#include "core/edit/linecmd_blocks.h"
#include "core/edit/linelist.h"
#include "core/edit/reset_command.h"
#include "core/edit/rows.h"
#include "core/edit/selection.h"
#include "core/edit/task.h"
#include "core/session/msg.h"
#include "core/session/session.h"

namespace {

// Line and column numbers above these are refused, never wrapped.
constexpr int kLineMax = 2147483000;

void Msg(Task* t, const char* id, const char* text) {
    ShowMsgText(t->session, id, text);
}

void LoadRestAndReset(Task* t) {
    t->session->edit.files.loadRest(t);
    TaskReset(t, "");
}

// Hands back the cursor's line even when the answer is false, so it can be null or a line of
// another kind then; callers test the result before they read the line. Columns up to lcmdWidth
// belong to the line command area and don't count as data.
bool InDataOfDataLine(Task* t, LineRecord** line) {
    *line = t->cursorRow >= 1 ? TaskGetCursorLine(t) : nullptr;
    return *line && (*line)->kind == LineKind::DATA && t->cursorCol > t->lcmdWidth;
}

// A one-line STREAM selection of columns from..to, marked.
void SelectOnLine(Task* t, LineRecord* line, int from, int to) {
    TaskSelection& sel = t->sel;
    sel.startLine = line;
    sel.endLine = line->next;
    sel.mode = SEL_STREAM;
    sel.startCol = from;
    sel.endCol = to + 1;
    // The one line is also the last line of the selection, so its mark ends at endCol - 1, which
    // is the same column as to.
    SelectionMarkLines(t, to);
}

// A line parameter: a label, or a number. 0 with *n set, else 1 (unknown label) or 2 (not a
// number).
int LineParameter(Task* t, const std::string& word, int* n) {
    if (word[0] == '.') {
        LineRecord* l = LabelResolve(t, word);
        if (!l) return 1;
        if (l->kind == LineKind::TOF) {
            *n = 1;
        } else if (l->kind == LineKind::DATA) {
            *n = l->number;
        } else {
            LineRecord* d = LinePrevData(l);
            *n = d ? d->number : 1;
        }
        return 0;
    }
    return EditCmdNumber(word, kLineMax, n) ? 0 : 2;
}

}  // namespace

int SelectCommand(Task* task, std::string_view operand) {
    const std::string kw = EditCmdKeyword(operand);
    if (kw.empty()) {
        if (EditIsTolmar(task->session))
            Msg(task, "SELECT5", "SELECT requires at least one parameter.");
        else
            Msg(task, "SELECT5", "Select requires at least one parameter.");
        return -1;
    }
    if (kw == "ALL") return SelectAll(task);
    if (kw == "EOL") {
        SelectToEndOfLine(task);
        return 0;
    }
    if (kw == "WORD") {
        SelectWordAtCursor(task);
        return 0;
    }
    // Comes before the parameters are read, because labels and line numbers are looked up among
    // the task's lines and may refer to a part of the file that was not loaded yet.
    LoadRestAndReset(task);
    const std::vector<std::string> w = EditCmdWords(operand);
    if (w.size() != 5) {
        Msg(task, "SELECT45",
            "Select command requires exactly 5 parameters to specify a selection.");
        return -1;
    }
    int mode = SEL_NONE;
    if (w[0] == "STREAM")
        mode = SEL_STREAM;
    else if (w[0] == "WHOLELINE")
        mode = SEL_WHOLELINE;
    else if (w[0] == "BLOCK")
        mode = SEL_BLOCK;
    else {
        Msg(task, "SELECT10", "Parameter 1, select mode, must be STREAM, WHOLELINE, or BLOCK.");
        return -1;
    }
    int firstLine = 0, firstCol = 0, lastLine = 0, lastCol = 0;
    switch (LineParameter(task, w[1], &firstLine)) {
        case 1:
            Msg(task, "SELECT15", "Parameter 2, label not found.");
            return -1;
        case 2:
            Msg(task, "SELECT20", "Parameter 2 must be first line number in selection.");
            return -1;
    }
    // The limit of kSelectWholeEnd also keeps the later lastCol + 1 far from integer overflow.
    if (!EditCmdNumber(w[2], kSelectWholeEnd, &firstCol)) {
        Msg(task, "SELECT25", "Parameter 3 must be first column number in selection.");
        return -1;
    }
    switch (LineParameter(task, w[3], &lastLine)) {
        case 1:
            Msg(task, "SELECT30", "Parameter 2, label not found.");
            return -1;
        case 2:
            Msg(task, "SELECT35", "Parameter 4 must be last line number in selection.");
            return -1;
    }
    if (!EditCmdNumber(w[4], kSelectWholeEnd, &lastCol)) {
        Msg(task, "SELECT40", "Parameter 5 must be last column number in selection.");
        return -1;
    }
    if (firstLine < 1) {
        Msg(task, "SELECT70", "Parameter 2, start line number, must be equal or greater than 1");
        return -1;
    }
    // Labels have been turned into numbers by now, so two labels in the wrong order are refused
    // here too.
    if (lastLine < firstLine) {
        Msg(task, "SELECT65",
            "Parameter 4, end line number, must be equal or greater than start line number");
        return -1;
    }
    if (firstCol < 1) {
        Msg(task, "SELECT60", "Parameter 3, start column number, must be equal or greater than 1");
        return -1;
    }
    if (lastCol < firstCol && (mode != SEL_STREAM || firstLine == lastLine)) {
        Msg(task, mode == SEL_STREAM ? "SELECT55" : "SELECT50",
            "Parameter 5, end col number must be equal or greater than start col number");
        return -1;
    }
    LineRecord* start = TaskGetDataLine(task, firstLine);
    if (!start) {
        Msg(task, "SELECT75", "Could not find line matching start line number");
        return -1;
    }
    LineRecord* end = TaskGetDataLine(task, lastLine);
    TaskSelection& sel = task->sel;
    sel.startLine = start;
    // A last line number that finds no line ends the selection before task->last instead of
    // failing; the first line, in contrast, must exist.
    sel.endLine = end ? LineNext(end) : task->last;
    sel.mode = mode;
    sel.startCol = firstCol;
    sel.endCol = lastCol + 1;
    SelectionMarkLines(task, TaskGetMaxRecLen(task));
    return 0;
}

int SelectAll(Task* task) {
    LoadRestAndReset(task);
    LineRecord* first = LineNextData(task->first);
    LineRecord* last = task->last ? LinePrevData(task->last) : nullptr;
    if (!first || !last) {
        Msg(task, "SELECT77", "No text lines to select, SELECT ALL ignored.");
        return -1;
    }
    task->blocks[BLK_ZZ] = BlockPair{first, last};
    LineCmdSelect(task);
    // Set again so that the ZZ pair names the first and last data line on return, whatever
    // LineCmdSelect did with it.
    task->blocks[BLK_ZZ] = BlockPair{first, last};
    return 0;
}

// Trailing blanks are left out. With "abc" and two blanks, a cursor on column 2 selects columns 2
// to 3 and moves to column 4; a cursor on column 4 selects nothing. The old selection is cleared
// first, so it is gone in that case as well.
void SelectToEndOfLine(Task* task) {
    SelectionClear(task);
    LineRecord* line = nullptr;
    if (!InDataOfDataLine(task, &line)) {
        Msg(task, "SELECT80",
            "To select to end of line, you must be in the data area of a data line.");
        return;
    }
    const int d = TaskGetCursorDataCol(task);
    if (line->length < d) return;
    const unsigned char blank = TaskCharBlank(task);
    int last = line->length;
    while (last > 0 && line->text[last - 1] == blank) --last;
    if (last < d) return;
    SelectOnLine(task, line, d, last);
    SelectionCursorTo(task, line, last + 1);
}

// Takes the word under the cursor together with one blank after it, if there is one. In "ab cd",
// column 1 or 2 gives columns 1 to 3, and column 4 gives 4 to 5 because the line ends there.
void SelectWordAtCursor(Task* task) {
    SelectionClear(task);
    LineRecord* line = nullptr;
    if (!InDataOfDataLine(task, &line) || line->length == 0) return;
    const unsigned char blank = TaskCharBlank(task);
    const unsigned char* t = line->text;
    // A cursor past the text starts from the last character, and one on a blank moves left to the
    // end of the previous word. Only blanks to the left means there is no word to select.
    int c = std::min(TaskGetCursorDataCol(task), line->length);
    while (c >= 1 && t[c - 1] == blank) --c;
    if (c < 1) return;
    int start = c;
    while (start > 1 && t[start - 2] != blank) --start;
    int end = c;
    while (end < line->length && t[end - 1] != blank) ++end;  // through the blank after the word
    SelectOnLine(task, line, start, end);
    // Brings the start of the word into view: with an offset of 10 and a word starting in column 5
    // the offset becomes 4. SelectionCursorTo looks only at the column after the word, so it would
    // not do this.
    if (start <= task->horzOffset) task->horzOffset = start - 1;
    SelectionCursorTo(task, line, end + 1);
}

int SelectEntry(Session*, Task* task, std::string_view ops) {
    return SelectCommand(task, ops);
}

int StoLowerEntry(Session*, Task* task, std::string_view) {
    return StoLowerCommand(task);
}

int StoUpperEntry(Session*, Task* task, std::string_view) {
    return StoUpperCommand(task);
}

int SXcludeEntry(Session*, Task* task, std::string_view) {
    return SXcludeCommand(task);
}
