/*
 * Carries out LOCATE, resolves line labels and deletes ranges of lines in a task's linked list of
 * line records. A LOCATE operand is upper-cased and sent by its first character to a label search,
 * a search by kind of line, or a line number with an optional column; each of them ends in one
 * shared step that changes the view and cursor. Paths that need the whole file load the rest of it
 * before walking the list. Failures are reported by message and return -1 before the view or any
 * line is changed.
 */
#include "core/edit/labels.h"

#include <cctype>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "core/edit/exclude.h"
#include "core/edit/line.h"
#include "core/edit/linelist.h"
#include "core/edit/rows.h"
#include "core/edit/task.h"
#include "core/session/command.h"
#include "core/session/dialogs.h"
#include "core/session/frontend.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"

namespace {

// The cast to unsigned char matters because toupper is undefined for negative char values, which
// bytes above 127 can be.
std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Null when the task holds no DATA line; lines of other kinds at the head of the list are passed
// over.
LineRecord* FirstData(Task* task) {
    for (LineRecord* l = task->first; l; l = l->next)
        if (l->kind == LineKind::DATA) return l;
    return nullptr;
}

LineRecord* LastData(Task* task) {
    for (LineRecord* l = task->last; l; l = l->prev)
        if (l->kind == LineKind::DATA) return l;
    return nullptr;
}

// The cursor line, or the top line while the cursor is on the command line.
LineRecord* CursorOrTop(Task* task) {
    return task->cursorRow < 1 ? TaskGetTopLine(task) : TaskGetCursorLine(task);
}

// Digits from text[*pos] on as a number; false when there are more than fit an int.
bool ReadNumber(const std::string& text, size_t* pos, long* value) {
    long v = 0;
    bool fits = true;
    for (; *pos < text.size() && IsDigit(text[*pos]); ++*pos) {
        v = v * 10 + (text[*pos] - '0');
        if (v > INT_MAX) {
            fits = false;
            v = INT_MAX;
        }
    }
    *value = v;
    return fits;
}

// The first DATA line whose number columns, as shown, read as the number.
LineRecord* FindLiteralNumber(Task* task, long number) {
    // Both columns are 1-based and inclusive, hence shown[c - 1] below. With columns 1 to 6, a
    // line showing 000120 matches the number 120, while a blank or letter in any of the six rules
    // the line out.
    const int from = task->prof.numberColStart, to = task->prof.numberColEnd;
    if (from < 1 || to < from) return nullptr;
    for (LineRecord* l = task->first; l; l = l->next) {
        // A line that ends before the last number column cannot hold a full number, and skipping
        // it keeps the reads below within its length.
        if (l->kind != LineKind::DATA || l->length < to) continue;
        const unsigned char* shown = LineDisplayText(task, l);
        long v = 0;
        bool digits = true;
        for (int c = from; c <= to && digits; ++c) {
            digits = IsDigit(static_cast<char>(shown[c - 1]));
            v = v * 10 + (shown[c - 1] - '0');
        }
        if (digits && v == number) return l;
    }
    return nullptr;
}

// Step 6: the line found becomes the top line, the cursor goes to the command line or the column.
void LocateShowLine(Task* task, LineRecord* line, long column) {
    // An excluded line has to be shown again, and the excluded markers rebuilt to suit, before it
    // is made the top line.
    if (!line->visible) {
        LineUnexclude(task, line);
        ExcludedMarkersRebuild(task);
    }
    TaskSetTopLine(task, line);
    task->repaintNeeded = true;
    task->cursorMoved = true;
    // A negative column means none was given. Row 0 is the command line, and leaving the cursor
    // there makes CursorOrTop return the new top line next time.
    if (column < 0) {
        TaskSetCursorRow(task, 0);
        task->focusArea = 2;
        FrontendTaskFocus(task->session, task, 2);
        return;
    }
    task->horzOffset = TaskGetOffset(task);
    TaskSetCursorRow(task, 1);
    // Turns a data column into a screen column: with a line-command area 8 wide and an offset of
    // 20, column 30 gives 30 + 8 - 20 = 18. The offset is refreshed first because the sum depends
    // on it.
    task->cursorCol = static_cast<int>(column) + task->lcmdWidth - task->horzOffset;
    task->focusArea = 3;
    FrontendTaskFocus(task->session, task, 3);
}

int LocateLabel(Task* task, const std::string& text, size_t pos) {
    // The label ends at a blank, a comma or nine characters including the dot; whatever follows it
    // is ignored.
    size_t end = pos;
    while (end < text.size() && end - pos < 9 && text[end] != ' ' && text[end] != ',') ++end;
    std::string label = text.substr(pos, end - pos);
    task->session->edit.files.loadRest(task);
    LineRecord* line;
    // Here .ZF and .ZL are the very ends of the list, whatever kind of line stands there, whereas
    // LabelResolve gives the first and last DATA line. They must therefore be tested before
    // falling through to it.
    if (label == ".ZF" || label == ".ZFIRST")
        line = task->first;
    else if (label == ".ZL" || label == ".ZLAST")
        line = task->last;
    else if (label == ".ZC" || label == ".ZCSR")
        line = CursorOrTop(task);
    else
        line = LabelResolve(task, label);
    if (!line) {
        ShowMsg(task->session, "LINE100", "Label '%s' not found.", label.c_str());
        return -1;
    }
    LocateShowLine(task, line, -1);
    return 0;
}

int LocateKind(Task* task, char kind) {
    task->session->edit.files.loadRest(task);
    LineRecord* start = CursorOrTop(task);
    if (!start) start = TaskGetTopLine(task);
    // Starting after the current line lets a repeated command advance: the line found becomes the
    // top line with the cursor on the command line, so the next search begins just below it. The
    // search does not wrap to the start of the file.
    for (LineRecord* l = start ? start->next : nullptr; l; l = l->next) {
        bool hit = kind == 'S' ? LineIsSpecial(l) : kind == 'L' ? LineHasLabel(l) : l->changed;
        if (hit) {
            LocateShowLine(task, l, -1);
            return 0;
        }
    }
    if (kind == 'S')
        ShowMsg(task->session, "LINE105", "SPECIAL line not found.");
    else if (kind == 'L')
        ShowMsg(task->session, "LINE110", "LABEL line not found.");
    else
        ShowMsg(task->session, "LINE115", "CHANGE line not found.");
    return -1;
}

}  // namespace

