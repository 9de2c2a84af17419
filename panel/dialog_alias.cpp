/*
 * Runs the line commands typed beside an alias list. Both lists share one pass, differing in
 * variable prefix, dialog, message ID and delete function.
 */
#include "panel/dialog_alias.h"

#include <cstdlib>
#include <string>

#include "core/dialogs/alias.h"
#include "core/session/dialogs.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/var.h"

namespace {

void LineCommands(Session* s, const char* definition, const char* dialog, const char* refusedId,
                  void (*deleteVerb)(Session*, std::string_view)) {
    const std::string list = std::string(definition) + ".List.";
    // Entry 0 holds the row count; empty or non-numeric text gives 0 and no pass.
    const int n = std::atoi(VarGet(s, list + "0").c_str());
    for (int i = 1; i <= n; ++i) {
        const std::string var = "ZLISTLCMD." + std::to_string(i);
        const std::string command = AsciiUpper(VarGet(s, var));
        if (command.empty()) continue;
        // Cleared before it is acted on, so the command cannot run again when the list returns.
        VarSet(s, var, "");
        if (command[0] != 'D') {
            ShowMsg(s, refusedId, "'%s' line command not supported in this list", command.c_str());
            // Rows deleted before the refused one stay deleted.
            break;
        }
        deleteVerb(s, AliasRowVerb(VarGet(s, list + std::to_string(i))));
    }
    DialogShowAgain(s, dialog);
}

}  // namespace

void PanelAliasCmdApply(Session* s) {
    LineCommands(s, "AliasCmd", "ALIASCMD", "DLGALCMD5", AliasCmdDeleteVerb);
}

void PanelAliasPrfApply(Session* s) {
    LineCommands(s, "AliasPrf", "ALIASPRF", "DLGALPRF5", AliasPrfDeleteVerb);
}
