#include "panel/flist_copy.h"

#include <string>
#include <vector>

#include "core/files/dirlist.h"
#include "core/files/filecopy_verb.h"
#include "core/files/flist.h"
#include "core/files/flist_commands.h"
#include "core/profiles/path.h"
#include "core/session/ask.h"
#include "core/session/dialogs.h"
#include "core/session/frame.h"
#include "core/session/msg.h"
#include "core/session/ossvc.h"
#include "core/session/title.h"
#include "core/session/var.h"
#include "panel/dialog_run.h"
#include "panel/flist.h"
#include "panel/flist_commands.h"
#include "panel/flist_enter.h"
#include "panel/frames.h"
#include "panel/panel.h"
#include "panel/panelstate.h"
#include "platform/os/files.h"
#include "platform/ui/ui.h"

namespace {

// What one source's copy came to: a failure (the COPY dialog comes back), or an end that is none;
// changed when the disk under the list changed (the list is refreshed once, afterwards).
struct CopyResult {
    bool failed = false;
    bool changed = false;
    int action = DIRACT_NONE;  // DIRACT_COPY or DIRACT_MOVE once the source was copied whole
};

std::string NoTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// The path with its symbolic links resolved as far as it exists, the rest appended as typed.
std::string Resolved(const std::string& path) {
    if (path.empty() || path == "/") return path;
    if (OsExists(path)) {
        std::string r = OsResolvePath(path);
        return r.empty() ? path : r;
    }
    return OsPathJoin(Resolved(OsDirName(path)), OsBaseName(path));
}

// The new extension on a target name: replaces the one it has, or ("*ext") is appended whole.
std::string WithNewExt(const std::string& path, const std::string& ext) {
    std::string name = OsBaseName(path);
    if (ext[0] == '*') {
        name += ext.substr(1);
    } else {
        size_t dot = name.rfind('.');
        if (dot == std::string::npos)
            name += "." + ext;
        else
            name = name.substr(0, dot + 1) + ext;
    }
    return OsPathJoin(OsDirName(path), name);
}

bool Asked(Session* s, const std::string& question) {
    AskYesNo(s, question);
    return VarGet(s, "ZYESNOANSWER") == "YES";
}

// The Action code of a copied source on its entry (null: none is listed).
void Mark(Session* s, DirEntry* e, int action) {
    if (!e || action == DIRACT_NONE) return;
    e->action = action;
    if (PanelFlist* pf = PanelFlistCurrent(s)) pf->actionsChanged = true;
}

// A source copied whole: a copy is to be marked Copied; a move deletes it (remove) and is to be
// marked Moved.
CopyResult Copied(Session* s, const std::string& src, bool move,
                  int (*remove)(Session*, const std::string&)) {
    CopyResult r;
    r.changed = true;
    if (move && remove(s, src) != 0) {
        FileServiceFailMsg(s, src, "MOVE");
        r.failed = true;
        return r;
    }
    r.action = move ? DIRACT_MOVE : DIRACT_COPY;
    return r;
}

CopyResult CopyOneFile(Session* s, const std::string& src, const std::string& target, bool move) {
    CopyResult r;
    std::string dst = OsIsDir(target) ? OsPathJoin(target, OsBaseName(src)) : target;
    const std::string ext = VarGet(s, "ZCOPY.NEWEXT");
    if (!ext.empty() && ext != "*") dst = WithNewExt(dst, ext);
    // Names are told apart by case here: only the same text or the same file is the source.
    // The target first: most often it does not exist, and then the source is not looked at.
    if (dst == src || OsSameFile(dst, src)) {
        if (move) {
            ShowMsg(s, "", "Not allowed to move to SELF:\n\n%s", dst.c_str());
            return r;
        }
        dst = CopySelfName(dst);
        ShowMsg(s, "COPY05", "Copy to SELF created new file:\n\n%s", dst.c_str());
    }
    int rc = OS_file_copy(s, src, dst, VarGet(s, "ZCOPY.OVERWRITE"));
    if (rc == -1) {
        r.failed = true;  // reported by the copy
        return r;
    }
    if (rc != 0) return r;  // the user or the mode declined to overwrite
    // The list read again afterwards shows the new file, when it lists its folder.
    FlistPendLocateSet(s, dst, false);
    return Copied(s, src, move, OS_file_delete);
}

CopyResult CopyTree(Session* s, const std::string& src, const std::string& into, bool move) {
    CopyResult r;
    int rc = DirCopyTree(s, src, into, VarGet(s, "ZCOPY.OVERWRITE"));
    r.changed = true;
    if (rc == -1) {
        r.failed = true;
        return r;
    }
    // A move deletes only a source that was copied whole.
    if (rc != 0) return r;
    return Copied(s, src, move, DirDeleteTree);
}

CopyResult CopyFolder(Session* s, const std::string& src, const std::string& full, bool move) {
    CopyResult r;
    if (!VarGet(s, "ZCOPY.NEWEXT").empty())
        ShowMsg(s, "",
                "Not allowed to change file extension when copying whole directory to "
                "directory.\n\nAfter copy, use File List primary command RENEXT to rename file "
                "extensions.");
    if (src == "/") {
        ShowMsg(s, "", "Not allowed to copy all files from root directory:\n\n%s", src.c_str());
        return r;
    }
    if (OsBaseName(src) == OsBaseName(full)) {
        if (!Asked(s,
                   "'From' directory matches 'To' directory.\nDo you want to merge these "
                   "matching directories?\n\n" +
                       src + "\n" + full))
            return r;
        return CopyTree(s, src, full, move);
    }
    std::string into = OsPathJoin(full, OsBaseName(src));
    if (OsIsDir(into)) {
        if (!Asked(s,
                   "Sub-dir of 'To' directory matches 'From' directory.\nDo you want to merge "
                   "these matching directories?\n\n" +
                       src + "\n" + into))
            return r;
        return CopyTree(s, src, into, move);
    }
    if (OsMakeDir(into, 0777) != 0) {
        ShowMsg(s, "", "Unable to create directory:\n\n%s", into.c_str());
        return r;
    }
    ShowMsg(s, "FILESERV90", "Created directory:\n\n%s", into.c_str());
    FlistPendLocateSet(s, into, true);
    return CopyTree(s, src, into, move);
}

CopyResult CopyOne(Session* s) {
    CopyResult r;
    const bool move = VarGet(s, "ZCOPY.VERB") == "MOVE";
    const std::string src = NoTrailingSlash(VarGet(s, "Copy.From"));
    const std::string to = VarGet(s, "ZCOPY.TO");
    if (to.empty()) {
        ShowMsg(s, "FLIST95", "'To' field must be specified.");
        r.failed = true;
        return r;
    }
    CopyToHistoryAdd(s, to);
    OsFileInfo info;
    // A link leading nowhere still exists (its copy reports the failure).
    const bool srcExists = OsFileInfoGet(src, true, &info) == 0 || OsExists(src);
    const bool srcDir = srcExists && info.type == OS_TYPE_DIR;
    if (!srcExists) {
        ShowMsg(s, "FILESERV05", "%s does not exist.", src.c_str());
        r.failed = true;
        return r;
    }
    const std::string full = PathMakeFull(s, srcDir ? src : OsDirName(src), to);
    if (full == src) {
        ShowMsg(s, "FLIST80", "'To' name must be different than 'From' name.");
        r.failed = true;
        return r;
    }
    VarDeclare(s, "ZCOPY.TO", true);
    if (full.find_first_of("*?") != std::string::npos) {
        ShowMsg(s, "FLIST85",
                "Not allowed to specify wildcard in TO file, specify directory only.");
        r.failed = true;
        return r;
    }
    if (!srcDir) return CopyOneFile(s, src, full, move);
    // Checked before any folder is made: a folder copied into itself never ends, and a move
    // would delete what it copied.
    std::string from = Resolved(src), into = Resolved(full);
    if (CopyPathInside(into, from) || (OsBaseName(src) != OsBaseName(full) &&
                                       CopyPathInside(OsPathJoin(into, OsBaseName(src)), from))) {
        ShowMsg(s, "FILESERV96", "Not allowed to copy a directory into itself:\n\n%s\n\n%s",
                src.c_str(), full.c_str());
        r.failed = true;
        return r;
    }
    if (!OsIsDir(full) && OsMakeDirs(full, 0777) != 0) {
        FileServiceFailMsg(s, full, "MAKEDIR");
        r.failed = true;
        return r;
    }
    return CopyFolder(s, src, full, move);
}

// The list below the dialog read again once, after the disk changed under it.
void ListRefresh(Session* s) {
    if (FlistCurrent(s)) PanelPcmdFlistRefresh(s);
}

// One source of a run: copied by the COPY completion's engine, ZCOPY.MANY.RC and
// ZCOPY.MANY.CHANGED set for it. The source's entry, when the caller has it, is marked directly
// (a lookup by path for each of thousands of files would cost the run its speed).
CopyResult CopyOneOfMany(Session* s, DirEntry* entry) {
    VarSet(s, "ZCOPY.MANY", "TRUE");
    const std::string src = NoTrailingSlash(VarGet(s, "Copy.From"));
    CopyResult r = CopyOne(s);
    VarSet(s, "ZCOPY.MANY", "FALSE");
    VarSet(s, "ZCOPY.MANY.RC", r.failed ? "-1" : "0");
    VarSet(s, "ZCOPY.MANY.CHANGED", r.changed ? "TRUE" : "FALSE");
    Mark(s, entry ? entry : PanelFlistEntryFind(s, src), r.action);
    return r;
}

void LineCommandsClear(Session* s) {
    FlistWindow* list = FlistCurrent(s);
    if (!list || !list->listing) return;
    for (std::vector<DirEntry*>* l : {&list->listing->dirs, &list->listing->files})
        for (DirEntry* e : *l) e->lineCmd.fill('\0');
}

}  // namespace

