/*
 * Flips or sets view flags on the task and then asks for the redraw the change needs, from a
 * repaint mark alone to a rebuild of the frame's rows. HIDE, RULER and SHOWEOL check the operand
 * before they touch their flag, so a refused word leaves the setting as it was. HEX and RULER also
 * resize the edit frame, as their last step, once the flags and rows have their new state.
 */
#include "core/edit/view_commands.h"

#include <string>

#include "core/edit/cmdwords.h"
#include "core/edit/linecmd.h"
#include "core/edit/reset_command.h"
#include "core/edit/rows.h"
#include "core/edit/stand_ins.h"
#include "core/edit/task.h"
#include "core/session/dialogs.h"
#include "core/session/frontend.h"
#include "core/session/msg.h"
#include "core/session/session.h"

namespace {

// A switch operand: none toggles, ON and OFF set; anything else is -1.
int OnOff(std::string_view ops, bool current) {
    // The result is the new state, not the current one: with the switch on and no operand it is 0.
    if (ops.empty()) return current ? 0 : 1;
    std::string k = EditCmdKeyword(ops);
    if (k == "ON") return 1;
    if (k == "OFF") return 0;
    return -1;
}

}  // namespace

int FindHkCommand(Session*, Task* task, std::string_view) {
    task->findHighlightKeep = !task->findHighlightKeep;
    task->repaintNeeded = true;
    return 0;
}

int HelpEditCommand(Session* s, Task* task, std::string_view ops) {
    if (!ops.empty()) return EditCallHelp(s, ops);
    if (LineCmdPendingReport(task) == 0) HelpEditShow(s);
    return 0;
}

int HexCommand(Session* s, Task* task, std::string_view ops) {
    // Any operand other than ON turns the view off; no word is refused here.
    bool on = ops.empty() ? !task->hexView : EditCmdKeyword(ops) == "ON";
    int rc = 0;
    if (on) {
        task->session->edit.files.loadRest(task);
        TaskReset(task, "HX");
        // Old hex rows go first, so HEX ON given twice does not build a second set.
        TaskHexRowsRemove(task);
        rc = TaskHexRowsBuild(task);
        // A failed build may leave some rows behind; they are taken out and the flag stays false,
        // so rows and flag agree.
        if (rc != 0) TaskHexRowsRemove(task);
        task->hexView = rc == 0;
    } else {
        TaskHexRowsRemove(task);
        task->hexView = false;
    }
    FrameRebuild(task);
    task->cursorMoved = true;
    task->repaintNeeded = true;
    EditFrameResize(s);
    return rc;
}

int HideCommand(Session* s, Task* task, std::string_view ops) {
    if (ops.empty()) {
        ShowMsg(s, "EPCMD58", "HIDE requires one parameter:  P1 = X or EX");
        return -1;
    }
    std::string k = EditCmdKeyword(ops);
    if (k != "X" && k != "EX") {
        ShowMsg(s, "EPCMD57", "Valid parameter for HIDE is X or EX");
        return -1;
    }
    // X and EX do the same, and no operand sets the flag back to false.
    task->hideExcluded = true;
    FrameRebuild(task);
    task->cursorMoved = true;
    task->repaintNeeded = true;
    return 0;
}

int RulerCommand(Session* s, Task* task, std::string_view ops) {
    int on = OnOff(ops, task->rulerOn);
    if (on < 0) {
        EditCmdMsg(s, "EPCMD95", "EPCMD85", "RULER has one optional parameter:  P1 = ON | OFF");
        return -1;
    }
    TaskSetFieldbarShown(task, on == 1);
    task->rulerOn = on == 1;
    FrontendEditFrameLayout(s);
    if (on == 1) {
        FieldbarRepaint(task);
    } else {
        FrameRebuild(task);
    }
    EditFrameResize(s);
    return 0;
}

int ShowEolCommand(Session* s, Task* task, std::string_view ops) {
    int on = OnOff(ops, task->showEol);
    // Set before the operand is checked, so a refused operand repaints too.
    task->repaintNeeded = true;
    if (on < 0) {
        EditCmdMsg(s, "EPCMD105", "EPCMD95", "SHOWEOL parameter must be ON or OFF");
        return -1;
    }
    task->showEol = on == 1;
    return 0;
}

int TabsCommand(Session* s, Task*, std::string_view) {
    EditCmdMsg(
        s, "EPCMD110", "EPCMD100",
        "Edit does not support the TABS primary command.\n\nUse PROFILE command to view current "
        "file profile (see field 'TabKeyStopsAt').");
    return -1;
}
