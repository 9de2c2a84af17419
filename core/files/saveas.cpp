/*
 * Moves a task to a new file name and saves it there. Both editions turn the typed text into a
 * full target path and check it for a directory, an existing file and a different profile, but
 * they differ in how they ask or refuse. The two paths meet in SaveAsApply, which switches the
 * task to the target first, then saves, and switches everything back if the save fails.
 */
#include "core/files/saveas.h"

#include "core/edit/cursor.h"
#include "core/edit/task.h"
#include "core/edit/taskbar.h"
#include "core/edit/tasklife.h"
#include "core/edit/taskprofile.h"
#include "core/files/fileload.h"
#include "core/files/filesave.h"
#include "core/files/flist.h"
#include "core/profiles/profile.h"
#include "core/session/ask.h"
#include "core/session/command.h"
#include "core/session/dialogs.h"
#include "core/session/dsnvars.h"
#include "core/session/history.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/ossvc.h"
#include "core/session/session.h"
#include "core/session/title.h"
#include "core/session/var.h"
#include "platform/os/files.h"

namespace {

// A typed name without a folder goes into the current file's folder.
std::string TargetOf(Session* s, std::string name) {
    // A slash anywhere leaves the name as typed; "x.txt" with ZDSNPATH "/home/a" becomes
    // "/home/a/x.txt".
    if (name.find('/') != std::string::npos) return name;
    std::string folder = VarGet(s, "ZDSNPATH");
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder + name;
}

// The target is the task's own file by another spelling or link.
bool SameFile(const Task* task, const std::string& target) {
    // Device and inode together identify a file, whatever its path. A target that doesn't exist
    // yet fails the second lookup and so counts as a different file.
    OsFileInfo a, b;
    return OsFileInfoGet(task->fileSpec, true, &a) == 0 && OsFileInfoGet(target, true, &b) == 0 &&
           a.device == b.device && a.inode == b.inode;
}

// Compares the profile the target's name selects with the task's current one, by name and without
// regard to case.
bool SameProfile(Session* s, Task* task, const std::string& target) {
    return AsciiUpper(FileProfileSelect(s, target)) == AsciiUpper(TaskProfile(task)->ProfileName);
}

void LumiraSaveAs(Session* s, Task* task, std::string_view ops) {
    std::string target(ops);
    PathTextNormalize(&target);
    if (!target.empty()) {
        target = TargetOf(s, target);
    } else {
        std::string start = VarGet(s, "ZDSNPATH");
        if (start.empty()) start = "/";
        const std::string ext = VarGet(s, "ZDSNEXT");
        FileBrowse(s, &target, start, ext.empty() ? "*.*" : "*." + ext);
        // Set before the empty test, so a dialog that returns no name also clears the variable.
        VarSet(s, "ZCOMP.SPEC.OLD", target);
        if (target.empty()) return;
    }
    OsFileInfo info;
    if (OsFileInfoGet(target, true, &info) == 0) {
        if (info.type == OS_TYPE_DIR) {
            ShowMsg(s, "SAVEAS5", "Target file is a directory, please provide file name.");
            return;
        }
        // Saving onto the task's own file needs no overwrite question.
        if (!SameFile(task, target)) {
            if (!AskOkCancel(s, "File already exists, OK to overwrite it?")) return;
        }
    }
    if (!SameProfile(s, task, target)) {
        ShowMsg(s, "SAVEAS15", "Not allowed to specify different file type, use rename.");
        return;
    }
    SaveAsApply(task, target);
}

void TolmarSaveAs(Session* s, std::string_view ops) {
    std::string name(ops);
    PathTextNormalize(&name);
    if (name.empty()) {
        PrimaryCommandRun(s, "DIALOG SAVEAS");
        return;
    }
    VarSet(s, "SaveAs.Filename", name);
    SaveAsNamed(s, name);
}

}  // namespace

