/*
 * Moves values between session variables and the fields of the file-list dialogs, then rebuilds or
 * opens a list from the result. The Show functions prepare variables and run a panel, and the
 * Apply functions read them back once Enter is pressed. Both history lists share HistoryShow and
 * HistoryChoice. The paths that rebuild a list meet in FlistOpenFromBars, which goes by
 * ZMULTILIST, so that flag has to be set before the call. PanelFlistOptionsApply depends on the
 * DirMask that PanelFlistOptionsShow saved.
 */
#include "panel/dialog_flistopts.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/files/flist_multi.h"
#include "core/session/command.h"
#include "core/session/dialogs.h"
#include "core/session/frame.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/options.h"
#include "core/session/ossvc.h"
#include "core/session/var.h"
#include "core/session/zpath.h"
#include "panel/dialog_run.h"
#include "panel/flist.h"
#include "panel/frames.h"
#include "panel/options.h"
#include "panel/profile.h"
#include "platform/os/files.h"

namespace {

constexpr int kFilters = 12;
// Entries 0 to 15 of a history become rows 1 to 16 at most.
constexpr int kHistory = 16;

std::string Numbered(const char* stem, int n) {
    return stem + std::to_string(n);
}

// The list's rows from a history, newest first up to the first empty entry; the count.
int HistoryRows(Session* s, const char* list, const std::string& (*entry)(Session*, int)) {
    // Row numbers run one ahead of the history index. Rows left from a longer earlier list keep
    // their text, but the count in .List.0 excludes them.
    int n = 0;
    while (n < kHistory && !entry(s, n).empty()) {
        VarSet(s, std::string(list) + ".List." + std::to_string(n + 1), entry(s, n));
        ++n;
    }
    VarSet(s, std::string(list) + ".List.0", std::to_string(n));
    VarSet(s, std::string(list) + ".List.TOP", "0");
    return n;
}

void HistoryShow(Session* s, const char* list, const std::string& (*entry)(Session*, int),
                 const char* none) {
    if (HistoryRows(s, list, entry) == 0)
        ShowMsgText(s, "", none);
    else
        PanelDialogRun(s, list);
}

// The row chosen with S; 0 when none was (after "Unknown line command." for another letter
// first) with "Double click on desired entry." and the panel drawn again.
int HistoryChoice(Session* s, const char* list) {
    // Text that is no number gives 0 and the clamp holds the count to 0 to 16, so a stray value
    // cannot stretch the loop.
    const int n =
        std::clamp(std::atoi(VarGet(s, std::string(list) + ".List.0").c_str()), 0, kHistory);
    int chosen = 0;
    for (int i = 1; i <= n; ++i) {
        const std::string var = "ZLISTLCMD." + std::to_string(i);
        const std::string command = AsciiUpper(VarGet(s, var));
        if (command.empty()) continue;
        // Emptied before it is judged, so the same letter is not met again on the next Enter.
        VarSet(s, var, "");
        if (command[0] == 'S') {
            chosen = i;
        } else {
            ShowMsgText(s, "", "Unknown line command.");
        }
        // Only the first row with a letter counts. With X on row 2 and S on row 4, row 2 is
        // cleared and refused, 0 is returned and the S stays in its variable.
        break;
    }
    if (!chosen) {
        ShowMsgText(s, "", "Double click on desired entry.");
        PanelFrameRedraw(s);
    }
    return chosen;
}

// The file list built again from the bars (ZFLISTPXBPATH, ZFLISTPXBEXT), or over the
// multi-path folders when ZMULTILIST is "TRUE".
void FlistOpenFromBars(Session* s) {
    // An empty type bar means every file.
    std::string mask = VarGet(s, "ZFLISTPXBEXT");
    if (mask.empty()) mask = "*.*";
    if (VarGet(s, "ZMULTILIST") == "TRUE")
        PanelFlistCreate(s, "ZMULTILIST", mask);
    else
        PanelFlistCreate(s, VarGet(s, "ZFLISTPXBPATH"), mask);
}

}  // namespace

// The panel edits copies under Filters., so the ZFILTERS. pairs stay as they were until
// PanelFiltersApply.
void PanelFiltersShow(Session* s) {
    for (int n = 1; n <= kFilters; ++n) {
        VarSet(s, Numbered("Filters.Filetype.", n), VarGet(s, Numbered("ZFILTERS.FILETYPE.", n)));
        VarSet(s, Numbered("Filters.Annotate.", n), VarGet(s, Numbered("ZFILTERS.ANNOTATE.", n)));
    }
    PanelDialogRun(s, "filters");
}

