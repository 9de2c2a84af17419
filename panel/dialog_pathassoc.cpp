/*
 * Carries out the line commands typed beside the path-association list: ENTER takes each row's
 * letter, clears its field and deletes the pair by the extension read from the row's shown text.
 */
#include "panel/dialog_pathassoc.h"

#include <cstdlib>
#include <string>

#include "core/dialogs/pathassociate.h"
#include "core/session/dialogs.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/var.h"

void PanelPathAssociateApply(Session* s) {
    const int n = std::atoi(VarGet(s, "PathAssociate.List.0").c_str());
    bool any = false;
    for (int i = 1; i <= n; ++i) {
        const std::string var = "ZLISTLCMD." + std::to_string(i);
        const std::string command = AsciiUpper(VarGet(s, var));
        if (command.empty()) continue;
        VarSet(s, var, "");
        any = true;
        if (command[0] != 'D') {
            ShowMsg(s, "", "'%s' line command not supported in this list", command.c_str());
            // Deletions made on earlier rows stand and later rows are not read; any is already
            // true, so the list is still shown again.
            break;
        }
        // The rows stay as shown until the end, so a later D still names its own pair.
        PathAssociateDeleteExt(
            s, PathAssociateRowExt(VarGet(s, "PathAssociate.List." + std::to_string(i))));
    }
    if (!any) {
        ShowMsg(s, "", "Specify line command before commiting dialog.");
        return;
    }
    DialogShowAgain(s, "PATHASSOCIATE");
}

void PanelPathAssociateNewShow(Session* s) {
    DialogShow(s, "PathAssociateNew");
}
