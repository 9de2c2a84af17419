/*
 * Turns a name into a full path and gets an edit task running on it, here or in another program
 * instance. FileOpenInEditor resolves the name, checks its length, tries the hook kept in the
 * session, and otherwise pushes a frame and creates the task; the current file list is then marked
 * to match. A relative name depends on the frame on top, so it is resolved before the new frame is
 * pushed.
 */
#include "core/files/fileopen.h"

#include <string>

#include "core/edit/task.h"
#include "core/edit/tasklife.h"
#include "core/files/dirlist.h"
#include "core/files/flist.h"
#include "core/profiles/path.h"
#include "core/session/frame.h"
#include "core/session/frontend.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/os/env.h"

namespace {

std::string CurrentFolder() {
    std::string folder = OsCurrentFolder();
    return folder.empty() ? "/" : folder;
}

// With no current task the file opens in this instance whatever the setting; a value other than
// these four also means no.
bool NewInstanceWanted(Session* s) {
    if (!SessionGetCurrentTask(s)) return false;
    const std::string how = VarGet(s, "ZEDIT.NEWEDITS");
    return how == "NewSessionFullOverlay" || how == "NewSessionCascade" ||
           how == "NewSessionSideBySide" || how == "NewSessionOverUnder";
}

// The current list shows what the open did: the entry's action, or, for a file new in the list's
// folder, a refresh when the list is shown again (not in the Tolmar edition).
void FlistMarkOpened(Session* s, const std::string& path, char mode) {
    FlistWindow* list = FlistCurrent(s);
    if (!list) return;
    const bool tolmar = EditIsTolmar(s);
    if (DirEntry* e = FlistEntryFind(s, path)) {
        if (mode == 'B') e->action = DIRACT_BROWSE;
        if (mode == 'E') e->action = DIRACT_EDIT;
        if (mode == 'V') e->action = tolmar ? DIRACT_USERCMD : DIRACT_VIEW;
        return;
    }
    if (tolmar || list->locked) return;
    const char* first = FlistFirstPath(list);
    if (!first) return;
    std::string folder = first;
    if (folder.empty() || folder.back() != '/') folder += '/';
    // The path through its last slash must equal the folder exactly: /a/b/c.txt gives /a/b/ and
    // matches a list of /a/b, while /a/b/d/x gives /a/b/d/ and does not.
    if (path.compare(0, path.rfind('/') + 1, folder) == 0) list->changed = true;
}

}  // namespace

// An unset variable, a missing front end hook or one that returns false leaves the folder empty,
// which falls back to the current folder.
std::string FileFolderOfTopFrame(Session* s) {
    const DisplayFrame* top = DisplayFrameTop(s);
    std::string folder;
    if (top && top->kind == "task" && SessionGetCurrentTask(s)) {
        folder = VarGet(s, "ZDSNPATH");
    } else if (top && top->kind == "filelist" && FlistCurrent(s)) {
        FlistReturnInfo info;
        if (auto f = Frontend(s).flistReturnInfo; f && f(s, FlistCurrent(s), &info))
            folder = info.firstPath;
    }
    return folder.empty() ? CurrentFolder() : folder;
}

std::string FileFullPathOfTyped(Session* s, std::string_view name) {
    return PathMakeFull(s, FileFolderOfTopFrame(s), name);
}

void FileOpenSetNewInstance(Session* s, FileOpenNewInstanceFn fn) {
    s->edit.newInstance = fn;
}

int FileOpenInEditor(Session* s, std::string_view name, char mode) {
    std::string folder;
    std::string shortName(name);
    if (PathIsFullyQualified(name)) {
        size_t slash = name.rfind('/');
        shortName = std::string(name.substr(slash + 1));
    } else {
        // A file list on top is not consulted here; a caller that wants its folder passes the full
        // path from FileFullPathOfTyped.
        const DisplayFrame* top = DisplayFrameTop(s);
        if (top && top->kind == "task") folder = VarGet(s, "ZDSNPATH");
        if (folder.empty()) folder = CurrentFolder();
    }
    const std::string path = PathMakeFull(s, folder, name);
    // 255 bytes pass and 256 are refused, before there is a frame to undo.
    if (path.size() > kOpenPathMax) {
        if (EditIsTolmar(s))
            ShowMsg(s, "FILESERV80", "Path+Filename too long '%s'", path.c_str());
        else
            ShowMsg(s, "FILESERV135", "Drive+Path+Filename too long '%s'", path.c_str());
        return -1;
    }
    if (s->edit.newInstance && NewInstanceWanted(s)) {
        int rc = s->edit.newInstance(s, path, mode);
        if (rc < 0) return rc;
        if (rc == 0) {
            FlistMarkOpened(s, path, mode);
            return 0;
        }
    }
    // Taken before the push, so that a failed TaskNew can be undone by popping the task frame and
    // whatever was stacked on it meanwhile.
    const size_t frames = s->frames.size();
    DisplayFramePush(s, "task", shortName);
    if (!TaskNew(s, path, mode)) {
        // The Tolmar edition leaves the frames to an initial macro that ended the task over a
        // file list.
        if (EditIsTolmar(s) && VarGet(s, "ZTASKENDBYIMAC") == "TRUE") {
            const DisplayFrame* top = DisplayFrameTop(s);
            if (top && top->kind == "filelist") return 0;
        }
        while (s->frames.size() > frames) DisplayFramePop(s);
        return -1;
    }
    FlistMarkOpened(s, path, mode);
    return 0;
}
