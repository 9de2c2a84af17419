/*
 * Lists the saved window places and takes a new size and position for the window. The list is
 * built from the file names found along the folders of ZPATH.WINSAVED; its rows hold only the
 * place names, so a delete searches the folders again for the file. Both apply functions pass
 * their values straight to the window functions and then take their panel off the display.
 */
#include "panel/dialog_winpos.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/session/dialogs.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/ossvc.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "core/session/winpos.h"
#include "core/session/zpath.h"
#include "panel/dialog_list.h"
#include "panel/dialog_run.h"
#include "panel/frames.h"
#include "platform/os/files.h"

namespace {

constexpr std::string_view kPrefix = "VEK";
constexpr std::string_view kExtension = ".POS";

// Splits the path at ';' and keeps the folder order, which decides which of two files with the
// same name counts. Empty pieces are dropped: "A;;B;" gives A and B.
std::vector<std::string> Folders(Session* s) {
    std::vector<std::string> folders;
    const std::string list = VarGet(s, "ZPATH.WINSAVED");
    size_t pos = 0;
    while (pos <= list.size()) {
        size_t semi = std::min(list.find(';', pos), list.size());
        std::string folder = list.substr(pos, semi - pos);
        pos = semi + 1;
        PathTextNormalize(&folder);
        if (!folder.empty()) folders.push_back(folder);
    }
    return folders;
}

// The name a file "VEK<name>.pos" keeps a place under; empty for any other file.
std::string PlaceName(const std::string& file) {
    const std::string upper = AsciiUpper(file);
    const size_t dot = file.rfind('.');
    // "VEKleft.pos" has its dot at 7 and gives LEFT. "VEK.pos" has it at 3, the length of the
    // prefix, so there is no name to keep.
    if (upper.rfind(kPrefix, 0) != 0 || dot == std::string::npos || dot <= kPrefix.size() ||
        upper.substr(dot) != kExtension)
        return "";
    // The running state is written at every exit: it is no place the user saved.
    const std::string name = file.substr(kPrefix.size(), dot - kPrefix.size());
    return name == "current" ? "" : AsciiUpper(name);
}

std::string Row(int n) {
    return "WinSaved.List." + std::to_string(n);
}

// Deletes the file of the saved place along the folders (the first that holds it).
void SavedWindowDelete(Session* s, const std::string& name) {
    // One file at most is deleted. A file of the same name in a later folder stays, and
    // SavedWindowNames will then report that one.
    const std::string file = std::string(kPrefix) + name + ".pos";
    for (const std::string& folder : Folders(s)) {
        const std::string found = FileFindInFolder(folder, file);
        if (found.empty()) continue;
        OS_file_delete(s, found);
        return;
    }
}

}  // namespace

std::vector<std::string> SavedWindowNames(Session* s) {
    std::vector<std::string> names;
    for (const std::string& folder : Folders(s)) {
        std::vector<std::string> files;
        // A folder that cannot be read is passed over, and the others still count.
        if (OsDirNames(folder, true, &files) != 0) continue;
        for (const std::string& file : files) {
            const std::string name = PlaceName(file);
            if (name.empty() || !OsIsFile(OsPathJoin(folder, file))) continue;
            if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

void WinSavedShow(Session* s) {
    const std::vector<std::string> names = SavedWindowNames(s);
    int n = 0;
    for (const std::string& name : names) VarSet(s, Row(++n), name);
    // The count is stored even when it is 0, so that Enter never works on rows of an earlier list.
    VarSet(s, "WinSaved.List.0", std::to_string(n));
    if (n == 0) {
        ShowMsg(s, "DLGWINSAVED05",
                "No saved windows found.\n\nUse primary command  'WINDOWSAVE  name'  to save "
                "window position and size.");
        PanelFrameRedraw(s);
        return;
    }
    VarSet(s, "WinSaved.List.Top", "0");
    VarSet(s, "WinSaved.List.Reply.0", "0");
    VarSet(s, "WinSaved.Popup.Reply", "");
    PanelDialogRun(s, "WinSaved");
}

void PanelWinSavedApply(Session* s) {
    const int rows = std::atoi(VarGet(s, "WinSaved.List.0").c_str());
    const std::vector<ListLcmd> commands = ListLcmdTake(s, rows);
    // Counts the D commands carried out, whether or not a file was found for them.
    int deleted = 0;
    for (const ListLcmd& lc : commands) {
        const std::string name = VarGet(s, Row(lc.row));
        // The whole command is compared here, so "DD" is refused.
        if (lc.command == "D") {
            SavedWindowDelete(s, name);
            ++deleted;
        } else if (lc.command == "S") {
            // The name goes to WINDOW itself, never into a command text.
            WindowNameRestore(s, name);
            // Commands in rows after the S are dropped, while deletions in rows before it stand.
            PanelDisplayFramePop(s);
            return;
        } else {
            ShowMsg(s, "DLGWINSAVED10", "'%s' line command not supported in this list.",
                    lc.command.c_str());
            // After a deletion the rows no longer match the files and must be built anew;
            // otherwise moving the refused row to the top is enough.
            if (deleted)
                DialogShowAgain(s, "WINSAVED");
            else
                ListSetTop(s, lc.row);
            return;
        }
    }
    if (!deleted) return;
    // With 3 rows, three deletions close the list and two show it again.
    if (deleted >= rows)
        PanelDisplayFramePop(s);
    else
        DialogShowAgain(s, "WINSAVED");
}

void WinPosSizeShow(Session* s) {
    for (const char* field : {"SizeH", "SizeV", "PositionH", "PositionV"})
        VarSet(s, std::string("WinPosSize.") + field, "AsIs");
    PanelDialogRun(s, "WinPosSize");
}

void WinPosSizeApply(Session* s) {
    // Fields left untouched give "HSIZE AsIs VSIZE AsIs HPOS AsIs VPOS AsIs".
    WindowCommand(s, "HSIZE " + VarGet(s, "WinPosSize.SizeH") + " VSIZE " +
                         VarGet(s, "WinPosSize.SizeV") + " HPOS " +
                         VarGet(s, "WinPosSize.PositionH") + " VPOS " +
                         VarGet(s, "WinPosSize.PositionV"));
    PanelDisplayFramePop(s);
}
