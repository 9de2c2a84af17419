/*
 * Shows the template list and carries out what was typed beside its rows. On Enter the ZLISTLCMD
 * variables are read from row 1 on, and the first that is not empty settles the outcome. S moves
 * the current task's cursor to the kept position and hands the row's template name to the task;
 * another command gives a message and the list again.
 */
#include "panel/dialog_template.h"

#include <cstdlib>
#include <string>

#include "core/commands/edit_commands.h"
#include "core/dialogs/template.h"
#include "core/edit/rows.h"
#include "core/edit/task.h"
#include "core/edit/template_command.h"
#include "core/session/dialogs.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"

void PanelTemplateShow(Session* s) {
    TemplateListDialog(s);
}

void PanelTemplateApply(Session* s) {
    const int rows = std::atoi(VarGet(s, "Template.List.0").c_str());
    for (int n = 1; n <= rows; ++n) {
        const std::string var = "ZLISTLCMD." + std::to_string(n);
        const std::string command = AsciiUpper(VarGet(s, var));
        if (command.empty()) continue;
        VarSet(s, var, "");
        // Only the first letter counts, so "S5" acts as S.
        if (command[0] != 'S') {
            ShowMsg(s, "DLGTEMPLATE25", "'%s' line command not supported in this list",
                    command.c_str());
            DialogShowAgain(s, "TEMPLATE");
            return;
        }
        Task* task = SessionGetCurrentTask(s);
        if (task) {
            // The cursor as it was when the list was opened; from the command line (row 0) the
            // task's own cursor stays.
            const std::string pos = VarGet(s, "ZEDITPOS");
            // The text is "column,row": "12,5" gives column 12 and row 5. Without a comma the row
            // becomes 0, and the test below leaves the cursor alone.
            const size_t comma = pos.find(',');
            const int col = std::atoi(pos.substr(0, comma).c_str());
            const int row = comma == std::string::npos ? 0 : std::atoi(pos.c_str() + comma + 1);
            if (col >= 1 && row >= 1) {
                TaskSetCursorCol(task, col);
                TaskSetCursorRow(task, row);
            }
            // The name goes to the command itself, never into a command text.
            TemplateCommand(task, VarGet(s, "Template.List." + std::to_string(n)));
        }
        DialogClose(s);
        EditCommandTail(s);
        return;
    }
}
