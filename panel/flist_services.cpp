/*
 * Runs the rename and property dialogs for one file and goes on to the next queued line command
 * when they end. A show function writes the dialog's fields as session variables and starts the
 * panel; the matching apply function reads those variables back and hands the change to the shared
 * core service. A refused change drops the dialog's frame and runs the same panel again.
 * Completion and cancel meet in one resume step, which also carries out a list refresh that a flag
 * variable has held back.
 */
#include "panel/flist_services.h"

#include "core/files/dirlist.h"
#include "core/files/fileprops.h"
#include "core/files/filerename.h"
#include "core/files/flist.h"
#include "core/files/flist_commands.h"
#include "core/files/flist_report.h"
#include "core/profiles/path.h"
#include "core/session/frame.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/var.h"
#include "panel/dialog_run.h"
#include "panel/flist.h"
#include "panel/flist_commands.h"
#include "panel/flist_enter.h"
#include "platform/os/files.h"

namespace {

// The attribute letters of the Property panel, A H R S in that order, '.' for one off.
std::string AttrLetters(Session* s) {
    // The four positions are fixed, so two results compare as plain strings: a hidden read-only
    // file gives ".HR.".
    std::string letters;
    for (const auto& [name, letter] : {std::pair{"Property.AttrArchive", 'A'},
                                       {"Property.AttrHidden", 'H'},
                                       {"Property.AttrReadOnly", 'R'},
                                       {"Property.AttrSystem", 'S'}})
        letters += VarGet(s, name) == "TRUE" ? letter : '.';
    return letters;
}

bool HiddenName(const std::string& path) {
    return OsBaseName(path).starts_with('.');
}

// The next queued I or R; once the panel went back to the list, the list is read again when
// attributes changed on the way (never between two panels: the queue points into the listing).
void Resume(Session* s, char letter) {
    PanelFlistLineCmdResume(s, letter);
    const DisplayFrame* top = DisplayFrameTop(s);
    // The top frame is looked at after the resume, because that may have opened another panel; the
    // flag then stays TRUE and the refresh waits for a later call.
    if (VarGet(s, "ZFLIST.PROPREFRESH") != "TRUE" || !top || top->kind != "filelist") return;
    VarSet(s, "ZFLIST.PROPREFRESH", "FALSE");
    PanelPcmdFlistRefresh(s);
}

}  // namespace

int PanelFileRename(Session* s, const std::string& path) {
    if (!OsExists(path)) {
        ShowMsg(s, "FILESERV45", "%s does not exist.", path.c_str());
        return -1;
    }
    if (!PathIsFullyQualified(path)) {
        ShowMsg(s, "FILESERV50", "RENAME requires fully qualified file name.");
        return -1;
    }
    // "/a/b/" becomes "/a/b", so the proposed new name is "b"; the size test keeps the root "/"
    // whole.
    std::string name = path;
    while (name.size() > 1 && name.back() == '/') name.pop_back();
    VarSet(s, "Rename.File.Current", name);
    VarSet(s, "Rename.File.New", OsBaseName(name));
    return PanelDialogRun(s, "rename") == 0 ? 0 : -1;
}

void PanelFileRenameApply(Session* s) {
    const std::string old = VarGet(s, "Rename.File.Current");
    if (FileRenameApply(s) != 0) {
        // The old frame goes without a re-show of the list below; running the panel again without
        // this would stack a second rename frame.
        DisplayFrameDrop(s);
        PanelDialogRun(s, "rename");
        return;
    }
    std::string now = VarGet(s, "Rename.File.New");
    if (!now.empty() && now != OsBaseName(old)) {
        // A bare "b.txt" typed for "/a/x.txt" is looked up as "/a/b.txt", since the entry is
        // searched under its new path.
        now = PathIsFullyQualified(now) ? now : OsPathJoin(OsDirName(old), now);
        if (DirEntry* e = PanelFlistEntryFind(s, now)) {
            e->action = DIRACT_RENAME;
            if (PanelFlist* pf = PanelFlistCurrent(s)) pf->actionsChanged = true;
        }
    }
    Resume(s, 'R');
}

