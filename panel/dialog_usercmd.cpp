/*
 * Lists the user commands and carries out the line commands typed beside them. On Enter the
 * commands are taken out of the list together, then each goes through Act, whose Outcome tells the
 * loop whether to go on and whether the list must be shown again. Editing a command and starting a
 * new one both fill the edit fields first and then open USERCMD2 over them.
 */
#include "panel/dialog_usercmd.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "core/dialogs/copyobj.h"
#include "core/dialogs/usercmd.h"
#include "core/profiles/pathobj.h"
#include "core/profiles/usercmd_run.h"
#include "core/session/command.h"
#include "core/session/dialogs.h"
#include "core/session/frame.h"
#include "core/session/msg.h"
#include "core/session/ossvc.h"
#include "core/session/usercmd.h"
#include "core/session/var.h"
#include "panel/dialog_list.h"
#include "panel/dialog_run.h"

namespace {

constexpr const char* kList = "USERCMD";
constexpr const char* kListVar = "ZPATH.USERCOMMANDS";

std::string Row(int n) {
    return "UserCmd.List." + std::to_string(n);
}

// Done goes on without asking for the list, as another dialog has been started; ShowAgain goes on
// but wants the list rebuilt; Stop ends the loop and wants it too.
enum class Outcome { Done, ShowAgain, Stop };

Outcome Act(Session* s, const std::string& command, const std::string& name) {
    if (name.empty() || name[0] == '<') {
        ShowMsgText(s, "DLGUSERCMD5", "Not allowed to apply operation to path entry: <...>");
        return Outcome::Stop;
    }
    switch (command[0]) {
        case 'C':
            ObjectDialogRun(s, "COPYOBJ", "Copy User Command", name);
            return Outcome::Done;
        case 'D': {
            // The file USERCMD <name> would run, not a copy in a later folder.
            const std::string path = UserCmdFind(s, name);
            if (!path.empty()) OS_file_delete(s, path);
            return Outcome::ShowAgain;
        }
        case 'E': {
            UserCmdFile cmd;
            if (UserCmdReadControl(s, name, &cmd) != 0) return Outcome::ShowAgain;
            // The fields must be filled before the dialog opens, since PanelUserCmd2Show only runs
            // the panel.
            UserCmdEditFields(s, name, cmd);
            PrimaryCommandRun(s, "DIALOG USERCMD2");
            return Outcome::Done;
        }
        case 'R':
            ObjectDialogRun(s, "RENAMEOBJ", "Rename User Command", name);
            return Outcome::Done;
        case 'S':
            // Called directly: the name never passes through a command line.
            UserCmdRun(s, name);
            return Outcome::ShowAgain;
        default:
            ShowMsg(s, "DLGUSERCMD10", "'%s' line command not supported in this list",
                    command.c_str());
            return Outcome::Stop;
    }
}

}  // namespace

void PanelUserCmdShow(Session* s) {
    ListEntriesSet(s, "UserCmd.List",
                   PObjListFlatten(PObjListRows(s, kListVar, ".ucmd", "Description"), false));
    PanelDialogRun(s, "usercmd");
}

void PanelUserCmdApply(Session* s) {
    const int rows = std::atoi(VarGet(s, "UserCmd.List.0").c_str());
    // Every command is taken before any acts: showing the list again empties them.
    const auto commands = ListLcmdTake(s, rows);
    bool again = commands.empty();
    if (again) ShowMsgText(s, "DLGUSERCMD15", "Specify line command before commiting dialog.");
    for (const auto& [row, command] : commands) {
        const std::string text = VarGet(s, Row(row));
        // The name ends at the first blank: a row "SORTUP  Sort lines" gives "SORTUP", and a
        // marker row "<In: folder>" gives "<In:", which Act refuses. A row without a blank is
        // taken whole.
        const Outcome o = Act(s, command, text.substr(0, text.find(' ')));
        if (o == Outcome::Done) continue;
        again = true;
        if (o == Outcome::Stop) break;
    }
    // A copy, edit or rename earlier in the loop may have put its own dialog on top, and that one
    // must not be replaced by the list.
    if (again && DisplayFrameIsDialog(s, kList)) DialogShowAgain(s, kList);
}

void PanelUserCmd2Show(Session* s) {
    PanelDialogRun(s, "usercmd2");
}

void PanelUcmdNewShow(Session* s) {
    UserCmdNewFields(s, true);
    PrimaryCommandRun(s, "DIALOG USERCMD2");
}
