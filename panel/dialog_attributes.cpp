/*
 * Applies the attributes dialog to the listed files of the current file list. Only ReadOnly
 * reaches the files, as a change of their write bits; the other boxes bring messages. After at
 * least one success the choice is stored in ZFLOPTION.ATTR.* and the list is refreshed.
 */
#include "panel/dialog_attributes.h"

#include <string>

#include "core/files/dirlist.h"
#include "core/files/flist.h"
#include "core/session/command.h"
#include "core/session/dialogs.h"
#include "core/session/frame.h"
#include "core/session/msg.h"
#include "core/session/var.h"
#include "panel/frames.h"
#include "platform/os/files.h"

namespace {

struct Attr {
    const char* name;  // the dialog's and the option's word
    bool on;
};

// The file's write bits taken (read-only) or the owner's given back; 0, or -1.
int ReadOnlySet(const std::string& path, bool readOnly) {
    OsFileInfo info;
    if (OsFileInfoGet(path, true, &info) != 0) return -1;
    // Taking clears all three write bits, giving back sets only the owner's: 0664 becomes 0444,
    // and then 0644.
    const unsigned mode = readOnly ? info.mode & ~0222u : info.mode | 0200u;
    // A mode that is already right counts as success without a chmod.
    return mode == info.mode ? 0 : OsChmod(path, mode);
}

}  // namespace

void PanelAttributesShow(Session* s) {
    const DisplayFrame* top = DisplayFrameTop(s);
    if (top && top->kind == "filelist") DialogShow(s, "Attributes");
}

void PanelAttributesApply(Session* s) {
    FlistWindow* list = FlistCurrent(s);
    if (!list || !list->listing) {
        PanelDisplayFramePop(s);
        return;
    }
    Attr attrs[] = {{"ARCHIVE", false}, {"READONLY", false}, {"SYSTEM", false}, {"HIDDEN", false}};
    // Same order as attrs, since the loop pairs the two by index.
    const char* fields[] = {"Archive", "ReadOnly", "System", "Hidden"};
    bool any = false;
    for (size_t i = 0; i < 4; ++i) {
        attrs[i].on = VarGet(s, std::string("Attributes.Attr.") + fields[i]) == "TRUE";
        any = any || attrs[i].on;
    }
    if (!any) {
        ShowMsg(s, "DLGATTRIBUTES10", "ATTRIBUTES command, must check at least one attribute.");
        DialogShowAgain(s, "ATTRIBUTES");
        return;
    }
    // Only read-only exists as an attribute here; the hidden state is the name itself.
    if (attrs[3].on)
        ShowMsg(s, "FILESERV121",
                "The Hidden attribute is a name starting with '.' here; use RENAME to change it.");
    if (attrs[0].on || attrs[2].on)
        ShowMsg(s, "FILESERV122",
                "The Archive and System attributes do not exist here and were not set.");
    // Counts files that succeeded, including those whose mode needed no change.
    int set = 0;
    for (const DirEntry* e : list->listing->files) {
        // Hidden entries and marker rows are left alone.
        if (!e || e->hidden || e->isMarker) continue;
        const std::string path = e->path + e->name;
        if (ReadOnlySet(path, attrs[1].on) != 0)
            ShowMsg(s, "DLGATTRIBUTES5", "Error setting file attributes for:\n\n%s", path.c_str());
        else
            ++set;
    }
    if (set > 0)
        for (const Attr& a : attrs)
            VarSet(s, std::string("ZFLOPTION.ATTR.") + a.name, a.on ? "MustBeOn" : "Ignore");
    // The dialog is closed before REFRESH runs, so the command does not meet it on top.
    PanelDisplayFramePop(s);
    if (set > 0) PrimaryCommandRun(s, "REFRESH");
}