int PanelFilePropertyShow(Session* s, const std::string& path) {
    if (!OsExists(path)) {
        ShowMsg(s, "FILESERV27", "%s does not exist.", path.c_str());
        ShowMsg(s, "FILESERV35", "'%s' does not exist", path.c_str());
        return -1;
    }
    OsFileInfo info;
    if (OsFileInfoGet(path, true, &info) != 0) {
        ShowMsg(s, "FILESERV30", "Unable to get status for '%s'", path.c_str());
        return -1;
    }
    const bool dir = info.type == OS_TYPE_DIR;
    VarSet(s, "Property.Type", dir ? "Directory" : "File");
    VarSet(s, "Property.Size", dir ? "0" : FormatCommaNumber(info.size));
    std::string modified, accessed;
    PropertyDateText(s, info.modified, &modified);
    PropertyDateText(s, info.accessed, &accessed);
    VarSet(s, "Property.Modified", modified);
    VarSet(s, "Property.Accessed", accessed);
    // Archive and System do not exist here; Hidden is a name starting with '.'.
    VarSet(s, "Property.AttrArchive", "FALSE");
    VarSet(s, "Property.AttrHidden", HiddenName(path) ? "TRUE" : "FALSE");
    // 0200 is the owner's write bit: mode 0644 has it and gives FALSE, 0444 lacks it and gives
    // TRUE.
    VarSet(s, "Property.AttrReadOnly", (info.mode & 0200) ? "FALSE" : "TRUE");
    VarSet(s, "Property.AttrSystem", "FALSE");
    // Taken after the four flags are set; PanelFilePropertyApply compares against this snapshot to
    // see whether anything was changed.
    VarSet(s, "ZFLIST.PROPATTRS", AttrLetters(s));
    VarSet(s, "Property.FileSpec", path);
    // The reference copy: the name field can be typed over, and a difference between the two
    // variables reveals that.
    VarSet(s, "ZFILEPROPSPEC", path);
    return PanelDialogRun(s, "property") == 0 ? 0 : -1;
}

void PanelFilePropertyApply(Session* s) {
    if (VarGet(s, "Property.FileSpec") != VarGet(s, "ZFILEPROPSPEC")) {
        ShowMsg(s, "FILESERV65",
                "'Name' field is presented non-static to provide horizontal scroll and name copy "
                "capability only, use RENAME to rename file.");
        DisplayFrameDrop(s);
        PanelDialogRun(s, "property");
        return;
    }
    const std::string letters = AttrLetters(s);
    const bool changed = letters != VarGet(s, "ZFLIST.PROPATTRS");
    if (changed) {
        // The shared attribute setter reads the flags under their own names.
        VarSet(s, "Property.Archive", VarGet(s, "Property.AttrArchive"));
        VarSet(s, "Property.Hidden", VarGet(s, "Property.AttrHidden"));
        VarSet(s, "Property.ReadOnly", VarGet(s, "Property.AttrReadOnly"));
        VarSet(s, "Property.System", VarGet(s, "Property.AttrSystem"));
        if (FilePropertiesApply(s) != 0) {
            DisplayFrameDrop(s);
            PanelDialogRun(s, "property");
            return;
        }
    }
    // Set here but not reset when nothing changed, so a change made in an earlier panel of the
    // queue still leads to a refresh.
    if (changed) VarSet(s, "ZFLIST.PROPREFRESH", "TRUE");
    Resume(s, 'I');
}

bool PanelFileDialogResume(Session* s) {
    const DisplayFrame* top = DisplayFrameTop(s);
    if (!top || top->kind != "dialog" || !FlistCurrent(s)) return false;
    const std::string name = AsciiUpper(top->name);
    if (name != "RENAME" && name != "PROPERTY") return false;
    // Cancelling goes through the same step as completing, so a refresh owed by an earlier panel
    // is not lost.
    Resume(s, name == "RENAME" ? 'R' : 'I');
    return true;
}
