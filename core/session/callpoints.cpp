/*
 * Fills every slot of a session's function table, so a caller finds a function in each before any
 * module installs its own.
 */
#include "core/session/callpoints.h"

#include "core/session/command.h"
#include "core/session/stand_ins.h"
#include "core/session/usercmd.h"

CallPoints CallPointDefaults() {
    // Its pointers start indeterminate, so a slot added to CallPoints needs a value here.
    CallPoints c;
    c.editDispatch = CommandDispatchNone;
    c.generalDispatch = CommandDispatchNone;
    c.fileListDispatch = CommandDispatchNone;
    c.dialogDispatch = CommandDispatchNone;
    c.macroRun = MacroRunNone;
    c.lineCommandEnter = LineCommandEnterNone;
    c.menuJump = MenuJumpNone;
    c.commandRun = PrimaryCommandRun;
    c.lineCommandsProcess = LineCommandsProcessNone;
    c.userCmdRun = UserCmdRunBasic;
    return c;
}
