#include "panel/dialog_vars.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/dialogs/vars.h"
#include "core/session/command.h"
#include "core/session/dialogs.h"
#include "core/session/frame.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/var.h"
#include "panel/dialog_list.h"
#include "panel/dialog_run.h"

namespace {

constexpr const char* kList = "VARS";
// What the edit panel's Value field holds; a longer value is not offered for editing, which
// would cut it.
constexpr size_t kEditValueMax = 255;

std::string Row(int n) {
    return "Vars.List." + std::to_string(n);
}

int RowCount(Session* s) {
    return std::max(std::atoi(VarGet(s, "Vars.List.0").c_str()), 0);
}

bool ListOnTop(Session* s) {
    const DisplayFrame* top = DisplayFrameTop(s);
    return top && top->kind == "dialog" && top->name == kList;
}

std::string RowName(Session* s, int n) {
    const std::string text = VarGet(s, Row(n));
    return text.substr(0, text.find(' '));
}

// The row of the named variable; 0 when it is not listed.
int RowOf(Session* s, const std::string& name) {
    const int n = RowCount(s);
    for (int i = 1; i <= n; ++i)
        if (RowName(s, i) == name) return i;
    return 0;
}

// The edit panel over the variable, its value and flag taken from the store itself, so that
// blanks at the start of the value are kept. False when the value is too long to edit.
bool Edit(Session* s, const std::string& name) {
    const Var* v = VarLocate(s, name);
    if (!v) return false;
    if (v->value.size() > kEditValueMax) {
        ShowMsg(s, "DLGVARS45", "Value of '%s' is longer than %zu characters and cannot be edited.",
                name.c_str(), kEditValueMax);
        return false;
    }
    VarSet(s, "VarEdit.Name", name);
    VarSet(s, "VarEdit.Persist", v->persist ? "TRUE" : "FALSE");
    VarSet(s, "VarEdit.Value", v->value);
    PrimaryCommandRun(s, "DIALOG VarEdit");
    return true;
}

}  // namespace

void VarsShow(Session* s) {
    const int n = VarsRowsBuild(s);
    // Cleared variables may leave the first row shown past the end of the list.
    const int top = std::atoi(VarGet(s, "Vars.List.Top").c_str());
    if (top < 0 || top >= n) VarSet(s, "Vars.List.Top", std::to_string(std::max(n - 1, 0)));
    PanelDialogRun(s, "vars");
}

void PanelVarsApply(Session* s) {
    // Every command is taken before any acts: showing the list again empties them.
    const auto commands = ListLcmdTake(s, RowCount(s));
    bool cleared = false;
    std::string stoppedAt;
    int stoppedRow = 0;
    for (const auto& [row, command] : commands) {
        const std::string name = RowName(s, row);
        if (command[0] == 'D') {
            if (!name.empty()) VarClear(s, name);
            cleared = true;
        } else if (command[0] == 'E' || command[0] == 'S') {
            if (!name.empty()) Edit(s, name);
        } else {
            ShowMsg(s, "DLGVARS5", "'%s' line command not supported in this list", command.c_str());
            stoppedAt = name;
            stoppedRow = row;
            break;
        }
    }
    if (!ListOnTop(s)) return;
    if (cleared) {
        DialogShowAgain(s, kList);
        // The rows after a cleared one moved up.
        if (stoppedRow) stoppedRow = RowOf(s, stoppedAt);
    }
    if (stoppedRow && ListOnTop(s)) ListSetTop(s, stoppedRow);
}

void PanelVarEditShow(Session* s) {
    PanelDialogRun(s, "VarEdit");
}

void PanelVarNewShow(Session* s) {
    VarSet(s, "VarEdit.Name", "");
    VarSet(s, "VarEdit.Value", "");
    VarSet(s, "VarEdit.Persist", "FALSE");
    PrimaryCommandRun(s, "DIALOG VarEdit");
}

void PanelVarFindShow(Session* s) {
    PanelDialogRun(s, "varfind");
}

void PanelVarFindApply(Session* s) {
    const std::string text = AsciiUpper(VarGet(s, "VarFind.Find"));
    if (text.empty()) {
        ShowMsgText(s, "DLGVARS20", "FIND requires variable name.");
        DialogClose(s);
        return;
    }
    // The rows as the list will show them: the text just typed is a variable of its own now.
    const int n = VarsRowsBuild(s);
    for (int i = 1; i <= n; ++i) {
        const std::string row = VarGet(s, Row(i));
        if (row.size() >= text.size() && AsciiUpper(row.substr(0, text.size())) == text) {
            VarSet(s, "Vars.List.Top", std::to_string(i - 1));
            DialogClose(s);
            return;
        }
    }
    ShowMsg(s, "DLGVARS15", "Variable '%s' not found.", text.c_str());
    DialogClose(s);
}