int PanelFlistCopyStart(Session* s, PanelFlist* pf, char letter) {
    const bool copy = letter == 'C';
    const auto& queue = pf->pending[static_cast<size_t>(copy ? PFK_C : PFK_M)];
    int dirs = 0, files = 0;
    for (const DirEntry* e : queue) ++(e->isDir ? dirs : files);
    if (dirs > 1) {
        if (copy)
            ShowMsg(s, "FLIST30", "Not allowed to COPY more than one directory at a time.");
        else
            ShowMsg(s, "FLIST35", "Not allowed to MOVE more than one directory at a time.");
        return 1;
    }
    if (dirs > 0 && files > 0) {
        if (copy)
            ShowMsg(s, "FLIST40", "Not allowed to COPY files and directories at the same time.");
        else
            ShowMsg(s, "FLIST45", "Not allowed to MOVE files and directories at the same time.");
        return 1;
    }
    if (queue.empty()) return 1;
    VarSet(s, "ZCOPY.VERB", copy ? "COPY" : "MOVE");
    if (dirs == 1) {
        DirEntry* e = queue.front();
        e->lineCmd.fill('\0');
        VarSet(s, "Copy.From", NoTrailingSlash(e->path + e->name));
        VarSet(s, "ZCOPY.TITLE", copy ? "Copy Directory" : "Move Directory");
        PanelCopyShow(s);
        return 0;
    }
    VarSet(s, "ZCOPY.TITLE", copy ? "Copy Files" : "Move Files");
    const char* verb = copy ? "Copying" : "Moving";
    VarSet(s, "CopyMany.FileCountMsg",
           files == 1 ? std::string(verb) + " 1 file"
                      : std::string(verb) + " " + std::to_string(files) + " files");
    PanelCopyManyShow(s);
    return 0;
}

