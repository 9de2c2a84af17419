/*
 * Runs the HEXIN, LOCATE and LABELS dialogs, each of which turns its input into one primary
 * command. The dialog's frame is popped before that command runs, so that it reaches the edit task
 * below. Session variables carry the input, and HEXIN also saves the cursor position in ZEDITPOS
 * when shown, to put it back when applied.
 */
#include "panel/dialog_editaids.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "core/dialogs/labels.h"
#include "core/edit/task.h"
#include "core/session/command.h"
#include "core/session/dialogs.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "panel/dialog_run.h"
#include "panel/frames.h"

namespace {

std::string Trimmed(std::string_view text) {
    const size_t a = text.find_first_not_of(' ');
    if (a == std::string_view::npos) return "";
    return std::string(text.substr(a, text.find_last_not_of(' ') - a + 1));
}

}  // namespace

void PanelHexinShow(Session* s) {
    if (Task* task = SessionGetCurrentTask(s))
        VarSet(
            s, "ZEDITPOS",
            std::to_string(TaskGetCursorRow(task)) + "," + std::to_string(TaskGetCursorCol(task)));
    VarSet(s, "Hexin.Code", "");
    PanelDialogRun(s, "hexin");
}

void PanelHexinApply(Session* s) {
    const std::string pos = VarGet(s, "ZEDITPOS");
    // ZEDITPOS is split at its comma: for "12,5" atoi stops at the comma and gives row 12, and
    // column 5 is read just past it. Without a comma the column is 0, and the test below leaves
    // the cursor where it is.
    const int row = std::atoi(pos.c_str());
    const size_t comma = pos.find(',');
    const int col = comma == std::string::npos ? 0 : std::atoi(pos.c_str() + comma + 1);
    Task* task = SessionGetCurrentTask(s);
    if (task && row >= 1 && col >= 1) {
        task->cursorRow = row;
        TaskSetCursorCol(task, col);
    }
    const std::string code = Trimmed(VarGet(s, "Hexin.Code"));
    if (code.empty()) {
        ShowMsg(s, "DLGHEXIN5", "Field 'Code' must be specified to enter a hex code");
        DialogShowAgain(s, "HEXIN");
        return;
    }
    // The task below takes the command (an edit command is not known over a dialog); the code
    // is one operand, so a ';' in it never starts a second command.
    PanelDisplayFramePop(s);
    // Quotes are refused as well as ';'. The frame is already gone here, so unlike an empty code
    // this does not bring the dialog back.
    if (code.find_first_of(";'\"") != std::string::npos) {
        ShowMsg(s, "CHAR45", "HEXIN digit must be in range 0..9  A..F");
        return;
    }
    PrimaryCommandRun(s, "hexin " + code);
}

void PanelLocateShow(Session* s) {
    if (!SessionGetCurrentTask(s)) {
        ShowMsg(s, "DLGLOCATE5", "No task active, can not launch LOCATE dialog");
        return;
    }
    PanelDialogRun(s, "locate");
}

void PanelLocateApply(Session* s) {
    PanelDisplayFramePop(s);
    const std::string value = Trimmed(VarGet(s, "Locate.LineNumber"));
    // An empty field just closes the dialog, with no message and no command.
    if (value.empty()) return;
    // One operand: a ';' typed into the field never starts a second command.
    if (value.find(';') != std::string::npos) {
        ShowMsg(s, "DLGLOCATE10", "LOCATE operand may not hold ';'.");
        return;
    }
    PrimaryCommandRun(s, "locate " + value);
}

void PanelLabelsApply(Session* s) {
    const int n = std::atoi(VarGet(s, "Labels.List.0").c_str());
    bool any = false;
    for (int i = 1; i <= n; ++i) {
        const std::string var = "ZLISTLCMD." + std::to_string(i);
        const std::string command = AsciiUpper(Trimmed(VarGet(s, var)));
        if (command.empty()) continue;
        VarSet(s, var, "");
        any = true;
        // The first row with a command decides. L or S runs the locate and returns; anything else
        // falls through to the redisplay below, with any already true so that LABELS30 does not
        // follow LABELS25.
        if (command[0] != 'L' && command[0] != 'S') {
            ShowMsg(s, "LABELS25", "Unknown line command.");
            break;
        }
        const std::string row = VarGet(s, "Labels.List." + std::to_string(i));
        PanelDisplayFramePop(s);
        PrimaryCommandRun(s, LabelsLocateCommand(row));
        return;
    }
    if (!any) ShowMsg(s, "LABELS30", "You must select an entry before completing dialog.");
    DialogShowAgain(s, "LABELS");
}
