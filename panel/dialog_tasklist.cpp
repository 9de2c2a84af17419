/*
 * Shows the open tasks as text rows and makes the chosen one current by running a swapdirect
 * command. No task pointer is kept between showing and ENTER: the row text in the TaskList.List
 * variables is the only link, and the path is parsed back out of it. Changing the layout in
 * TaskListRow therefore means changing RowPath too.
 */
#include "panel/dialog_tasklist.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/edit/task.h"
#include "core/session/command.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/tasklist.h"
#include "core/session/var.h"
#include "panel/dialog_list.h"
#include "panel/dialog_run.h"

namespace {

constexpr size_t kNameMax = 32;
constexpr size_t kNameCut = 29;
constexpr std::string_view kArrow = "--> ";

std::string ShownName(const std::string& path) {
    const size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // A name of 32 characters stays whole; one of 33 becomes 29 characters plus "...", again 32.
    if (name.size() > kNameMax) name = name.substr(0, kNameCut) + "...";
    return name;
}

std::string Row(int n) {
    return "TaskList.List." + std::to_string(n);
}

// The path of a row: the text after its "--> ". A name or folder may itself hold the arrow, so
// the first arrow whose rest is the path of an open task is taken, else the first one.
std::string RowPath(Session* s, const std::string& row) {
    const size_t first = row.find(kArrow);
    // Example: the file /d/a--> b gives the row "a--> b  --> /d/a--> b". The text after the first
    // arrow is no open task's path, the text after the second is.
    for (size_t at = first; at != std::string::npos; at = row.find(kArrow, at + 1)) {
        const std::string rest = row.substr(at + kArrow.size());
        for (Task* t : TaskList(s))
            if (TaskGetFileSpec(t) == rest) return rest;
    }
    // Reached when no open task matches, for instance after the task was closed. The row must hold
    // an arrow, which PanelTaskListApply checks before calling.
    return row.substr(first + kArrow.size());
}

}  // namespace

std::string TaskListRow(const std::string& path, size_t width) {
    std::string name = ShownName(path);
    if (name.size() < width) name.resize(width, ' ');
    return name + "  " + std::string(kArrow) + path;
}

void PanelTaskListShow(Session* s) {
    const int count = TaskCount(s);
    if (count < 2) {
        ShowMsg(s, "DLGTASKLIST5",
                "Task list is displayed when there are two or more Edit/Browse tasks,\ncurrent "
                "task count = %d.",
                count);
        return;
    }
    size_t width = 0;
    // A first pass finds the longest shown name, so that the arrows line up in the second.
    for (Task* t : TaskList(s)) width = std::max(width, ShownName(TaskGetFileSpec(t)).size());
    int n = 0;
    for (Task* t : TaskList(s)) VarSet(s, Row(++n), TaskListRow(TaskGetFileSpec(t), width));
    VarSet(s, "TaskList.List.0", std::to_string(n));
    VarSet(s, "TaskList.List.Top", "0");
    PanelDialogRun(s, "TaskList");
}

void PanelTaskListApply(Session* s) {
    const int rows = std::atoi(VarGet(s, "TaskList.List.0").c_str());
    // Each path through the body returns, so later line commands are ignored, and with none
    // entered nothing happens.
    for (const ListLcmd& lc : ListLcmdTake(s, rows)) {
        const int n = lc.row;
        const std::string& command = lc.command;
        const std::string row = VarGet(s, Row(n));
        if (row.find(kArrow) == std::string::npos) {
            ShowMsg(s, "DLGTASKLIST15", "No file name on '%s'", row.c_str());
            ListSetTop(s, n);
            return;
        }
        if (command != "S") {
            ShowMsg(s, "DLGTASKLIST10",
                    "'%s' not supported in this list, use File List for full line command set",
                    command.c_str());
            ListSetTop(s, n);
            return;
        }
        // The path comes from a file name: quoted, so a ';' or blank in it stays in the operand.
        PrimaryCommandRun(s, "swapdirect " + CommandQuote(RowPath(s, row)));
        return;
    }
}