void CopyChoicesBuild(Session* s) {
    std::string choices;
    for (int i = 1; i <= kCopyHistoryMax; ++i) {
        std::string entry = VarGet(s, "ZCOPY.TO.CHOICE." + std::to_string(i));
        // A quote inside would end the choice early: such a target is not offered.
        if (entry.empty() || entry == "uninitialized" || entry.find('"') != std::string::npos)
            continue;
        if (!choices.empty()) choices += ',';
        choices += '"' + entry + '"';
    }
    VarSet(s, "ZCOPY.TO.CHOICES", choices);
    LineCommandsClear(s);
}

void PanelCopyShow(Session* s) {
    CopyChoicesBuild(s);
    PanelDialogRun(s, "copy");
}

void PanelCopyManyShow(Session* s) {
    CopyChoicesBuild(s);
    VarSet(s, "ZCOPY.NEWEXT", "");
    PanelDialogRun(s, "copymany");
}

void FileCopyMany(Session* s) {
    if (VarGet(s, "ZCOPY.MANY") == "TRUE") {
        CopyOneOfMany(s, nullptr);
        return;
    }
    const std::string src = NoTrailingSlash(VarGet(s, "Copy.From"));
    CopyResult r = CopyOne(s);
    Mark(s, PanelFlistEntryFind(s, src), r.action);
    if (r.failed) {
        DisplayFrameDrop(s);
        PanelDialogRun(s, "copy");
        return;
    }
    PanelDisplayFramePop(s);
    if (r.changed) ListRefresh(s);
}

