/*
 * Deletes one file or folder tree and then takes its entry out of the current file list.
 * FileDelete checks the path first, then either hands a folder to DeleteFolder or deletes a file
 * itself after the optional question and recycling. Both branches meet at the list update, which
 * is reached only when the item was really deleted.
 */
#include "core/files/filedelete.h"

#include "core/files/filerecycle.h"
#include "core/files/flist.h"
#include "core/profiles/path.h"
#include "core/session/ask.h"
#include "core/session/cmdtables.h"
#include "core/session/msg.h"
#include "core/session/ossvc.h"
#include "core/session/var.h"
#include "platform/os/files.h"

namespace {

bool Asked(Session* s, const std::string& question) {
    AskYesNo(s, question);
    return VarGet(s, "ZYESNOANSWER") == "YES";
}

// A folder: the recycling warning where it applies, the question, then the tree. -1 on No in the
// Lumira edition, 0 in the Tolmar one, whose confirmation is an option.
int DeleteFolder(Session* s, const std::string& path, bool recycle) {
    bool tolmar = SessionIsTolmar(s);
    // The option is consulted only in the Tolmar edition; elsewhere a folder always needs a Yes.
    bool confirm = !tolmar || VarGet(s, "ZFLOPTION.CONFIRMDELETE") == "TRUE";
    if (confirm) {
        if (recycle && OsBaseName(path) != kRecycleFolder)
            ShowMsg(s, "",
                    "Under OPTIONS, item GENERAL, you set 'Save deleted files ...' = "
                    "ON.\n\nDeleted directories can not be recovered.");
        std::string question =
            tolmar ? "OK to delete DIRECTORY, all its files, all sub-directories, and all their "
                     "files?\n\n"
                   : "OK to delete DIRECTORY and ALL its files?\n\n";
        if (!Asked(s, question + path)) return tolmar ? 0 : -1;
    }
    return DirDeleteTree(s, path) == 0 ? 0 : -1;
}

}  // namespace

int FileDelete(Session* s, const std::string& given) {
    bool tolmar = SessionIsTolmar(s);
    std::string path = given;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    OsFileInfo info;
    // The path is examined without following a link, so a link to a folder takes the file branch
    // and the folder's tree is not walked.
    if (OsFileInfoGet(path, false, &info) != 0) {
        ShowMsg(s, tolmar ? "FILESERV5" : "FILESERV15", "%s does not exist.", path.c_str());
        return -1;
    }
    if (!PathIsFullyQualified(path)) {
        ShowMsg(s, tolmar ? "FILESERV10" : "FILESERV20",
                "DELETE requires fully qualified file name.");
        return -1;
    }
    if (path == "/") {
        ShowMsg(s, "FILESERV24", "Not allowed to delete the root directory:\n\n%s", path.c_str());
        return -1;
    }
    bool recycle = VarGet(s, "ZRECYCLE") == "TRUE";
    if (info.type == OS_TYPE_DIR) {
        int rc = DeleteFolder(s, path, recycle);
        // DeleteFolder also returns 0 for a No in the Tolmar edition. Checking that the folder is
        // gone keeps its entry listed in that case.
        if (rc != 0 || OsExists(path)) return rc;
    } else {
        // A regular file without the owner's write bit is not asked about here: mode 0444 skips
        // this question, 0644 gets it.
        if (tolmar && VarGet(s, "ZFLOPTION.CONFIRMDELETE") == "TRUE" &&
            !(info.type == OS_TYPE_FILE && !(info.mode & 0200)) &&
            !Asked(s, "OK to delete file?\n\n" + path))
            return 0;
        // A copy that could not be made keeps the file, and the delete is not done.
        if (recycle && FileRecycle(s, path) != 0) return -1;
        if (OS_file_delete(s, path) != 0) return -1;
    }
    if (DirEntry* e = FlistEntryFind(s, path)) FlistEntryRemove(s, e);
    return 0;
}
