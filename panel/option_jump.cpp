/*
 * Runs the command that a fixed table lists for a menu option number. OptionJump checks the menu
 * style first, then compares the upper-cased target with the rows until one matches, and runs
 * "return" and the row's command as primary commands. A row without a command and a target without
 * a row give the same message; only the result, 0 or -1, tells them apart.
 */
#include "panel/option_jump.h"

#include <string>

#include "core/session/command.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/var.h"

namespace {

struct Jump {
    const char* target;
    const char* command;  // null: listed but not supported
};

// Targets must stand in upper case here, because the text is upper-cased before it is compared.
// The whole text has to match, so 3.4 does not answer for 3.44.
constexpr Jump kJumps[] = {
    {"0", "menu pan0"},
    {"0.2", "dialog pstllist"},
    {"0.3", "menu keys"},
    {"0.4", "dialog displayopt"},
    {"0.5", "menu editoptions"},
    {"0.5.1", "editoptions"},
    {"0.5.2", "dialog displaycodes"},
    {"0.7", "dialog fptype"},
    {"0.8", "dialog paths"},
    {"0.E", "dialog flistoptions"},
    {"0.F", "menu font"},
    {"0.K", "menu keys"},
    {"0.N", "dialog aliascmd"},
    {"0.O", "dialog aliasprf"},
    {"0.P", "dialog backup"},
    {"0.Q", "menu color"},
    {"0.S", "dialog genopt"},
    {"0.T", "dialog drivetourl"},
    {"0.U", "dialog menustyle"},
    {"0.V", "dialog messages"},
    {"0.W", "dialog printsetup"},
    {"0.X", "dialog regapp"},
    {"0.Y", "dialog regext"},
    {"1", "FUNCTION LEGACY_OPT_1"},
    {"2", "FUNCTION LEGACY_OPT_2"},
    {"3", "menu pan3"},
    {"3.3", "FUNCTION LEGACY_OPT_33"},
    {"3.4", "FUNCTION LEGACY_OPT_34"},
    {"3.A", "FUNCTION LEGACY_OPT_3A"},
    {"3.B", "FUNCTION LEGACY_OPT_3B"},
    {"3.C", "FUNCTION LEGACY_OPT_3C"},
    {"3.D", "dialog multopen"},
    {"3.E", "dialog drivelist"},
    {"3.F", "filescan"},
    {"3.G", "menu convert"},
    {"3.H", "dialog recent"},
    {"3.I", "dialog compare"},
    {"3.J", "dialog compdir"},
    {"3.K", "dialog dynlistopen"},
    {"3.L", "dialog delpaths"},
    {"3.M", "menu window"},
    {"4", "dialog usercmd"},
    {"6", "system"},
    {"7", "menu dlgtest"},
    {"7.1", "DIALOG DLGTEST"},
    {"7.2", "DIALOG VARS"},
    {"A", nullptr},
    {"H", "menu help"},
    {"H.1", "MENU HELPQREF"},
    {"H.2", "HELP DIALOG HELPTOC"},
    {"X", "exit"},
};

void NotSupported(Session* s, std::string_view target) {
    // A string_view need not end in a NUL, so its length is passed along for %.*s.
    ShowMsg(s, "JUMP327010", "Jump to '%.*s' is not supported.", static_cast<int>(target.size()),
            target.data());
}

}  // namespace

int OptionJump(Session* s, std::string_view target) {
    std::string style = VarGet(s, "ZMENUSTYLE");
    if (style != "Legacy") {
        ShowMsg(s, "JUMP327005", "Jumps not allowed with menu style '%s'", style.c_str());
        return -1;
    }
    std::string upper = AsciiUpper(target);
    for (const Jump& jump : kJumps) {
        // For example "3.a" becomes "3.A" and runs "FUNCTION LEGACY_OPT_3A".
        if (upper != jump.target) continue;
        if (!jump.command) {
            NotSupported(s, target);
            return 0;
        }
        PrimaryCommandRun(s, "return");
        PrimaryCommandRun(s, jump.command);
        // 0 means that a row was found, whatever the two commands did.
        return 0;
    }
    NotSupported(s, target);
    return -1;
}
