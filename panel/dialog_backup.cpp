#include "panel/dialog_backup.h"

#include <cstdlib>
#include <string>

#include "core/dialogs/backup.h"
#include "core/session/dialogs.h"
#include "core/session/frame.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/var.h"
#include "panel/dialog_run.h"
#include "panel/frames.h"

void PanelBackupApply(Session* s) {
    const int n = std::atoi(VarGet(s, "Backup.List.0").c_str());
    bool again = false;
    for (int i = 1; i <= n; ++i) {
        const std::string var = "ZLISTLCMD." + std::to_string(i);
        const std::string command = AsciiUpper(VarGet(s, var));
        VarSet(s, var, "");
        if (command.empty()) continue;
        const std::string row = VarGet(s, "Backup.List." + std::to_string(i));
        if (command[0] == 'E') {
            BackupRuleEdit(s, row);
        } else if (command[0] == 'D') {
            BackupPathDelete(s, row);
            again = true;
        } else {
            ShowMsg(s, "", "Unkbown line command '%c'", command[0]);
            again = true;
            break;
        }
    }
    // One drop and one showing however many rows were deleted: the frame below stays.
    if (again) DialogShowAgain(s, "BACKUP");
}

namespace {

// The folder chosen into BackupNew.<field>, the empty text when the chooser is cancelled; the
// new-rule dialog shown again with what was typed into it.
void BackupBrowse(Session* s, const char* field) {
    const DisplayFrame* top = DisplayFrameTop(s);
    if (!top || top->kind != "dialog" || top->name != "BACKUPNEW") return;
    PanelDialogFieldsKeep(s);
    std::string folder;
    FolderBrowse(s, &folder);
    VarSet(s, std::string("BackupNew.") + field, folder);
    PanelFrameRedraw(s);
}

}  // namespace

void PanelBackupBrowseFrom(Session* s) {
    BackupBrowse(s, "From");
}

void PanelBackupBrowseTo(Session* s) {
    BackupBrowse(s, "To");
}