void PanelCopyManyApply(Session* s) {
    PanelFlist* pf = PanelFlistCurrent(s);
    const std::string verb = VarGet(s, "ZCOPY.VERB");
    const char* base = pf ? FlistFirstPath(pf->list) : nullptr;
    const std::string to = PathMakeFull(s, base ? base : "/", VarGet(s, "ZCOPY.TO"));
    if (!pf || !OsIsDir(to)) {
        ShowMsg(s, "FLIST70", "'TO' field must specify directory.");
        DisplayFrameDrop(s);
        PanelDialogRun(s, "copymany");
        return;
    }
    auto& queue = pf->pending[static_cast<size_t>(verb == "MOVE" ? PFK_M : PFK_C)];
    bool changed = false;
    // The entries stay as they are until the loop ends: the list is read again only afterwards.
    for (DirEntry* e : queue) {
        VarSet(s, "Copy.From", e->path + e->name);
        VarSet(s, "ZCOPY.TO", to);
        VarDeclare(s, "ZCOPY.TO", true);
        const bool stop = UiEscapePoll();
        if (stop)
            ShowMsg(s, "FLIST67", "Multi-file COPY cancelled via ESC key at file:  %s",
                    e->name.c_str());
        const CopyResult r = CopyOneOfMany(s, e);
        changed |= r.changed;
        if (!r.failed) MainTitleUpdate(s, "COPY " + e->name);
        if (stop) break;
    }
    queue.clear();
    VarSet(s, "ZCOPY.NEWEXT", "");
    PanelDisplayFramePop(s);
    if (changed) ListRefresh(s);
}

void CopyToBrowse(Session* s) {
    FlistWindow* list = FlistCurrent(s);
    if (!list || !FlistFirstPath(list)) return;
    std::string pick;
    FolderBrowse(s, &pick);
    VarSet(s, "ZCOPY.TO", pick);
    VarDeclare(s, "ZCOPY.TO", true);
    PanelDialogRun(s, "copy");
}

void CopyManyToBrowse(Session* s) {
    std::string pick;
    FolderBrowse(s, &pick);
    if (pick.empty()) return;
    VarSet(s, "ZCOPY.TO", pick);
    VarDeclare(s, "ZCOPY.TO", true);
    PanelDialogRun(s, "copymany");
}

void FlistPathBrowse(Session* s) {
    Panel* p = SessionGetPanel(s);
    if (!p || !PanelFlistCurrent(s)) return;
    std::string pick;
    FolderBrowse(s, &pick);
    PanelObject* field = PanelFindObject(p, "FLISTPXBPATH");
    if (pick.empty() || !field) return;
    if (pick.back() != '/') pick += '/';
    PanelObjectSetValue(p, field, pick);
    PanelFlistEnter(s);
}
