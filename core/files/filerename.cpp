/*
 * Renames a file or folder in two steps that share two session variables. FileRenameVerb checks
 * the path, fills the variables and runs the dialog, handing it FileRenameApply, which reads them
 * back, renames on disk and then brings the file list into line. The list is touched only after
 * the disk rename succeeded.
 */
#include "core/files/filerename.h"

#include "core/files/dirlist.h"
#include "core/files/flist.h"
#include "core/files/verbdialog.h"
#include "core/profiles/path.h"
#include "core/session/cmdtables.h"
#include "core/session/dialogs.h"
#include "core/session/frame.h"
#include "core/session/frontend.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/var.h"
#include "platform/os/files.h"

namespace {

struct RenameFields {
    const char* oldName;
    const char* newName;
};

// Both steps take the names from here, so the variables filled before the dialog are the ones read
// after it.
RenameFields Fields(Session* s) {
    if (SessionIsTolmar(s)) return {"Rename.File.Current", "Rename.File.New"};
    return {"Rename.OldName", "Rename.NewName"};
}

}  // namespace

int FileRenameVerb(Session* s, const std::string& path) {
    if (!OsExists(path)) {
        ShowMsg(s, "FILESERV65", "%s does not exist.", path.c_str());
        return -1;
    }
    if (!PathIsFullyQualified(path)) {
        ShowMsg(s, "FILESERV70", "RENAME requires fully qualified file name.");
        return -1;
    }
    RenameFields f = Fields(s);
    VarSet(s, f.oldName, path);
    // Starts as the present base name; left unedited, it builds the old path again and nothing is
    // renamed.
    VarSet(s, f.newName, OsBaseName(path));
    return FileVerbDialogRun(s, "Rename", FileRenameApply, false);
}

int FileRenameApply(Session* s) {
    bool tolmar = SessionIsTolmar(s);
    RenameFields f = Fields(s);
    std::string oldPath = VarGet(s, f.oldName);
    std::string newName = VarGet(s, f.newName);
    if (newName.empty()) return 0;
    if (newName.find_first_of("*?") != std::string::npos) {
        ShowMsg(s, tolmar ? "FILESERV75" : "FILESERV125",
                "RENAME: not allowed to specify wildcard characters in new name.");
        return 1;
    }
    // A bare name stays in the old folder: /a/b.txt with c.txt gives /a/c.txt. Trailing slashes
    // are dropped before the comparison below, so b.txt/ still counts as unchanged.
    std::string newPath =
        PathIsFullyQualified(newName) ? newName : OsPathJoin(OsDirName(oldPath), newName);
    while (newPath.size() > 1 && newPath.back() == '/') newPath.pop_back();
    if (newPath == oldPath) return 0;
    // Never over an existing name: the file there stays as it is.
    if (OsRenameNoReplace(oldPath, newPath) != 0) {
        ShowMsg(s, tolmar ? "FILESERV95" : "FILESERV150", "File not %s:\n\n%s", "renamed",
                oldPath.c_str());
        return 1;
    }
    // The entry is looked up by the old path, since the list has not yet heard of the rename.
    if (DirEntry* e = FlistEntryFind(s, oldPath)) {
        // A file moved to another folder is no longer in this listing.
        if (OsDirName(newPath) == OsDirName(oldPath)) {
            DirEntryRename(e, OsBaseName(newPath));
            FlistPaint(s);
        } else {
            FlistEntryRemove(s, e);
        }
    }
    return 0;
}
