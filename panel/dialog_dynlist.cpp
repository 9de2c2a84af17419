/*
 * Builds the rows of the DYNLISTOPEN dialog from the *.dld files of the user's folder, runs the
 * line commands typed beside them, and feeds the DYNLISTNEW dialog that writes a definition. The
 * state lives in session variables: rows in DynListOpen.List.<n>, commands in ZLISTLCMD.<n>, and
 * ZDYNLISTCOMPILED as the mark that the rows are current. BuildRows sets that mark to TRUE, and
 * the steps that may change a definition set it to FALSE, so the next show reads the folder again.
 * On ENTER each command goes to Act, whose false result ends the walk over the rows.
 */
#include "panel/dialog_dynlist.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/dialogs/copyobj.h"
#include "core/dialogs/dynlist.h"
#include "core/files/dirlist.h"
#include "core/files/dynlist.h"
#include "core/files/dynlist_open.h"
#include "core/session/command.h"
#include "core/session/dialogs.h"
#include "core/session/frame.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/ossvc.h"
#include "core/session/var.h"
#include "panel/dialog_run.h"
#include "panel/frames.h"

namespace {

constexpr const char* kNoDescription = "no description available for this entry";

std::string Row(int n) {
    return "DynListOpen.List." + std::to_string(n);
}

// The list shown again: its frame dropped and the dialog started anew.
void ShowListAgain(Session* s) {
    if (DisplayFrameIsDialog(s, "DYNLISTOPEN")) DisplayFrameDrop(s);
    PrimaryCommandRun(s, "DIALOG DYNLISTOPEN");
}

std::string BaseName(const std::string& file) {
    return file.substr(0, file.rfind('.'));
}

// A row is the upper-cased name padded to the longest name plus two blanks, then the description:
// with a longest name of 5, "abc" becomes "ABC" and four blanks. PanelDynListOpenApply cuts the
// name back out at the first blank, so at least one blank must follow it.
void BuildRows(Session* s) {
    const std::string folder = DynListFolder(s, "User");
    std::vector<std::string> names;
    DirListRoot* list = DirList(s, nullptr, folder, "*.dld", "", false, true, false);
    for (const DirEntry* e : list->files)
        if (e && !e->isMarker) names.push_back(BaseName(e->name));
    DirListFree(list);
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return AsciiUpper(a) < AsciiUpper(b);
    });
    size_t width = 0;
    for (const std::string& name : names) width = std::max(width, name.size());
    int n = 0;
    for (const std::string& name : names) {
        std::string description;
        // The description arrives in a session variable, which is looked at only after a zero
        // result, so a failed read does not show the text of the definition read before it.
        if (DynListRead(s, folder, name) == 0) description = VarGet(s, "DYNLIST.READ.DESCRIPTION");
        if (description.empty()) description = kNoDescription;
        std::string text = AsciiUpper(name);
        text.resize(width + 2, ' ');
        VarSet(s, Row(++n), text + description);
    }
    VarSet(s, "DynListOpen.List.0", std::to_string(n));
    VarSet(s, "DynListOpen.List.TOP", "0");
    VarSet(s, "ZDYNLISTCOMPILED", "TRUE");
}

// The copy or rename dialog over a definition of the user's folder.
void ObjectDialog(Session* s, const std::string& dialog, const char* title,
                  const std::string& name) {
    VarSet(s, "ZDYNLISTCOMPILED", "FALSE");
    VarSet(s, "ZPATH.DYNLIST", DynListFolder(s, "User"));
    ObjectDialogRun(s, dialog, title, name);
}

// One line command on the named list; false when the list was shown again (the run ends).
bool Act(Session* s, char letter, const std::string& name) {
    const std::string folder = DynListFolder(s, "User");
    switch (letter) {
        case 'C':
            ObjectDialog(s, "COPYOBJ", "Copy Named List", name);
            return true;
        case 'R':
            ObjectDialog(s, "RENAMEOBJ", "Rename Dynamic List", name);
            return true;
        case 'D': {
            // Cleared before the list is shown again; otherwise PanelDynListOpenShow would keep
            // the deleted row.
            VarSet(s, "ZDYNLISTCOMPILED", "FALSE");
            std::string path;
            DynListPath(s, folder, name, &path);
            OS_file_delete(s, path);
            ShowListAgain(s);
            return false;
        }
        case 'E':
            if (DynListRead(s, folder, name) != 0) {
                ShowListAgain(s);
                return false;
            }
            VarSet(s, "ZDYNLISTCOMPILED", "FALSE");
            DynListNewFromRead(s);
            VarSet(s, "DynListNew.Name", name);
            VarSet(s, "DynListNew.Mode", "Edit");
            PanelDynListNewShow(s);
            return true;
        case 'O':
        case 'S':
            if (DynListOpenList(s, folder, name) != 0) {
                ShowListAgain(s);
                return false;
            }
            return true;
        default:
            return true;
    }
}

}  // namespace

void PanelDynListOpenShow(Session* s) {
    if (VarGet(s, "ZDYNLISTCOMPILED") != "TRUE") BuildRows(s);
    // The dialog still opens with no rows, since the message points to its New button.
    if (VarGet(s, "DynListOpen.List.0") == "0")
        ShowMsg(s, "DLGDYNLIST5", "No Dynamic Lists found, use 'New' button to create.");
    PanelDialogRun(s, "DynListOpen");
}

void PanelDynListOpenApply(Session* s) {
    // An empty or non-numeric count gives 0 and the loop does not run; the upper limit is 1048576
    // rows.
    const int rows = std::clamp(std::atoi(VarGet(s, "DynListOpen.List.0").c_str()), 0, 1 << 20);
    for (int n = 1; n <= rows; ++n) {
        const std::string var = "ZLISTLCMD." + std::to_string(n);
        const std::string command = AsciiUpper(VarGet(s, var));
        if (command.empty()) continue;
        // Emptied before the command runs, so that a list shown again by Act does not come up with
        // the same command still beside the row.
        VarSet(s, var, "");
        const std::string text = VarGet(s, Row(n));
        if (!Act(s, command[0], text.substr(0, text.find(' ')))) return;
    }
}

void PanelDynListNewShow(Session* s) {
    if (VarGet(s, "DynListNew.Mode") == "New") {
        VarSet(s, "ZDYNLISTTITLE", "Create New Dynamic List");
        VarSet(s, "DynListNew.OpenWith", "Edit");
    } else {
        VarSet(s, "ZDYNLISTTITLE", "Edit Dynamic List");
    }
    PanelDialogRun(s, "DynListNew");
}

void PanelDynListNewApply(Session* s) {
    if (!DynListNewNameCheck(s)) {
        PanelFrameRedraw(s);
        return;
    }
    VarSet(s, "DynListNew.Scope", "User");
    VarSet(s, "ZDYNLISTCOMPILED", "FALSE");
    DynListWrite(s);
}

void PanelDynListPathBrowse(Session* s) {
    if (!DisplayFrameIsDialog(s, "DYNLISTNEW")) return;
    // Comes before the chooser and before Path is set, so that a chosen folder is the last value
    // written to DynListNew.Path.
    PanelDialogFieldsKeep(s);
    std::string folder;
    FolderBrowse(s, &folder);
    if (!folder.empty()) VarSet(s, "DynListNew.Path", folder);
    PanelFrameRedraw(s);
}