// Closes gaps while storing: masks in rows 1, 3 and 7 become pairs 1, 2 and 3, and pairs 4 to 12
// are emptied. An annotation beside an empty mask is dropped.
void PanelFiltersApply(Session* s) {
    int stored = 0;
    for (int n = 1; n <= kFilters; ++n) {
        const std::string mask = VarGet(s, Numbered("Filters.Filetype.", n));
        if (mask.empty()) continue;
        std::string annotation = VarGet(s, Numbered("Filters.Annotate.", n));
        std::replace(annotation.begin(), annotation.end(), '/', ' ');
        ++stored;
        VarSet(s, Numbered("ZFILTERS.FILETYPE.", stored), mask);
        VarSet(s, Numbered("ZFILTERS.ANNOTATE.", stored), annotation);
    }
    // Without this, pairs of a longer earlier set would remain behind the new ones.
    for (int n = stored + 1; n <= kFilters; ++n) {
        VarSet(s, Numbered("ZFILTERS.FILETYPE.", n), "");
        VarSet(s, Numbered("ZFILTERS.ANNOTATE.", n), "");
    }
    OptionsFiltersWrite(s);
    PanelDisplayFramePop(s);
}

void PanelFlistHistoryPathShow(Session* s) {
    HistoryShow(s, "FlistHistoryPath", PathHistoryGet, "No history yet for Path.");
}

void PanelFlistHistoryExtShow(Session* s) {
    HistoryShow(s, "FlistHistoryExt", TypeHistoryGet, "No history yet for Ext.");
}

// Row 0 means HistoryChoice has already given its message and redrawn the panel, so the list just
// stays open.
void PanelFlistHistoryPathApply(Session* s) {
    const int row = HistoryChoice(s, "FlistHistoryPath");
    if (!row) return;
    const std::string path = VarGet(s, "FlistHistoryPath.List." + std::to_string(row));
    // Popped before the command runs, so that its "end" meets the frame under the dialog.
    PanelDisplayFramePop(s);
    VarSet(s, "ZFLISTPXBPATH", path);
    PrimaryCommandRun(s, "end;filelist newstandard");
}

// Unlike the path history, this rebuilds the list directly, so a list over several folders can
// keep them and change only its mask.
void PanelFlistHistoryExtApply(Session* s) {
    const int row = HistoryChoice(s, "FlistHistoryExt");
    if (!row) return;
    const std::string mask = VarGet(s, "FlistHistoryExt.List." + std::to_string(row));
    PanelDisplayFramePop(s);
    VarSet(s, "ZFLISTPXBEXT", mask);
    // Any value but "TRUE" counts as "FALSE"; FlistOpenFromBars picks its branch by this.
    VarSet(s, "ZMULTILIST", VarGet(s, "ZMULTOPEN") == "TRUE" ? "TRUE" : "FALSE");
    PrimaryCommandRun(s, "end");
    FlistOpenFromBars(s);
}

namespace {

// Each pair is the variable in force and its field on the panel. Show copies left to right and
// Apply right to left, with ZPROFILE handled apart because its value is checked first.
constexpr const char* kOverrides[][2] = {
    {"ZPROFILE", "ZFLOPTION.PROFILE"},
    {"ZIMACRO", "ZFLOPTION.IMACRO"},
    {"ZXMACRO", "ZFLOPTION.XMACRO"},
    {"ZMAXRECLEN", "ZFLOPTION.MAXRECLEN"},
};
// The DirMask in force when the panel opened, put back when a new one is refused.
constexpr const char* kDirMaskBefore = "FlistOptions.DirMaskBefore";

}  // namespace

// ZFLOPTION.DIRMASK is edited in place rather than through a copy, so its old value has to be
// saved before the panel runs.
void PanelFlistOptionsShow(Session* s) {
    for (const auto& o : kOverrides) VarSet(s, o[1], VarGet(s, o[0]));
    VarSet(s, kDirMaskBefore, VarGet(s, "ZFLOPTION.DIRMASK"));
    PanelDialogRun(s, "flistoptions");
}

void PanelFlistOptionsApply(Session* s) {
    const std::string dirMask = VarGet(s, "ZFLOPTION.DIRMASK");
    // "*.cpp" and "a?.txt" pass; "readme.txt" and an empty field are refused.
    const bool refused = dirMask.empty() || dirMask.find_first_of("*?") == std::string::npos;
    if (dirMask.empty())
        ShowMsgText(s, "DLGFLISTOPTIONS25", "DIRMASK field must be specified.");
    else if (refused)
        ShowMsgText(s, "DLGFLISTOPTIONS20", "Field 'DirMask' must have wildcard.");
    if (refused) {
        // Put back before the options are written below, so the refused mask is not in the
        // variable by then. The overrides are not taken over in this case.
        VarSet(s, "ZFLOPTION.DIRMASK", VarGet(s, kDirMaskBefore));
    } else {
        const std::string profile = VarGet(s, "ZFLOPTION.PROFILE");
        // An empty name passes and clears the override; any other must be found as <name>.fp on
        // the file-profile path.
        if (!profile.empty() && FilePathSearch(s, "ZPATH.FILEPROFILES", profile + ".fp").empty())
            ShowMsg(s, "DLGFLISTOPTIONS30", "File profile override '%s' does not exist.",
                    profile.c_str());
        else
            VarSet(s, "ZPROFILE", profile);
        // The other three overrides are taken over even when the profile name was refused.
        for (const auto& o : kOverrides)
            if (std::string(o[0]) != "ZPROFILE") VarSet(s, o[0], VarGet(s, o[1]));
    }
    PanelOptionsFileListWrite(s);
    PanelDisplayFramePop(s);
    // Asked after the pop, so this is the frame that lay under the dialog.
    const DisplayFrame* top = DisplayFrameTop(s);
    if (top && top->kind == "filelist") {
        VarSet(s, "ZMULTILIST", VarGet(s, "ZMULTOPEN") == "TRUE" ? "TRUE" : "FALSE");
        PrimaryCommandRun(s, "end");
        FlistOpenFromBars(s);
    }
}

