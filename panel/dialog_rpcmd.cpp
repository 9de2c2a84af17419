/*
 * Lists the non-empty RETRIEVE entries as rows and turns the line commands entered beside them
 * into one outcome: entries removed and the list shown again, or one command placed in the command
 * field. The row variables written by RpcmdShow are the link between showing and applying. Since
 * their numbers skip empty entries, removal searches the stack by text and not by row number.
 */
#include "panel/dialog_rpcmd.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/session/dialogs.h"
#include "core/session/history.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "panel/dialog_list.h"
#include "panel/dialog_run.h"
#include "panel/fieldedit.h"
#include "panel/fixedrows.h"
#include "panel/frames.h"
#include "panel/panelstate.h"

namespace {

std::string Row(int n) {
    return "RPCMD.PCMDLIST." + std::to_string(n);
}

// Removes the first RETRIEVE entry whose text is exactly the command.
void RetrieveRemoveText(Session* s, const std::string& command) {
    for (int i = 1; i <= kRetrieveEntries; ++i)
        if (SessionGetRetrieve(s, i) == command) {
            RetrieveRemove(s, i);
            return;
        }
}

}  // namespace

void RpcmdShow(Session* s) {
    int n = 0;
    for (int i = 1; i <= kRetrieveEntries; ++i) {
        const std::string& command = SessionGetRetrieve(s, i);
        // Empty entries use up no row number: entries "A", "", "B" give row 1 = A and row 2 = B.
        if (!command.empty()) VarSet(s, Row(++n), command);
    }
    VarSet(s, "RPCMD.PCMDLIST.0", std::to_string(n));
    VarSet(s, "RPCMD.PCMDLIST.TOP", "0");
    PanelDialogRun(s, "rpcmd");
}

void PanelRpcmdApply(Session* s) {
    const int rows = std::atoi(VarGet(s, "RPCMD.PCMDLIST.0").c_str());
    const std::vector<ListLcmd> commands = ListLcmdTake(s, std::min(rows, kRetrieveEntries));
    if (commands.empty()) {
        ShowMsgText(s, "DLGRPCMD5", "Select a single entry before applying operation.");
        DialogShowAgain(s, "RPCMD");
        return;
    }
    std::vector<std::string> marked;
    const ListLcmd* acting = nullptr;
    const ListLcmd* refused = nullptr;
    for (const ListLcmd& lc : commands) {
        const char op = lc.command[0];
        if (op == 'X') {
            marked.push_back(VarGet(s, Row(lc.row)));
        } else if (op == 'R' || op == 'S' || op == 'E') {
            acting = &lc;
            break;
        } else {
            refused = &lc;
            break;
        }
    }
    if (refused)
        ShowMsg(s, "DLGRPCMD10", "'%s' is not a valid line command for this list.",
                refused->command.c_str());
    if (!marked.empty() || refused) {
        // The list comes back once, without the marked commands; an R or E beside them waits
        // for the user to enter it again on the list as it now is.
        for (const std::string& command : marked) RetrieveRemoveText(s, command);
        DialogShowAgain(s, "RPCMD");
        return;
    }
    // Nothing marked and nothing refused means the first line command was R, S or E, so acting is
    // set here. The text is read before the pop, and the panel is fetched after it, so the command
    // goes to what is shown below the list.
    const std::string command = VarGet(s, Row(acting->row));
    PanelDisplayFramePop(s);
    Panel* p = SessionGetPanel(s);
    if (!p) return;
    PanelCursorToCommandField(p);
    PanelSetCommandField(p, command);
    // S behaves as R: both leave the command in the field for the user to enter.
    if (acting->command[0] == 'E') PanelEnter(p);
}
