#include "core/files/filecopy_verb.h"

#include "core/files/dirlist.h"
#include "core/files/filedelete.h"
#include "core/files/flist.h"
#include "core/profiles/path.h"
#include "core/session/ask.h"
#include "core/session/cmdtables.h"
#include "core/session/dialogs.h"
#include "core/session/frame.h"
#include "core/session/frontend.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/ossvc.h"
#include "core/session/var.h"
#include "platform/os/files.h"

namespace {

// One COPY... or MOVE...: whether everything was copied (a move deletes the source only then),
// and whether the dialog is to come back for the user to correct the target.
struct CopyRun {
    // Stays false after a refusal, a No and a skipped duplicate: these end without an error, yet
    // the source has not been copied.
    bool done = false;
    bool again = false;
};

// "/a/b//" becomes "/a/b", while "/" keeps its only character, so the root never turns into an
// empty path.
std::string NoTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string ChoiceName(int i) {
    return "ZCOPY.TO.CHOICE." + std::to_string(i);
}

bool CopyFrameOnTop(Session* s) {
    const DisplayFrame* top = DisplayFrameTop(s);
    // Compared in upper case because the frame is pushed as "copy" in CopyVerbRun while the dialog
    // is run as "Copy".
    return top && top->kind == "dialog" && AsciiUpper(top->name) == "COPY";
}

void CopyFrameDrop(Session* s) {
    // The test keeps a frame that belongs to something else from being dropped when the copy's own
    // frame is not on top.
    if (CopyFrameOnTop(s)) DisplayFrameDrop(s);
}

bool Asked(Session* s, const std::string& question) {
    AskYesNo(s, question);
    return VarGet(s, "ZYESNOANSWER") == "YES";
}

// The Action mark and the changed flag of the current list after a copy (or a decision that
// counts as one).
void CopyFinish(Session* s, const std::string& src, const std::string& created) {
    // Without a current list there is nothing to mark, and the copy itself is unaffected.
    FlistWindow* list = FlistCurrent(s);
    if (!list) return;
    if (!SessionIsTolmar(s))
        if (DirEntry* e = FlistEntryFind(s, src)) e->action = DIRACT_COPY;
    // The list is out of date only if its folder gained a name: /a/x.txt copied to /a/y.txt sets
    // the flag, copied to /b it does not. Callers pass an empty created when nothing new appeared.
    if (!list->locked && !created.empty() && OsDirName(created) == OsDirName(src))
        list->changed = true;
}

// Step 10: one file copied over whatever the target holds (the decision is made).
void CopyOneFile(Session* s, CopyRun* run, const std::string& src, const std::string& dst,
                 bool fresh) {
    // "ALWAYS" is passed whatever ZCOPY.OVERWRITE says, since CopyFile has already applied that
    // mode or asked the user.
    if (OS_file_copy(s, src, dst, "ALWAYS") != 0) {
        run->again = true;
        return;
    }
    run->done = true;
    FlistWindow* list = FlistCurrent(s);
    if (list && !list->locked && OsDirName(src) == OsDirName(dst))
        FlistPendLocateSet(s, dst, false);
    // An overwritten file was there before, so it is not reported as created and the changed flag
    // stays as it was.
    CopyFinish(s, src, fresh ? dst : "");
}

void CopyFile(Session* s, CopyRun* run, const std::string& src, const std::string& to, int kind) {
    std::string dst = to;
    bool fresh = kind == OS_TYPE_NONE;
    if (kind == OS_TYPE_DIR) {
        // A folder as target keeps the source's name: /a/x.txt to /b gives /b/x.txt, and whether
        // that name is new has to be tested again. Any other target is taken as the file's full
        // new name.
        dst = OsPathJoin(to, OsBaseName(src));
        fresh = !OsExists(dst);
    }
    if (fresh) return CopyOneFile(s, run, src, dst, true);
    // Linux names are case-sensitive: only the same text or the same file is the source itself.
    if (OsSameFile(src, dst)) {
        // Returning here leaves done false, which matters for a move: deleting the source
        // afterwards would destroy the one file there is.
        if (VarGet(s, "ZCOPY.TITLE").starts_with("Move ")) {
            ShowMsg(s, "", "Not allowed to move to SELF:\n\n%s", dst.c_str());
            return;
        }
        dst = CopySelfName(dst);
        // The "-Copy" name can itself be a link to the source. Copying would then write the file
        // onto itself, so nothing is done.
        if (OsSameFile(src, dst)) return;
        ShowMsg(s, "FILESERV100", "Copy to SELF created new file:\n\n%s", dst.c_str());
        return CopyOneFile(s, run, src, dst, !OsExists(dst));
    }
    std::string mode = VarGet(s, "ZCOPY.OVERWRITE");
    if (mode == "ALWAYS") return CopyOneFile(s, run, src, dst, false);
    if (mode == "NEVER") {
        ShowMsg(s, "FILESERV105",
                "COPY/MOVE: did not copy, duplicate file in target directory:\n\n%s", dst.c_str());
        return;
    }
    if (mode == "PROMPT") {
        if (Asked(s, "OK to overwrite:\n\n" + dst)) CopyOneFile(s, run, src, dst, false);
        return;
    }
    // With any other mode the existing file is left alone and the entry still gets its mark. As
    // done stays false, a move keeps the source.
    CopyFinish(s, src, "");
}

// Step 11: the tree copy; a refused overwrite stops it without the dialog coming back.
void CopyTreeInto(Session* s, CopyRun* run, const std::string& src, const std::string& dst) {
    // The overwrite mode goes down unresolved, because each file of the tree may or may not meet a
    // duplicate. Here 0 is a complete copy, -1 brings the dialog back, and other results end the
    // run quietly with done false.
    int rc = DirCopyTree(s, src, dst, VarGet(s, "ZCOPY.OVERWRITE"));
    if (rc == 0) {
        run->done = true;
        CopyFinish(s, src, "");
    } else if (rc == -1) {
        run->again = true;
    }
}

// A folder copied into a matching one only when the user agrees to merge them.
void MergeAsked(Session* s, CopyRun* run, const std::string& match, const std::string& src,
                const std::string& into) {
    if (Asked(s,
              match + "\nDo you want to merge these matching directories?\n\n" + src + "\n" + into))
        return CopyTreeInto(s, run, src, into);
    // A No is a decision, not an error: the entry is marked and the dialog does not return, but a
    // move leaves the source folder in place.
    CopyFinish(s, src, "");
}

// given is the name as the caller passed it and src the same without trailing slashes. Both are
// needed, since the slash selects the kind of copy: "/a/lib/" to /b fills /b itself, "/a/lib" to
// /b fills /b/lib.
void CopyFolder(Session* s, CopyRun* run, const std::string& given, const std::string& src,
                const std::string& to, int kind) {
    if (kind == OS_TYPE_FILE) {
        ShowMsg(s, "FILESERV95", "Not allowed to copy DIR to file.");
        run->again = true;
        return;
    }
    // A folder named with a trailing '/' gives its content straight into the target.
    if (given.size() > 1 && given.back() == '/') return CopyTreeInto(s, run, src, to);
    // /a/lib to /b/lib means the same folder name on both sides, so the contents are merged there
    // instead of making /b/lib/lib.
    if (OsBaseName(src) == OsBaseName(to))
        return MergeAsked(s, run, "'From' directory matches 'To' directory.", src, to);
    std::string sub = OsPathJoin(to, OsBaseName(src));
    if (OsIsDir(sub))
        return MergeAsked(s, run, "Sub-dir of 'To' directory matches 'From' directory.", src, sub);
    if (OsMakeDir(sub, 0777) != 0) {
        ShowMsg(s, "", "Unable to create directory:\n\n%s", sub.c_str());
        CopyFinish(s, src, "");
        return;
    }
    ShowMsg(s, "FILESERV90", "Created directory:\n\n%s", sub.c_str());
    CopyTreeInto(s, run, src, sub);
}

// Steps 3 to 9: the target worked out from ZCOPY.TO, then the copy. False when the dialog is to
// come back.
void CopyToTarget(Session* s, CopyRun* run, const std::string& given) {
    std::string src = NoTrailingSlash(given);
    std::string to = VarGet(s, "ZCOPY.TO");
    // Recorded as typed, before ".." is expanded and before the checks, so a target that is then
    // refused can be picked again and corrected.
    CopyToHistoryAdd(s, to);
    if (to == ".." || to.starts_with("../")) {
        std::string folder = OsDirName(src);
        if (folder == "/") {
            ShowMsg(s, SessionIsTolmar(s) ? "PCMDFLIST150" : "PCMDFLIST280",
                    "Already at root directory.");
            run->again = true;
            return;
        }
        // For /a/b/x.txt the parent is /a, so "../y" gives "/a/y". Both ".." and "../" leave an
        // empty rest and give "/a/", whose slash is removed further down.
        to = PathAddSlash(OsDirName(folder)) + to.substr(to.size() > 3 ? 3 : to.size());
    }
    if (to.empty()) {
        ShowMsg(s, "FILESERV110", "COPY/MOVE: 'To' field must be specified.");
        run->again = true;
        return;
    }
    if (to.find_first_of("*?") != std::string::npos) {
        ShowMsg(s, "FILESERV85",
                "Not allowed to specify wildcard in TO file, specify directory only.");
        run->again = true;
        return;
    }
    // A relative target counts from the source's folder: "y.txt" for /a/x.txt is /a/y.txt.
    // Trailing slashes go now because the base name comparisons later need a bare path.
    to = NoTrailingSlash(PathIsFullyQualified(to) ? to : PathMakeFull(s, OsDirName(src), to));
    bool srcDir = OsIsDir(src);
    if (srcDir && src == "/") {
        ShowMsg(s, "", "Not allowed to copy all files from root directory:\n\n%s", src.c_str());
        CopyFinish(s, src, "");
        return;
    }
    if (srcDir) {
        std::string from = OsResolvePath(src), into = OsResolvePath(to);
        // Resolved paths are compared so that a link cannot disguise a target lying within the
        // source, where the tree copy would be reading what it has just written.
        if (!from.empty() && !into.empty() && CopyPathInside(into, from)) {
            ShowMsg(s, "FILESERV96", "Not allowed to copy a directory into itself:\n\n%s\n\n%s",
                    src.c_str(), to.c_str());
            run->again = true;
            return;
        }
    }
    OsFileInfo info;
    int kind = OsFileInfoGet(to, true, &info) == 0 ? info.type : OS_TYPE_NONE;
    // Whatever exists and is not a folder is treated as a file, which leaves three kinds for the
    // code below.
    if (kind != OS_TYPE_NONE && kind != OS_TYPE_DIR) kind = OS_TYPE_FILE;
    if (kind == OS_TYPE_NONE && srcDir) {
        if (OsMakeDirs(to, 0777) != 0) {
            FileServiceFailMsg(s, to, "MAKEDIR");
            run->again = true;
            return;
        }
        // A missing target has now been created and counts as a folder, so /a/lib copied to a new
        // /b/new ends up in /b/new/lib.
        kind = OS_TYPE_DIR;
    }
    // Once the target is known to be a folder, further copies can reuse it: CopyVerbRun skips the
    // dialog while this variable is "TRUE".
    if (kind == OS_TYPE_DIR) VarSet(s, "ZCOPY.TODONE", "TRUE");
    if (srcDir)
        CopyFolder(s, run, given, src, to, kind);
    else
        CopyFile(s, run, src, to, kind);
}

void CopyExecuteRun(Session* s, CopyRun* run) {
    DisplayFrameFocus(s);
    std::string src = VarGet(s, "Copy.FromName");
    if (VarGet(s, "Copy.BtnPushed") == "...") {
        std::string pick;
        FolderBrowse(s, &pick);
        VarSet(s, "ZCOPY.TO", pick);
        CopyToHistoryAdd(s, pick);
        // Browsing copies nothing. It only fills in the target and asks for another round, where
        // the user can confirm it.
        run->again = true;
    } else {
        CopyToTarget(s, run, src);
    }
    CopyFrameDrop(s);
}

void CopyDialogLoop(Session* s, CopyRun* run) {
    for (;;) {
        std::string choices;
        for (int i = 1; i <= kCopyHistoryMax; ++i) {
            std::string entry = VarGet(s, ChoiceName(i));
            // A quote inside would end the choice early: such a target is not offered.
            if (entry.empty() || entry.find('"') != std::string::npos) continue;
            if (!choices.empty()) choices += ',';
            choices += '"' + entry + '"';
        }
        VarSet(s, "ZCOPY.TO.CHOICES", choices);
        // The dialog names the button that ended it; a stale one must not browse again.
        VarSet(s, "Copy.BtnPushed", "");
        int result = DialogRun(s, "Copy");
        if (result == DLG_HELP) {
            MainWindowPostCommand(s, "HELP");
            return;
        }
        if (result == DLG_CANCEL || result == DLG_ERROR) {
            CopyFrameDrop(s);
            return;
        }
        if (result != DLG_OK) return;
        // The same CopyRun serves all rounds. Without this reset, one failed round would bring the
        // dialog back even after a successful copy.
        run->again = false;
        CopyExecuteRun(s, run);
        if (!run->again) return;
    }
}

// The copy of path; *done tells a move whether everything was copied.
void CopyVerbRun(Session* s, const std::string& path, bool* done) {
    CopyRun run;
    *done = false;
    if (!OsExists(path)) {
        ShowMsg(s, "FILESERV05", "%s does not exist.", path.c_str());
        return;
    }
    if (!PathIsFullyQualified(path)) {
        ShowMsg(s, "FILESERV10", "Operation requires fully qualified file name.");
        return;
    }
    VarSet(s, "Copy.FromName", path);
    if (VarGet(s, "ZCOPY.TODONE") == "TRUE") {
        // CopyExecuteRun ends by dropping a copy frame, so one is pushed here to stand in for the
        // dialog that was not shown.
        DisplayFramePush(s, "dialog", "copy");
        CopyExecuteRun(s, &run);
        if (run.again) CopyDialogLoop(s, &run);
    } else {
        CopyDialogLoop(s, &run);
    }
    *done = run.done;
}

// The dialog's title when the caller (the file verbs' dispatcher) left none for this verb.
void TitleSet(Session* s, const std::string& path, const char* verb) {
    // A title already starting with the verb is kept, whatever follows it. One left by the other
    // verb is replaced, so a copy is not mistaken for a move.
    if (VarGet(s, "ZCOPY.TITLE").starts_with(verb)) return;
    VarSet(s, "ZCOPY.TITLE", std::string(verb) + (OsIsDir(path) ? " Directory" : " File"));
}

}  // namespace