namespace {

// PanelMultOpenBrowse accepts the digits 1 to 8 and has to change together with this.
constexpr int kMultFolders = 8;

// Returns true when ZMULT.PATH. holds at least one folder to list. Folders in rows 1, 4 and 6 move
// to rows 1, 2 and 3 with their ticks; if only the first and last are ticked, they become
// ZMULT.PATH.1 and .2 with a count of 2.
bool MultOpenPrepare(Session* s) {
    bool failed = false;
    int next = 0;
    std::string folders[kMultFolders], flags[kMultFolders];
    for (int n = 1; n <= kMultFolders; ++n) {
        std::string folder = VarGet(s, Numbered("ZMULTOPEN.PATH.", n));
        if (folder.empty()) continue;
        PathTextNormalize(&folder);
        // A bad folder is reported but still kept in its row, so the user can correct it. The loop
        // goes on, giving one message per bad folder, ticked or not.
        if (!OsIsDir(folder)) {
            ShowMsg(s, "", "Invalid path:\n\n%s", folder.c_str());
            failed = true;
        }
        folders[next] = folder;
        flags[next++] = VarGet(s, Numbered("MULTOPEN.INCLUDE.", n));
    }
    // Written back before the failure return, so the panel shown again has its gaps closed. Slots
    // past the last folder are empty strings and clear their rows.
    for (int n = 1; n <= kMultFolders; ++n) {
        VarSet(s, Numbered("ZMULTOPEN.PATH.", n), folders[n - 1]);
        VarSet(s, Numbered("MULTOPEN.INCLUDE.", n), flags[n - 1]);
        if (n <= next) VarDeclare(s, Numbered("ZMULTOPEN.PATH.", n), true);
    }
    if (failed) return false;
    int count = 0;
    for (int n = 1; n <= next; ++n)
        if (flags[n - 1] == "TRUE") VarSet(s, Numbered("ZMULT.PATH.", ++count), folders[n - 1]);
    VarSet(s, "ZMULT.PATH.0", std::to_string(count));
    if (count == 0) {
        ShowMsgText(s, "", "No paths were checked, no action was taken.");
        return false;
    }
    return true;
}

}  // namespace

void PanelMultOpenShow(Session* s) {
    PanelDialogRun(s, "multopen");
}

void PanelMultOpenApply(Session* s) {
    const bool ready = MultOpenPrepare(s);
    VarSet(s, "ZFLOPTION.RECURS", "FALSE");
    if (!ready) {
        // The old MULTOPEN frame is dropped first, or the command below would stack a second one
        // on it.
        if (const DisplayFrame* top = DisplayFrameTop(s);
            top && top->kind == "dialog" && top->name == "MULTOPEN")
            DisplayFrameDrop(s);
        PrimaryCommandRun(s, "DIALOG MULTOPEN");
        return;
    }
    VarSet(s, "ZMULTILIST", "TRUE");
    FlistOpenFromBars(s);
    // The search runs over the list just opened, and a result of 0 ends that list again.
    if (!VarGet(s, "ZMULTOPEN.FIND.1").empty() && PcmdFlistFind(s, "") == 0)
        PrimaryCommandRun(s, "END");
}

// Only the first nonblank character counts: "  3" means folder 3, while "9" or an empty number
// does nothing.
void PanelMultOpenBrowse(Session* s, std::string_view number) {
    const DisplayFrame* top = DisplayFrameTop(s);
    if (!top || top->kind != "dialog" || top->name != "MULTOPEN") return;
    const size_t a = number.find_first_not_of(' ');
    // The npos test is needed because substr throws when it starts past the end.
    const std::string digit(a == std::string_view::npos ? "" : number.substr(a, 1));
    if (digit.size() != 1 || digit[0] < '1' || digit[0] > '8') return;
    PanelDialogFieldsKeep(s);
    std::string folder;
    FolderBrowse(s, &folder);
    // An empty result leaves the field as it was.
    if (folder.empty()) return;
    VarSet(s, "ZMULTOPEN.PATH." + digit, folder);
    PanelFrameRedraw(s);
}
