/*
 * Carries out one operation on a file or folder given by its full path, found by comparing a verb
 * word with the known ones in turn. Many verbs go straight to other modules; those written here
 * first check what the path is, report a refusal by message, and then start the launcher, dialog,
 * printer or touch. Details for a dialog travel in session variables, which have to be set before
 * the call that needs them. The edition decides the message ids and a few of the verbs.
 */
#include "core/files/fileverb.h"

#include <string>

#include "core/edit/stand_ins.h"
#include "core/edit/task.h"
#include "core/files/dirlist.h"
#include "core/files/fileclipboard.h"
#include "core/files/filecopy_verb.h"
#include "core/files/filedelete.h"
#include "core/files/fileopen.h"
#include "core/files/fileprops.h"
#include "core/files/filerecycle.h"
#include "core/files/filerename.h"
#include "core/files/flatfileprint.h"
#include "core/files/flist.h"
#include "core/profiles/path.h"
#include "core/profiles/regapp.h"
#include "core/session/command.h"
#include "core/session/dsnvars.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/usercmd.h"
#include "core/session/var.h"
#include "platform/os/files.h"

namespace {

// The Tolmar edition numbers the same texts differently.
const char* Id(Session* s, const char* lumira, const char* tolmar) {
    return EditIsTolmar(s) ? tolmar : lumira;
}

int CopyOrMove(Session* s, const std::string& path, bool move) {
    // The folder test only chooses the title, such as "Move Directory"; the same copy or move call
    // serves files and folders.
    const bool dir = OsIsDir(path);
    VarSet(s, "ZCOPY.TITLE", std::string(move ? "Move " : "Copy ") + (dir ? "Directory" : "File"));
    return move ? FileMoveVerb(s, path) : FileCopyVerb(s, path);
}

}  // namespace

int FileOpenWithApp(Session* s, const std::string& path) {
    if (OsIsDir(path)) {
        ShowMsg(s, Id(s, "FILESERV45", "FILESERV17"), "Can not apply 'Open' verb to a directory.");
        return -1;
    }
    int rc = RegExtLaunch(s, path);
    if (rc != 0) {
        // The extension is worked out for the message alone. Each nonzero launcher result gives
        // this one message and is then returned unchanged.
        const std::string ext = PathExtUpper(s, path);
        ShowMsg(s, Id(s, "FILESERV50", "FILESERV20"),
                "File extension  '%s'  is not bound to an application.\n\nClick on menu OPTIONS, "
                "item REGISTER EXT to create a new registered extension.",
                ext.c_str());
    }
    return rc;
}

int FileOpenWithDialog(Session* s, const std::string& path) {
    if (OsIsDir(path)) {
        ShowMsg(s, Id(s, "FILESERV55", "FILESERV22"), "Can not apply 'With' verb to a directory.");
        return 0;
    }
    // Set before the command runs, because the command text names only the dialog and not the
    // file.
    VarSet(s, "ZREGAPPFILESPEC", path);
    PrimaryCommandRun(s, "DIALOG REGAPP");
    return 0;
}

int FilePrintVerb(Session* s, const std::string& path) {
    if (!OsExists(path)) {
        ShowMsg(s, Id(s, "FILESERV60", "FILESERV25"), "%s does not exist.", path.c_str());
        return -1;
    }
    // The path doubles as the page title. The print result is not passed on, so 0 means only that
    // the file existed and printing was tried.
    FlatFilePrint(s, path, path);
    return 0;
}

int FileTouch(Session* s, const std::string& path) {
    if (OsIsDir(path)) {
        ShowMsg(s, Id(s, "FILESERV75", "FILESERV55"), "Can not TOUCH directory.");
        return -1;
    }
    if (int rc = OsTouch(path); rc != 0) {
        ShowMsg(s, Id(s, "FILESERV80", "FILESERV60"),
                "Unable to change date and time on file:\n\n%s", path.c_str());
        return rc;
    }
    // Marks the current list as changed if the file belongs to it, since the new time may alter
    // its row or its place in the sort order.
    FlistPendLocateSet(s, path, false);
    return 0;
}

int FileUserCmd(Session* s, const std::string& path) {
    SetDsnVars(s, path);
    UserCmdRun(s, "");
    // Looked up only after the run, so no entry pointer is held across it. A file that is not
    // listed simply gets no mark.
    if (DirEntry* e = FlistEntryFind(s, path)) e->action = DIRACT_USERCMD;
    return 0;
}

int FileVerbDispatch(Session* s, const std::string& path, std::string_view verb) {
    const bool tolmar = EditIsTolmar(s);
    if (verb == "BROWSE") return FileOpenInEditor(s, path, 'B');
    if (verb == "EDIT") return FileOpenInEditor(s, path, 'E');
    if (verb == "VIEW") return FileOpenInEditor(s, path, 'V');
    if (verb == "COPY...") return CopyOrMove(s, path, false);
    // The bare word works in one edition only; in the other it matches nothing below and ends in
    // -1.
    if (verb == "MOVE..." || (tolmar && verb == "MOVE")) return CopyOrMove(s, path, true);
    if (verb == "DELETE") return FileDelete(s, path);
    if (verb == "RESTORE") return FileRestore(s, path);
    if (verb == "RENAME") return FileRenameVerb(s, path);
    // The property sheet is not built yet.
    if (verb == "INFO") return FileProperties(s, path);
    if (verb == "OPEN") return FileOpenWithApp(s, path);
    if (verb == "WITH") return FileOpenWithDialog(s, path);
    if (verb == "PRINT") return FilePrintVerb(s, path);
    if (verb == "TOUCH") return FileTouch(s, path);
    if (verb == "USERCMD") return FileUserCmd(s, path);
    if (!tolmar) {
        if (verb == "CUTX") return FileClipboardAdd(s, "CUT", path);
        if (verb == "COPYX") return FileClipboardAdd(s, "COPY", path);
        if (verb == "PASTEX") return FileClipboardPaste(s, path);
    }
    return -1;
}