// Returns null for text without a leading dot. Names are compared in upper case, and any other
// name beginning with .Z is reserved and never looked up on the lines. If several lines match a
// label, the first in file order wins. Only loaded lines are seen, so callers load the rest of the
// file first.
LineRecord* LabelResolve(Task* task, std::string_view label) {
    if (label.empty() || label[0] != '.') return nullptr;
    std::string up = Upper(label);
    if (up == ".ZF" || up == ".ZFIRST") return FirstData(task);
    if (up == ".ZL" || up == ".ZLAST") return LastData(task);
    if (up == ".ZC" || up == ".ZCSR") return CursorOrTop(task);
    if (up.starts_with(".Z")) return nullptr;
    for (LineRecord* l = task->first; l; l = l->next)
        if (LineLabelMatches(l, label)) return l;
    return nullptr;
}

// Blank operands open the dialog here; passed straight to LocateCommand they would end in the
// LINE120 message.
int LocateEntry(Session* session, Task* task, std::string_view operands) {
    size_t first = operands.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        LocateDialogShow(session);
        return 0;
    }
    return LocateCommand(task, operands);
}

int LocateCommand(Task* task, std::string_view operand) {
    Session* s = task->session;
    std::string text = Upper(operand);
    size_t pos = text.find_first_not_of(' ');
    if (pos == std::string::npos) pos = text.size();
    // A label given as one quoted operand (CommandQuote) is read without its quotes.
    if (pos < text.size() && text[pos] == '\'') {
        text = CommandUnquote(std::string_view(text).substr(pos));
        pos = 0;
    }
    char c = pos < text.size() ? text[pos] : '\0';

    if (c == '.') return LocateLabel(task, text, pos);
    // Only the first letter is examined, so S and SPECIAL act alike.
    if (c == 'S' || c == 'L' || c == 'C') return LocateKind(task, c);

    long number = 0;
    size_t numberStart = pos;
    if (!IsDigit(c) || !ReadNumber(text, &pos, &number)) {
        ShowMsg(s, "LINE120", "LOCATE, invalid line number.");
        return -1;
    }
    // Keeps the digits as typed, leading zeros included, for the LINE132 message.
    std::string numberText = text.substr(numberStart, pos - numberStart);
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == ',')) ++pos;
    // Stays -1 when no column follows, which sends the cursor to the command line. For "120 5" the
    // number is 120 and the column 5.
    long column = -1;
    if (pos < text.size()) {
        if (!IsDigit(text[pos])) {
            ShowMsg(s, "LINE130", "LOCATE, invalid colume number.");
            return -1;
        }
        ReadNumber(text, &pos, &column);
        if (column > TaskGetMaxRecLen(task)) {
            ShowMsg(s, "LINE125", "LOCATE, colume number greater than maximum record length.");
            return -1;
        }
    }

    LineRecord* line;
    if (task->prof.numberAuto != 0 && VarGet(s, "ZEDIT.LOCATELITERAL") == "TRUE") {
        // A literal number may stand on any line, so the whole file is needed, unlike the count
        // below, which loads only as far as it must.
        task->session->edit.files.loadRest(task);
        line = FindLiteralNumber(task, number);
        if (!line) {
            ShowMsg(s, "LINE132", "Literal line number '%s' not found in columns  %d  through  %d",
                    numberText.c_str(), task->prof.numberColStart, task->prof.numberColEnd);
            return -1;
        }
    } else if (number == 0) {
        line = task->first;
    } else {
        while (task->lineCount < number + 100 && task->session->edit.files.loadChunk(task)) {
        }
        line = TaskGetDataLine(task, static_cast<int>(number));
        if (!line) line = task->last;
    }
    if (!line) return -1;
    LocateShowLine(task, line, column);
    return 0;
}

