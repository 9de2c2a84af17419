/*
 * Checks that a command has something to work on, or splits its operands, then passes the work to
 * the clipboard, selection, line-delete or DATALINE routines and returns their result.
 */
#include "core/edit/text_commands.h"

#include "core/edit/clipboard_commands.h"
#include "core/edit/cmdwords.h"
#include "core/edit/cursor.h"
#include "core/edit/dataline.h"
#include "core/edit/labels.h"
#include "core/edit/selection.h"
#include "core/edit/task.h"

namespace {

// The selection check of COPY, CUT and DELETE: nothing selected and the cursor on the command line.
bool NoSelection(Session* s, Task* task, const char* lumiraId, const char* tolmarId) {
    // In a data row the check passes even with nothing selected, and the command called next deals
    // with that case.
    if (TaskHasSelection(task) || task->cursorRow != 0) return false;
    EditCmdMsg(s, lumiraId, tolmarId, "No selection");
    return true;
}

}  // namespace

int CopyEntry(Session* s, Task* task, std::string_view) {
    if (NoSelection(s, task, "EPCMD45", "EPCMD35")) return -1;
    // The result is kept because the selection is cleared whatever the copy returned.
    int rc = CopyCommand(task);
    SelectionClear(task);
    return rc;
}

int CutEntry(Session* s, Task* task, std::string_view) {
    if (NoSelection(s, task, "EPCMD50", "EPCMD40")) return -1;
    return CutCommand(task);
}

int DeleteEntry(Session* s, Task* task, std::string_view ops) {
    if (!ops.empty()) return DeleteLinesCommand(s, task, ops);
    if (NoSelection(s, task, "EPCMD55", "EPCMD45")) return -1;
    return SelectionDelete(task);
}

int InsertLineCommand(Session* s, Task* task, std::string_view ops) {
    size_t i = 0;
    long number = 0;
    while (i < ops.size() && ops[i] >= '0' && ops[i] <= '9') {
        // The value stops growing at nine digits, so a long run cannot overflow. The remaining
        // digits are still skipped and stay in the text given to LocateEntry.
        if (number < 100000000) number = number * 10 + (ops[i] - '0');
        ++i;
    }
    std::string_view digits = ops.substr(0, i);
    while (i < ops.size() && ops[i] == ' ') ++i;
    std::string_view data = ops.substr(i);
    // "12 abc" locates 12 and passes "abc" on. A zero or absent number gets the message without a
    // locate.
    if (number > 0) {
        LocateEntry(s, task, digits);
        if (!data.empty()) return DataLineCommand(task, data);
    }
    EditCmdMsg(s, "EPCMD60", "EPCMD50",
               "INSERTLINE requires two parameters:  P1 = line-number,  P2 = line-data");
    return -1;
}
