#include "panel/dialog_backup.h"

#include <cstdlib>
#include <string>

#include "core/dialogs/backup.h"
#include "core/session/dialogs.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/var.h"
#include "panel/dialog_names.h"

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
            std::string from, to;
            BackupRowSplit(s, row, &from, &to);
            VarSet(s, "BackupNew.From", from);
            VarSet(s, "BackupNew.To", to);
            DialogStart(s, "BACKUPNEW");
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