int SaveAsNamed(Session* s, std::string_view typed) {
    std::string name(typed);
    PathTextNormalize(&name);
    // Works on the session's current task, so the Tolmar path does not use the task given to
    // SaveAsCommand.
    Task* task = SessionGetCurrentTask(s);
    if (!task) {
        ShowMsg(s, "DLGSAVEAS25", "no edit/browse active, command ignored");
        return -1;
    }
    const std::string target = TargetOf(s, name);
    OsFileInfo info;
    if (OsFileInfoGet(target, true, &info) == 0) {
        if (info.type == OS_TYPE_DIR) {
            ShowMsg(s, "DLGSAVEAS5", "target file is directory, provide file name");
            return -1;
        }
        if (!SameFile(task, target)) {
            ShowMsg(s, "DLGSAVEAS10", "'%s' already exists.", target.c_str());
            return -1;
        }
    }
    if (!SameProfile(s, task, target)) {
        ShowMsg(s, "DLGSAVEAS20", "not allowed to change file type, use rename");
        return -1;
    }
    if (SaveAsApply(task, target) != 0) return -1;
    // As after a copy: a file list showing the new file's folder is refreshed onto it.
    FlistPendLocateSet(s, target, false);
    CursorToCommandLine(task);
    return 0;
}

int SaveAsApply(Task* task, const std::string& target) {
    Session* s = task->session;
    // Lines not read yet come from the old file, so they are loaded before the reader gives up its
    // descriptor.
    FileLoadRest(task);
    FileReader* r = TaskGetFileReader(task);

    // The old file stays open (and locked) until the new one is safely written, so that a failed
    // save can give the task back what it had; the task's own file under another name is let go
    // first, as the save's reopen takes its lock.
    struct Old {
        std::string fileSpec;
        char mode;
        int lcmdWidth;
        int fd = -1;
        bool locked = false;
        int64_t time = 0;
        uint64_t size = 0, device = 0, inode = 0;
    } old{task->fileSpec, TaskGetMode(task), TaskGetLcmdWidth(task)};
    const bool same = SameFile(task, target);
    // Noted before FileReaderClose below can change the flag; the failure path needs the original
    // state to take the lock again.
    const bool wasLocked = r && r->locked;
    if (r) {
        if (same) FileReaderClose(task);
        old.fd = r->fd;
        old.locked = r->locked;
        old.time = r->savedTime;
        old.size = r->savedSize;
        old.device = r->savedDevice;
        old.inode = r->savedInode;
        // Taking the descriptor out of the reader leaves "old" as its holder, so closing or
        // reopening the reader during the save doesn't touch the old file.
        r->fd = -1;
        r->locked = false;
        // The new file is not the one whose time was taken: SAVE's changed-elsewhere test is off.
        r->savedTime = 0;
    }
    // FileSave takes no target, so the task must already carry the new name and edit mode when it
    // runs.
    TaskSetFileSpec(task, target);
    TaskSetMode(task, 'E');
    TaskSetLcmdWidth(task, TaskLcmdWidthFor(s, 'E'));

    if (FileSave(task, 0) != 0) {
        // Drops whatever the failed save left open on the target. This must come before the old
        // descriptor is put back, or the close would hit the old file instead.
        FileReaderClose(task);
        TaskSetFileSpec(task, old.fileSpec);
        TaskSetMode(task, old.mode);
        TaskSetLcmdWidth(task, old.lcmdWidth);
        if (r) {
            r->fd = old.fd;
            r->locked = old.locked;
            r->savedTime = old.time;
            r->savedSize = old.size;
            r->savedDevice = old.device;
            r->savedInode = old.inode;
            // Here the old descriptor was closed up front, so restoring the fields is not enough
            // and the file has to be opened again.
            if (same && wasLocked) FileReaderReopen(task);
        }
        return -1;
    }
    // From here on there is no way back; the old file is let go only after the save succeeded.
    if (old.fd >= 0) OsFileClose(old.fd);

    task->cursorMoved = true;
    task->repaintNeeded = true;
    MainTitleUpdate(s);
    TaskBarLayout(s);
    FileHistoryAdd(s, target);
    SetDsnVars(s, target);
    return 0;
}

void SaveAsCommand(Session* s, Task* task, std::string_view ops) {
    if (EditIsTolmar(s)) {
        TolmarSaveAs(s, ops);
        return;
    }
    if (task) LumiraSaveAs(s, task, ops);
}
