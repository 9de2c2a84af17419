/*
 * Lists the file profiles in the FPTYPE dialog, runs the line commands typed there, and shows one
 * profile as a property sheet whose rows are applied one at a time. PanelFPTypeApply collects the
 * commands and passes them to Act in row order until one returns false. The sheet functions depend
 * on the profile being edited, which Act selects through FileProfileEditBegin and PanelFPTypeShow
 * forgets, so without one the sheet is neither built nor refreshed.
 */
#include "panel/dialog_fileprof.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "core/dialogs/copyobj.h"
#include "core/dialogs/fileprofile.h"
#include "core/profiles/pathobj.h"
#include "core/profiles/profile.h"
#include "core/session/command.h"
#include "core/session/dialogs.h"
#include "core/session/frame.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/ossvc.h"
#include "core/session/propsheet.h"
#include "core/session/session.h"
#include "core/session/tasklist.h"
#include "core/session/var.h"
#include "core/session/zpath.h"
#include "panel/dialog_list.h"
#include "panel/dialog_propsheet.h"
#include "panel/dialog_run.h"
#include "panel/frames.h"

namespace {

constexpr const char* kSheetKey = "FILEPROF";
constexpr const char* kSheetTitle = "File Profile Options";

// A line command taken from the list: op is the first character of command and picks the action,
// while the whole command is kept for the DLGFILEPROF30 message. The row text serves as the
// profile name.
struct LineCommand {
    char op;
    std::string command;
    std::string row;
};

// The list built afresh in place of the one on top.
void ListAgain(Session* s) {
    DisplayFrameDrop(s);
    PrimaryCommandRun(s, "DIALOG FPTYPE");
}

// Acts on one row; false when the rows after it are not looked at.
bool Act(Session* s, const LineCommand& lc) {
    const std::string& name = lc.row;
    // An entry starting with '<' stands for a path, not a profile, so it is turned away before its
    // text is used as a name.
    if (!name.empty() && name[0] == '<') {
        ShowMsgText(s, "DLGFILEPROF5", "Not allowed to apply operation to path entry: <...>");
        ListAgain(s);
        return false;
    }
    const bool inUse = TaskProfileInUse(s, name);
    switch (lc.op) {
        case 'C':
            ObjectDialogRun(s, "COPYOBJ", "Copy File Profile", name);
            return true;
        case 'D': {
            if (inUse) {
                ShowMsg(s, "DLGFILEPROF10", "File Profile '%s' is in use, can not be deleted.",
                        name.c_str());
                // The list is closed here, not built again, and the true result lets the commands
                // already collected from later rows go on.
                PanelDisplayFramePop(s);
                return true;
            }
            // The profile's file is its name plus ".fp", looked up along ZPATH.FILEPROFILES. An
            // empty path means it was not found: nothing is deleted, no message appears, and the
            // list is simply rebuilt.
            const std::string path = FilePathSearch(s, "ZPATH.FILEPROFILES", name + ".fp");
            if (!path.empty() && OS_file_delete(s, path) != 0)
                ShowMsg(s, "DLGFILEPROF15", "Unable to delete '%s'", path.c_str());
            ListAgain(s);
            return true;
        }
        case 'E':
        case 'S':
            // Being in use only adds the message; the edit begins either way, whereas D and R stop
            // at this point.
            if (inUse)
                ShowMsg(s, "DLGFILEPROF20",
                        "File Profile '%s' is in use, you can view it but you can not modify it.",
                        name.c_str());
            FileProfileEditBegin(s, name);
            return true;
        case 'R':
            if (inUse) {
                ShowMsg(s, "DLGFILEPROF25", "File Profile '%s' is in use, can not be renamed.",
                        name.c_str());
                PanelDisplayFramePop(s);
                return true;
            }
            ObjectDialogRun(s, "RENAMEOBJ", "Rename File Profile", name);
            return true;
        default:
            ShowMsg(s, "DLGFILEPROF30", "'%s' line command not supported in this list",
                    lc.command.c_str());
            ListAgain(s);
            return false;
    }
}

}  // namespace

void PanelFPTypeShow(Session* s) {
    FileProfileEditForget(s);
    ListEntriesSet(s, "FPType.List", PObjListFlatten(FileProfileListRows(s), false));
    VarSet(s, "FPType.List.Top", "0");
    PanelDialogRun(s, "FPType");
}

void PanelFPTypeApply(Session* s) {
    // Every command is taken before any runs: a row's work may show the list again, which
    // would empty the commands of the rows after it.
    std::vector<LineCommand> commands;
    const int n = std::atoi(VarGet(s, "FPType.List.0").c_str());
    for (ListLcmdEntry& lc : ListLcmdTakeEntries(s, "FPType.List", n))
        commands.push_back({lc.command[0], lc.command, std::move(lc.entry)});
    if (commands.empty()) {
        ShowMsgText(s, "DLGFILEPROF35", "Specify line command before commiting dialog.");
        DialogShowAgain(s, "FPTYPE");
        return;
    }
    for (const LineCommand& lc : commands)
        if (!Act(s, lc)) return;
}

void PanelFPNewShow(Session* s) {
    VarSet(s, "FPNew.Type", "");
    VarSet(s, "FPNew.Recfm", "VARIABLE");
    PanelDialogRun(s, "fpnew");
}

void PanelFPNewApply(Session* s) {
    FileProfileNewApply(s);
}

void PanelFileProfileSheetShow(Session* s) {
    const FileProfile* p = FileProfileEditing(s);
    if (!p) return;
    PanelPropSheetNew(s, kSheetKey, kSheetTitle);
    // A nonzero result leaves the sheet unshown.
    if (FileProfileSheetFill(s, PropSheetCurrent(s), p, p->Recfm) != 0) return;
    PsListShow(s);
}

void PanelFileProfileRowApply(Session* s, std::string_view row) {
    FileProfileFieldSet(s, row);
    const FileProfile* p = FileProfileEditing(s);
    PropSheet* sheet = PropSheetCurrent(s);
    if (!p || !sheet) return;
    // One changed field may alter what other rows should show, so the profile is laid out again in
    // a scratch sheet and the values are copied over by name. The items of the visible sheet stay
    // in place and in order, and one with no counterpart in the scratch sheet keeps its value. If
    // the scratch fill fails, the visible sheet is left untouched.
    PropSheet now;
    if (FileProfileSheetFill(s, &now, p, p->Recfm) != 0) return;
    for (PropItem& item : sheet->items)
        if (const PropItem* fresh = PropSheetFind(&now, item.name)) item.value = fresh->value;
}
