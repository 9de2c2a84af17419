/*
 * Opens a file list from its definition by passing the settings on from one group of variables to
 * another. DynListRead fills DYNLIST.READ., CommandsCheck may blank the command and macros there,
 * and Copy hands the values on under the prefix of the list to open. The order matters: blanking
 * after the copy would leave the old values in the copied variables. The Tolmar edition branches
 * off right after the read.
 */
#include "core/files/dynlist_open.h"

#include <string>

#include "core/files/dynlist.h"
#include "core/session/ask.h"
#include "core/session/cmdtables.h"
#include "core/session/command.h"
#include "core/session/dialogs.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/os/env.h"
#include "platform/os/files.h"

namespace {

std::string Read(Session* s, const char* name) {
    return VarGet(s, std::string("DYNLIST.READ.") + name);
}

// DYNLIST.READ.<from> into <prefix><to> for each name.
void Copy(Session* s, const char* prefix, std::initializer_list<const char*> names) {
    for (const char* n : names) VarSet(s, std::string(prefix) + n, Read(s, n));
}

// A definition any other user could have planted: in a shared folder and not the user's own, or
// open to others' writes.
bool Untrusted(Session* s, std::string_view folder, std::string_view name) {
    // The folders are compared as text, so a caller must pass the user's folder just as
    // DynListFolder spells it to skip the file check.
    if (folder == DynListFolder(s, "User")) return false;
    std::string path;
    DynListPath(s, folder, name, &path);
    OsFileInfo info;
    // If the file's details cannot be had, the user is asked.
    if (OsFileInfoGet(path, true, &info) != 0) return true;
    // The mask 022 holds the write bits of group and others: mode 0664 gives 020 and leads to the
    // question, 0644 gives 0.
    return info.owner != OsUserId() || (info.mode & 022) != 0;
}

// The queued command and the macros of an untrusted definition are used only when the user agrees.
void CommandsCheck(Session* s, std::string_view folder, std::string_view name) {
    if (Read(s, "QUEUECMD").empty() && Read(s, "IMACRO").empty() && Read(s, "XMACRO").empty())
        return;
    if (!Untrusted(s, folder, name)) return;
    AskYesNo(s, "Dynamic File List '" + std::string(name) +
                    "' in path 'AllUsers' may have been changed by another user.\n\nIt names a "
                    "command or macros to run for the files it opens. Do you want to use them?");
    // Any answer other than YES, an empty one included, blanks all three values.
    if (VarGet(s, "ZYESNOANSWER") == "YES") return;
    for (const char* n : {"QUEUECMD", "IMACRO", "XMACRO"})
        VarSet(s, std::string("DYNLIST.READ.") + n, "");
}

void OpenTolmar(Session* s) {
    Copy(s, "ZFLOPTION.",
         {"PROFILE", "IMACRO", "XMACRO", "SHOW.FIELD.SIZE", "SHOW.FIELD.DATE", "SHOW.FIELD.ATTR",
          "SHOW.FIELD.ACTION", "SHOW.DIRS", "SHOW.FILES", "ATTR.ARCHIVE", "ATTR.READONLY",
          "ATTR.SYSTEM", "ATTR.HIDDEN", "OPENWITH"});
    // A definition has no keys for the next three, so they get fixed values here and nothing set
    // for an earlier list stays in them.
    VarSet(s, "ZFLOPTION.MAXRECLEN", "");
    VarSet(s, "ZFLOPTION.DIRMASK", "*.*");
    VarSet(s, "ZFLOPTION.RECURS", "FALSE");
    VarSet(s, "ZFLISTPXBPATH", Read(s, "PATH"));
    VarSet(s, "ZFLISTPXBEXT", Read(s, "TYPE"));
    // The folder and mask travel in variables: nothing of the file enters the command text.
    PrimaryCommandRun(s, "FILELIST NEWSTANDARD");
}

}  // namespace

int DynListOpenList(Session* s, std::string_view folder, std::string_view name) {
    if (DynListRead(s, folder, name) != 0) return -1;
    if (SessionIsTolmar(s)) {
        OpenTolmar(s);
        return 0;
    }
    CommandsCheck(s, folder, name);
    // The comparison is exact: "FileList", the default, and any other text take the branch of the
    // ordinary list.
    const bool quick = Read(s, "LISTSTYLE") == "QuickList";
    if (quick) {
        Copy(s, "ZQL.", {"PATH", "TYPE", "SHOW.DIRS", "SHOW.FILES", "OPENWITH"});
        VarSet(s, "ZQL.LOCK", "FALSE");
        VarSet(s, "FLISTQUICK.LIST.TOP", "0");
    } else {
        Copy(s, "ZOPEN.", {"PATH", "TYPE", "SHOW.DIRS", "SHOW.FILES", "OPENWITH"});
    }
    // From here on both styles fill the ZOPEN. variables. For the Quick List only the path, type,
    // show switches and OPENWITH went to ZQL. instead.
    VarSet(s, "ZOPEN.DIRMASK", "*.*");
    Copy(s, "ZOPEN.",
         {"QUEUECMD", "PROFILE", "IMACRO", "XMACRO", "SHOW.FIELD.SIZE", "SHOW.FIELD.DATE",
          "SHOW.FIELD.ATTR", "SHOW.FIELD.ACTION", "ATTR.ARCHIVE", "ATTR.READONLY", "ATTR.SYSTEM",
          "ATTR.HIDDEN"});
    VarSet(s, "ZOPEN.MAXRECLEN", "");
    VarSet(s, "ZOPEN.RECURS", "FALSE");
    if (quick)
        QuickListOpen(s);
    else
        FlistOpenVEKApply(s);
    return 0;
}
