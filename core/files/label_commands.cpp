/*
 * Picks the action from the operand's keyword and turns its outcome into the command's return
 * code.
 */
#include "core/files/label_commands.h"

#include <string>

#include "core/edit/cmdwords.h"
#include "core/edit/task.h"
#include "core/files/labelfile.h"
#include "core/session/command.h"
#include "core/session/msg.h"

int LabelsCommand(Session* s, Task* task, std::string_view ops) {
    std::string k = EditCmdKeyword(ops);
    if (k == "SHOW") {
        PrimaryCommandRun(s, "DIALOG LABELS");
    } else if (k == "SAVE") {
        return LabelsSave(task);
    } else if (k == "RESTORE") {
        // A missing or unreadable label file gives 0 just like one without a usable pair, so all
        // get EDIT62.
        int n = LabelsRestore(task);
        if (n == 0) {
            ShowMsg(s, "EDIT62", "No labels found for file:\n\n    %s", task->fileSpec.c_str());
            return -1;
        }
        return n < 0 ? -1 : 0;
    }
    return 0;
}