// Takes up the value left in the session variable; an empty value or no current task does nothing.
void LocateApply(Session* session) {
    std::string value = VarGet(session, "Locate.LineNumber");
    if (!value.empty() && session->currentTask) LocateCommand(session->currentTask, value);
}

int DeleteLinesCommand(Session* session, Task* task, std::string_view operands) {
    if (task->mode == 'B') {
        ShowMsg(session, "LINE5", "In BROWSE, no modify allowed");
        return -1;
    }
    // Of several X, NX and ALL words the last one counts. With no operands at all, every DATA line
    // of the file is deleted.
    enum { ALL, HIDDEN, SHOWN } which = ALL;
    std::vector<std::string> labels;
    std::string text = Upper(operands);
    for (size_t pos = 0; pos < text.size();) {
        if (text[pos] == ' ') {
            ++pos;
            continue;
        }
        size_t end = text.find(' ', pos);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(pos, end - pos);
        pos = end;
        if (word == "X") {
            which = HIDDEN;
        } else if (word == "NX") {
            which = SHOWN;
        } else if (word == "ALL") {
            which = ALL;
        } else if (word[0] == '.') {
            if (labels.size() == 2) {
                ShowMsg(session, "LINE20", "Too many labels.");
                return -1;
            }
            labels.push_back(word);
        } else {
            ShowMsg(session, "LINE25", "Invalid parameter, %s", word.c_str());
            return -1;
        }
    }

    task->session->edit.files.loadRest(task);
    // Without labels the range is the whole list; a single label runs from its line to the end.
    LineRecord* from = task->first;
    LineRecord* to = task->last;
    if (labels.size() >= 1 && !(from = LabelResolve(task, labels[0]))) {
        ShowMsg(session, "LINE10", "Label '%s' not found", labels[0].c_str());
        return -1;
    }
    if (labels.size() == 2 && !(to = LabelResolve(task, labels[1]))) {
        ShowMsg(session, "LINE15", "Label '%s' not found", labels[1].c_str());
        return -1;
    }
    if (!from || !to) return 0;
    // Labels may be given in either order. The loop only follows next, so the start must come
    // first or it would miss the end line and run on to the end of the list.
    if (!LineIsAtOrBefore(from, to)) std::swap(from, to);

    for (LineRecord* l = from; l;) {
        // The successor and the end test are taken before the delete, since the record must not be
        // read after it.
        LineRecord* next = l->next;
        bool last = l == to;
        bool pick =
            which == ALL || (which == HIDDEN && !l->visible) || (which == SHOWN && l->visible);
        // Lines that are not DATA stay in place even inside the range.
        if (l->kind == LineKind::DATA && pick) TaskLinesDelete(task, l, 1, true, true);
        if (last) break;
        l = next;
    }
    // Rebuilt once after the loop, when the final set of excluded lines is known.
    ExcludedMarkersRebuild(task);
    TaskSetCursorRow(task, 1);
    task->cursorCol = 1;
    task->cursorMoved = true;
    return 0;
}
