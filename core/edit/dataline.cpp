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
    if (text.empty() || (text[0] != '"' && text[0] != '\'')) return text;
    const char q = text[0];
    text.remove_prefix(1);
    const size_t end = text.find(q);
    return end == std::string_view::npos ? text : text.substr(0, end);
}

}  // namespace

LineRecord* DataLineBase(Task* task) {
    LineRecord* base = TaskGetCursorLine(task);
    if (!base) return nullptr;
    int row = task->cursorRow;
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
    if (text.empty()) {
        if (EditIsTolmar(s))
            ShowMsg(s, "TASK45", "DATALINE reqires one parameter:  P1 = line text");
        else
            ShowMsg(s, "TASK40", "DATALINE reqires one parameter: P1 = line text");
        return -1;
    }
    if (!TaskIsEbcdic(task)) return DataLineInsert(task, text, "DATA", LineKind::DATA);
    std::string bytes(text);
    if (!bytes.empty() && (bytes.front() == '"' || bytes.front() == '\'')) bytes.erase(0, 1);
    if (!bytes.empty() && (bytes.back() == '"' || bytes.back() == '\'')) bytes.pop_back();
    FindToEbcdic(s, bytes, TaskGetCharsetDisplay(task));
    return DataLineInsert(task, bytes, "DATA", LineKind::DATA);
}

int NoteLineCommand(Task* task, std::string_view text) {
    Session* s = task->session;
    if (text.empty()) {
        if (EditIsTolmar(s))
            ShowMsg(s, "TASK47", "NOTELINE reqires one parameter:  P1 = line text");
        else
            ShowMsg(s, "TASK42", "NOTELINE reqires one parameter: P1 = line text");
        return -1;
    }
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