int FileCopyVerb(Session* s, const std::string& path) {
    TitleSet(s, path, "Copy");
    bool done = false;
    CopyVerbRun(s, path, &done);
    return 0;
}

int FileMoveVerb(Session* s, const std::string& path) {
    if (!OsExists(path)) {
        ShowMsg(s, "FILESERV40", "%s does not exist.", path.c_str());
        return -1;
    }
    TitleSet(s, path, "Move");
    bool done = false;
    CopyVerbRun(s, path, &done);
    // The deletion asks its own questions. If the user answers No to deleting a moved folder
    // outside the Tolmar edition, the result is -1 and both source and copy remain.
    return done ? FileDelete(s, path) : 0;
}

void CopyDialogRun(Session* s) {
    CopyRun run;
    CopyDialogLoop(s, &run);
}

void CopyExecute(Session* s) {
    CopyRun run;
    CopyExecuteRun(s, &run);
    // Opens the dialog only if the first attempt left something to correct.
    if (run.again) CopyDialogLoop(s, &run);
}

void CopyToHistoryAdd(Session* s, std::string_view text) {
    // Already the newest (each file of a many-file copy adds the same target): nothing moves.
    if (text.empty() || VarGet(s, ChoiceName(1)) == text) return;
    std::vector<std::string> entries{std::string(text)};
    bool dropped = false;
    for (int i = 1; i <= kCopyHistoryMax; ++i) {
        std::string entry = VarGet(s, ChoiceName(i));
        if (!dropped && entry == text) {
            // Only the first match is left out, as text already stands in front: adding c to a, b,
            // c gives c, a, b.
            dropped = true;
            continue;
        }
        if (!entry.empty()) entries.push_back(entry);
    }
    // Cuts the oldest target when a new one joins eight others, and pads a short list with empty
    // strings, so the loop below also clears slots that are no longer used.
    entries.resize(kCopyHistoryMax);
    for (int i = 1; i <= kCopyHistoryMax; ++i) {
        VarSet(s, ChoiceName(i), entries[i - 1]);
        VarDeclare(s, ChoiceName(i), true);
    }
}

bool CopyPathInside(const std::string& inner, const std::string& outer) {
    // The character after the prefix must be a slash: /a/b lies in /a, but /ab does not. "/" needs
    // its own test because it already ends in that slash.
    return inner == outer || outer == "/" ||
           (inner.size() > outer.size() && inner.compare(0, outer.size(), outer) == 0 &&
            inner[outer.size()] == '/');
}

std::string CopySelfName(const std::string& path) {
    std::string folder = OsDirName(path), name = OsBaseName(path);
    // The last dot counts, so "a.tar.gz" becomes "a.tar-Copy.gz", and ".profile" becomes
    // ".profile-Copy".
    size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0)
        name += "-Copy";
    else
        name.insert(dot, "-Copy");
    return OsPathJoin(folder, name);
}
