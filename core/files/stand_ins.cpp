#include "core/files/stand_ins.h"

#include "core/edit/stand_ins.h"
#include "core/edit/task.h"
#include "core/session/msg.h"

int LabelsSave(Task* task) {
    return EditCmdUnavailable(task->session, "LABELS SAVE");
}
int LabelsRestore(Task* task) {
    return EditCmdUnavailable(task->session, "LABELS RESTORE");
}
void StickyLabelsSave(Task*) {}
void StickyLabelsRestore(Task*) {}

void SaveAsCommand(Session* s, std::string_view) {
    EditCmdUnavailable(s, "SAVEAS");
}
