/*
 * Walks the list's entries from the first down, takes each typed line command out of its
 * ZLISTLCMD.<i> and runs it against the message id worked out from the entry's text. The loop only
 * notes that the list must be shown again; one DialogPostAgain after it does that, unless the
 * message editor was opened.
 */
#include "panel/dialog_messages.h"

#include <cstdlib>
#include <string>

#include "core/dialogs/messages.h"
#include "core/session/command.h"
#include "core/session/dialogs.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/var.h"

void PanelMessagesApply(Session* s) {
    const int n = std::atoi(VarGet(s, "Messages.List.0").c_str());
    bool acted = false, again = false, editing = false;
    for (int i = 1; i <= n; ++i) {
        const std::string var = "ZLISTLCMD." + std::to_string(i);
        const std::string command = AsciiUpper(VarGet(s, var));
        const size_t at = command.find_first_not_of(' ');
        if (at == std::string::npos) continue;
        VarSet(s, var, "");
        const char letter = command[at];
        const std::string id = MessagesRowId(VarGet(s, "Messages.List." + std::to_string(i)));
        const bool known = letter == 'D' || letter == 'E' || letter == 'M';
        // Skipped only after the row's variable was emptied, so no leftover letter stays in it.
        // With D beside rows 2 and 5, a delete that succeeds on 2 discards the D on 5; one that
        // fails leaves acted false, and 5 is tried.
        if (known && acted) continue;
        if (known && id.empty()) {
            const char* msgId = letter == 'D'   ? "DLGMESSAGES5"
                                : letter == 'E' ? "DLGMESSAGES10"
                                                : "DLGMESSAGES15";
            ShowMsg(s, msgId, "Select entry in list then apply verb.");
            again = true;
        } else if (letter == 'D') {
            acted = MessagesDelete(s, id);
            again = true;
        } else if (letter == 'E') {
            acted = editing = MessageEditSelect(s, id);
            if (editing) {
                VarSet(s, "ZMSGEDIT", "TRUE");
                PrimaryCommandRun(s, "DIALOG MESSAGEEDIT");
            } else {
                again = true;
            }
        } else if (letter == 'M') {
            acted = MessagesMoveToFront(s, id);
            again = true;
        } else {
            ShowMsg(s, "DLGMESSAGES20", "Unknown line command");
            again = true;
        }
    }
    // MESSAGEEDIT on top shows the list again itself when it ends.
    if (again && !editing) DialogPostAgain(s, "MESSAGES");
}
