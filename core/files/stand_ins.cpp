#include "core/files/stand_ins.h"

#include "core/edit/stand_ins.h"
#include "core/edit/task.h"
#include "core/session/msg.h"

int FileDecryptOnLoad(Task* task) {
    ShowMsg(task->session, "TASK25", "Decryption is not available in this build:\n\n%s",
            task->fileSpec.c_str());
    return -1;
}

int FileEncryptOnEnd(Task* task) {
    ShowMsg(task->session, "TASK30", "Encryption is not available in this build:\n\n%s",
            task->fileSpec.c_str());
    return -1;
}

int FileDecryptForCommand(Task* task) {
    return EditCmdUnavailable(task->session, "DECRYPT");
}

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
