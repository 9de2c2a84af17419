/*
 * Picks the range of lines and the filter for PRINT and passes them to PrintLines, which reports
 * its own failures. An operand it does not know counts as a plain PRINT of every line. SCREEN and
 * PART return before a range is chosen and do not reach the clearing of the selection.
 */
#include "core/edit/print_command.h"

#include <string>

#include "core/edit/cmdwords.h"
#include "core/edit/cursor.h"
#include "core/edit/printlines.h"
#include "core/edit/printscreen.h"
#include "core/edit/task.h"
#include "core/session/session.h"

int PrintCommand(Session* s, Task* task, std::string_view ops) {
    while (!ops.empty() && ops.front() == ' ') ops.remove_prefix(1);
    while (!ops.empty() && ops.back() == ' ') ops.remove_suffix(1);
    std::string op;
    for (char c : ops) op += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    if (op == "SCREEN") {
        PrintScreen(task);
        return 0;
    }
    if (op == "PART") {
        EditCmdMsg(s, "SELECT207", "SELECT210",
                   "To print part of file, use mouse or ZZ line command to select lines to be "
                   "printed, then invoke PRINT command.");
        return 0;
    }
    const int choice = op == "X" ? PRINT_EXCLUDED : op == "NX" ? PRINT_SHOWN : PRINT_ALL;
    std::string title = TaskGetFileSpec(task);
    LineRecord* first = nullptr;
    LineRecord* last = nullptr;
    if (TaskHasSelection(task)) {
        first = task->sel.startLine;
        // endLine is the line after the selection; null means that it runs to the end.
        last = task->sel.endLine ? LinePrev(task->sel.endLine) : task->last;
        if (EditIsTolmar(s)) title += " (selection)";
    } else {
        // Done before the last line is read, which could otherwise be the last one loaded so far.
        s->edit.files.loadRest(task);
        first = task->first;
        last = task->last;
    }
    PrintLines(s, task->prof.charsetDisplay, first, last, title, choice);
    SelectionClear(task);
    return 0;
}
