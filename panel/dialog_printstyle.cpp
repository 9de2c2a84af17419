/*
 * Runs the print style list, the property list that edits one style, and the choice of printer. A
 * line command on the list either acts at once or opens a dialog or property list over it, and its
 * result decides whether the list is shown again. The style being edited is kept in the panel
 * state: E or a new style fills it, and each row the property list hands back changes it and
 * writes the whole style. The printer choice is separate and changes only the session's print
 * setup.
 */
#include "panel/dialog_printstyle.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/dialogs/copyobj.h"
#include "core/dialogs/printstyle.h"
#include "core/profiles/pathobj.h"
#include "core/session/command.h"
#include "core/session/dialogs.h"
#include "core/session/frame.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/ossvc.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "core/session/zpath.h"
#include "panel/chooser.h"
#include "panel/dialog_list.h"
#include "panel/dialog_propsheet.h"
#include "panel/dialog_run.h"
#include "panel/frames.h"
#include "panel/panelstate.h"
#include "platform/print/printsetup.h"

// The style the list and its property list work on.
struct PanelPrintStyle {
    std::string name;
    PrintStyleRecord record = PrintStyleDefaults();
};

namespace {

constexpr const char* kSheetKey = "PRINTSTYLE";
constexpr const char* kSheetTitle = "Print Style Options";

PanelPrintStyle& Current(Session* s) {
    // Made on first use, so callers always get a style, with an empty name and default values
    // until E or PSTLNEW fills it.
    std::shared_ptr<PanelPrintStyle>& p = PanelStateGet(s)->printStyle;
    if (!p) p = std::make_shared<PanelPrintStyle>();
    return *p;
}

// The style's property list: a new sheet, its rows, the list shown. False when a row was refused.
bool SheetShow(Session* s) {
    PanelPropSheetNew(s, kSheetKey, kSheetTitle);
    if (PrintStyleSheetFill(s, Current(s).record) != 0) return false;
    PsListShow(s);
    return true;
}

bool Reserved(const std::string& name) {
    return name == "DEFAULT" || name == "RAW";
}

// ZPRNSTYLE switched to DEFAULT when it names the style (in any case).
void LeaveActive(Session* s, const std::string& name, const char* id, const char* text) {
    if (AsciiUpper(VarGet(s, "ZPRNSTYLE")) != AsciiUpper(name)) return;
    ShowMsgText(s, id, text);
    VarSet(s, "ZPRNSTYLE", "DEFAULT");
}

struct LineCommand {
    char op;
    std::string command;
    std::string name;  // the row's first word
};

// Acts on one row; true when the list is to be shown again.
bool Act(Session* s, const LineCommand& lc) {
    const std::string& name = lc.name;
    // A folder marker such as "<In: /styles>" is cut at its first blank like any row, which leaves
    // "<In:" as its name.
    if (name == "<In:") {
        ShowMsgText(s, "DLGPRINTSTYLE5", "Not allowed to apply operation to path entry: <...>");
        return true;
    }
    switch (lc.op) {
        case 'C':
            ObjectDialogRun(s, "COPYOBJ", "Copy Print Style", name);
            return false;
        case 'D': {
            if (Reserved(name)) {
                ShowMsg(s, "DLGPRINTSTYLE10", "Not allowed to delete print style %s", name.c_str());
                return true;
            }
            // Done before the delete, so that ZPRNSTYLE does not go on naming a style whose file
            // is gone.
            LeaveActive(s, name, "DLGPRINTSTYLE15",
                        "Deleting active print style, style set to DEFAULT");
            std::string path = FilePathSearch(s, "ZPATH.PRINTSTYLES", name + ".pstl");
            if (!path.empty()) OS_file_delete(s, path);
            return true;
        }
        case 'E': {
            PanelPrintStyle& cur = Current(s);
            // Read into a local record first: a failed read leaves the current style as it was,
            // and the list is shown again.
            PrintStyleRecord record;
            if (PrintStyleRead(s, name, &record) != 0) return true;
            cur.name = name;
            cur.record = record;
            // A shown property list stands over the style list, so success returns false and only
            // a refused row brings the list back.
            return !SheetShow(s);
        }
        case 'R':
            if (Reserved(name)) {
                ShowMsg(s, "DLGPRINTSTYLE20", "Not allowed to rename print style %s", name.c_str());
                return true;
            }
            LeaveActive(s, name, "DLGPRINTSTYLE25",
                        "Renaming active print style, style set to DEFAULT");
            ObjectDialogRun(s, "RENAMEOBJ", "Rename Print Style", name);
            return false;
        case 'S':
            VarSet(s, "ZPRNSTYLE", name);
            return true;
        default:
            ShowMsg(s, "DLGPRINTSTYLE30", "'%s' line command not supported in this list",
                    lc.command.c_str());
            return true;
    }
}

}  // namespace

void PanelPstlListShow(Session* s) {
    VarSet(s, "PstlList.Name", VarGet(s, "ZPRNSTYLE"));
    ListEntriesSet(s, "PstlList.List", PObjListFlatten(PrintStyleListRows(s), false));
    PanelDialogRun(s, "pstllist");
}

void PanelPstlListApply(Session* s) {
    // Every command is taken before any runs: a row's work may show the list again, which
    // would empty the commands of the rows after it.
    std::vector<LineCommand> commands;
    const int n = std::atoi(VarGet(s, "PstlList.List.0").c_str());
    // The whole command is kept for the refusal message while its first letter picks the action. A
    // row without a blank gives npos, and substr then takes the whole text as the name.
    for (const ListLcmdEntry& lc : ListLcmdTakeEntries(s, "PstlList.List", n))
        commands.push_back({lc.command[0], lc.command, lc.entry.substr(0, lc.entry.find(' '))});
    bool again = commands.empty();
    if (again) ShowMsgText(s, "DLGPRINTSTYLE35", "Specify line command before commiting dialog.");
    // |= calls Act for each command even when again is already true; || would skip the rest.
    for (const LineCommand& lc : commands) again |= Act(s, lc);
    if (again && DisplayFrameIsDialog(s, "PSTLLIST")) DialogShowAgain(s, "PSTLLIST");
}

void PanelPstlNewShow(Session* s) {
    PanelPrintStyle& cur = Current(s);
    cur.name = "NEW1";
    cur.record = PrintStyleDefaults();
    SheetShow(s);
}

int PanelPrintStyleSheetApply(Session* s, std::string_view row) {
    // A refused row returns before the write. An accepted one stays in the current record, so the
    // rows edited after it write it too.
    PanelPrintStyle& cur = Current(s);
    if (PrintStyleSetField(&cur.record, row) != 0) return -1;
    return PrintStyleWrite(s, cur.record, cur.name);
}

void PanelPrintSetupShow(Session* s) {
    EditPrintState& ps = s->edit.print;
    std::string chosen;
    PanelChooseItem(s, &chosen, "Select the printer (lp destination)", PrintDestinations());
    if (chosen.empty()) {
        // Printing goes on as if no setup had been made: the system's defaults on next use.
        ps.setupMade = false;
    } else {
        // Defaults are taken only when no setup was made, so a second choice changes the
        // destination and keeps the other settings.
        if (!ps.setupMade) ps.setup = PrintSetupDefault();
        ps.setup.destination = chosen;
        ps.setupMade = true;
    }
    PanelFrameRedraw(s);
}
