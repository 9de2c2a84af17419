/*
 * Puts one line of command text into the task's line list, before the line the cursor stands on.
 * DataLineCommand and NoteLineCommand prepare the text and settle what is special to their kind,
 * then both go through DataLineInsert. That asks DataLineBase for the insert position, links the
 * new line in, and resets the view to the left edge. The cursor row in the task is shared state:
 * DataLineBase may move it, and the insert relies on the result.
 */
#include "core/edit/dataline.h"

#include <string>

#include "core/edit/cmdwords.h"
#include "core/edit/find_parms.h"
#include "core/edit/linelist.h"
#include "core/edit/rows.h"
#include "core/edit/task.h"
#include "core/session/msg.h"
#include "core/session/session.h"

namespace {

// The quoted form: the quote goes and so does everything from the next same quote on.
std::string_view Unquote(std::string_view text) {
    // A closing quote is optional: 'ab'cd gives ab, and "abc gives abc. Text that does not start
    // with a quote is returned whole, even if it has quotes further on.
    if (text.empty() || (text[0] != '"' && text[0] != '\'')) return text;
    const char q = text[0];
    text.remove_prefix(1);
    const size_t end = text.find(q);
    return end == std::string_view::npos ? text : text.substr(0, end);
}

// The command without its text: the Tolmar edition's text has two blanks after the colon. -1.
int TextMissing(Session* s, const char* verb, const char* lumiraId, const char* tolmarId) {
    const bool tolmar = EditIsTolmar(s);
    ShowMsg(s, tolmar ? tolmarId : lumiraId, "%s reqires one parameter:%s P1 = line text", verb,
            tolmar ? " " : "");
    return -1;
}

}  // namespace

LineRecord* DataLineBase(Task* task) {
    LineRecord* base = TaskGetCursorLine(task);
    if (!base) return nullptr;
    int row = task->cursorRow;
    // The step depends on how far a row lies from the text line it belongs to: the hex rows are 1
    // and 2 rows below it, the separator 3. A separator on row 7 therefore leads to row 4.
    switch (base->kind) {
        case LineKind::TOF:
            row += 1;
            break;
        case LineKind::HEXSEP:
            row -= 3;
            break;
        case LineKind::HEXROW2:
            row -= 2;
            break;
        case LineKind::HEXROW1:
            row -= 1;
            break;
        default:
            return base;
    }
    // A hex row near the top can belong to a line scrolled out of the frame: a separator on row 3
    // gives row 0, the command line, so there is no base line.
    if (row < 1) return nullptr;
    if (base->kind == LineKind::TOF && !TaskGetFrameLine(task, row)) {
        // The Top of File line on the last row: the next line still takes the insert.
        return base->next;
    }
    TaskSetCursorRow(task, row);
    return TaskGetCursorLine(task);
}

int DataLineInsert(Task* task, std::string_view text, std::string_view verb, LineKind kind) {
    Session* s = task->session;
    LineRecord* base = DataLineBase(task);
    if (!base) {
        ShowMsg(s, EditIsTolmar(s) ? "TASK50" : "TASK44",
                "%.*sLINE must be in data area, command ignored.", static_cast<int>(verb.size()),
                verb.data());
        return -1;
    }
    text = Unquote(text);
    LineRecord* line = LineNew(task, kind, text);
    if (!line) return -1;
    // Only a DATA line in an EBCDIC task is flagged; a NOTE keeps its display text and must not be
    // marked.
    line->ebcdic = kind == LineKind::DATA && TaskIsEbcdic(task);
    TaskLineInsert(task, base, line);
    if (task->hexView) TaskHexRowsInsert(task, base, true);
    TaskSetHorzOffset(task, 0);
    TaskSetCursorCol(task, 1);
    FrameRebuild(task);
    task->cursorMoved = true;
    task->repaintNeeded = true;
    return 0;
}

int DataLineCommand(Task* task, std::string_view text) {
    Session* s = task->session;
    if (text.empty()) return TextMissing(s, "DATALINE", "TASK40", "TASK45");
    if (!TaskIsEbcdic(task)) return DataLineInsert(task, text, "DATA", LineKind::DATA);
    // Quotes have to go before the translation, because Unquote compares with untranslated quote
    // characters. Here one quote is dropped at each end and inner ones stay. The second test for
    // empty covers a text that was a single quote.
    std::string bytes(text);
    if (!bytes.empty() && (bytes.front() == '"' || bytes.front() == '\'')) bytes.erase(0, 1);
    if (!bytes.empty() && (bytes.back() == '"' || bytes.back() == '\'')) bytes.pop_back();
    FindToEbcdic(s, bytes, TaskGetCharsetDisplay(task));
    return DataLineInsert(task, bytes, "DATA", LineKind::DATA);
}

int NoteLineCommand(Task* task, std::string_view text) {
    Session* s = task->session;
    if (text.empty()) return TextMissing(s, "NOTELINE", "TASK42", "TASK47");
    // The flag is put back whether or not the insert worked, so a note by itself does not make the
    // file count as changed.
    const bool modified = task->modified;
    const int rc = DataLineInsert(task, text, "NOTE", LineKind::NOTE);
    task->modified = modified;
    return rc;
}

int DataLineEntry(Session*, Task* task, std::string_view ops) {
    return DataLineCommand(task, ops);
}

int NoteLineEntry(Session*, Task* task, std::string_view ops) {
    return NoteLineCommand(task, ops);
}
