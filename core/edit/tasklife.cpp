#include "core/edit/tasklife.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/edit/color_def.h"
#include "core/edit/line.h"
#include "core/edit/linecmd.h"
#include "core/edit/linelist.h"
#include "core/edit/rows.h"
#include "core/edit/task.h"
#include "core/edit/taskprofile.h"
#include "core/edit/undo.h"
#include "core/profiles/profile.h"
#include "core/session/ask.h"
#include "core/session/command.h"
#include "core/session/cryptkey.h"
#include "core/session/dsnvars.h"
#include "core/session/frame.h"
#include "core/session/frontend.h"
#include "core/session/history.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/tasklist.h"
#include "core/session/title.h"
#include "core/session/var.h"
#include "core/session/views.h"
#include "platform/os/files.h"

namespace {

bool VarTrue(Session* s, const char* name) {
    return VarGet(s, name) == "TRUE";
}

// The one-digit width of the line-command area; the fallback for any other text.
int LcmdWidth(Session* s, const char* name, int fallback) {
    const std::string v = VarGet(s, name);
    return (v.size() == 1 && v[0] >= '0' && v[0] <= '9') ? v[0] - '0' : fallback;
}

bool StartsWithTag(const LineRecord* line) {
    return line && line->kind == LineKind::DATA && LineView(line).starts_with(kEncryptedTag);
}

const LineRecord* FirstDataLine(const Task* task) {
    const LineRecord* first = task->first ? task->first->next : nullptr;
    return first && first->kind == LineKind::DATA ? first : nullptr;
}

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The install folder's help documents are not files the user edits.
bool IsHelpFile(Session* s, const std::string& path) {
    std::string folder = SessionGetInstallFolder(s);
    if (!folder.empty() && folder.back() != '/') folder += '/';
    if (Upper(path).starts_with(Upper(folder + "help"))) return true;
    // The help's work copies ($VEKTEMP1.txt ...) in the user's temporary folder are no files the
    // user opened: they stay out of the recent files.
    std::string temp = s->rwRoot + "/Temp/";
    if (!s->userName.empty()) temp += s->userName + "/";
    return path.starts_with(temp) && Upper(path.substr(temp.size())).starts_with("$VEKTEMP");
}

// The initial macro is a command name from an option or a profile: it may carry operands, but
// a ';' would make it several commands, so such a text is not run.
void RunInitialMacro(Session* s, Task* task, const std::string& name) {
    if (name.find(';') != std::string::npos) {
        ShowMsg(s, "TASK15", "Initial macro '%s' is not a single command; it is not run.",
                name.c_str());
        return;
    }
    s->edit.files.loadRest(task);
    const bool tolmar = EditIsTolmar(s);
    if (tolmar) VarSet(s, "ZTASKENDBYIMAC", "");
    PrimaryCommandRun(s, name);
    if (tolmar && !TaskIsOpen(s, task)) VarSet(s, "ZTASKENDBYIMAC", "TRUE");
}

// ---- hooks the session core reads tasks through ----

bool ViewHook(Task* task, TaskView* out) {
    if (!task) return false;
    out->path = task->fileSpec;
    out->name = task->fileName;
    out->folder = task->folder;
    out->mode = task->mode;
    out->hasProfile = task->profState && task->profState->profile;
    out->profileName = task->prof.name;
    out->recfm = TaskGetRecfm(task);
    out->ebcdic = TaskIsEbcdic(task);
    task->session->edit.files.describe(task, out);
    return true;
}

void DsnHook(Session* s, Task* task) {
    if (task) SetDsnVars(s, task->fileSpec);
}

void RebuildHook(Session*, Task* task) {
    if (!task) return;
    FrameRebuild(task);
    task->repaintNeeded = true;
}

void FocusHook(Session*, Task* task) {
    if (task) FrontendTaskFocus(task->session, task, task->focusArea);
}

void CursorMovedHook(Session*, Task* task) {
    if (task) task->cursorMoved = true;
}

const TaskHooks kHooks = {ViewHook, DsnHook, RebuildHook, FocusHook, CursorMovedHook};

}  // namespace

void TaskHooksInstall(Session* s) {
    TaskHooksSet(s, &kHooks);
}

int TaskLcmdWidthFor(Session* s, char mode) {
    return mode == 'B' ? LcmdWidth(s, "ZEDIT.LCMDCOLS.BROWSE", 0)
                       : LcmdWidth(s, "ZEDIT.LCMDCOLS.EDIT", 7);
}

Task* TaskNew(Session* s, std::string_view fileSpec, char mode) {
    if (fileSpec.size() > kFileSpecMax) {
        ShowMsg(s, "TASK10", "Path+Filename too long '%.*s'", static_cast<int>(fileSpec.size()),
                fileSpec.data());
        return nullptr;
    }
    TaskHooksInstall(s);
    const bool batch = SessionGetBatch(s);
    Task* task = TaskCreate(s, mode);
    task->hScrollAtEdge = VarTrue(s, "ZEDIT.SCROLL.H.WHENCURSATEDGE");
    task->vScrollAtEdge = VarTrue(s, "ZEDIT.SCROLL.V.WHENCURSATEDGE");
    task->writeLock = VarTrue(s, "ZEDIT.WRITELOCK");
    TaskSetFileSpec(task, fileSpec);
    if (VarTrue(s, "ZEDIT.FIND.GLOBAL")) {
        auto cut = [](std::string v) { return v.substr(0, std::min<size_t>(v.size(), 255)); };
        task->lastFindParms = cut(VarGet(s, "ZFIND.LAST.FIND.PARMS"));
        task->lastChangeParms = cut(VarGet(s, "ZFIND.LAST.CHANGE.PARMS"));
        task->lastStr1 = cut(VarGet(s, "ZFIND.LAST.STR1"));
        task->lastStr2 = cut(VarGet(s, "ZFIND.LAST.STR2"));
    }
    TaskAdd(s, task);
    if (!batch && SessionGetUndoOn(s)) UndoNew(task);
    TaskProfileAttach(task, FileProfileRead(s, FileProfileSelect(s, task->fileSpec)));
    if (!batch) SetDsnVars(s, task->fileSpec);
    if (TaskLoadFile(task) != 0) {
        SessionSetBatch(s, false);
        TaskDestroy(task);
        return nullptr;
    }
    if (task->encryptedNoKey) {
        task->encryptedForEdit = TaskGetMode(task) == 'E';
        TaskSetMode(task, 'B');
    }
    task->lcmdWidth = TaskLcmdWidthFor(s, TaskGetMode(task));
    task->findFlag = true;
    if (!batch) {
        TaskSetFocusArea(task, 2);
        FrontendTaskFocus(task->session, task, 2);
        MenuEnable(s);
        FrameInvalidateRows(task, 1, std::max(1, s->edit.rows), true);
        if (!IsHelpFile(s, task->fileSpec)) FileHistoryAdd(s, task->fileSpec);
        MainTitleUpdate(s);
    }
    std::string imacro = VarGet(s, "ZIMACRO");
    if (imacro.empty()) imacro = TaskProfile(task)->Imacro;
    if (!imacro.empty() && !VarTrue(s, "ZSUPPRESSIANDX") && !s->edit.reopening) {
        s->edit.reopened = nullptr;
        RunInitialMacro(s, task, imacro);
        if (!TaskIsOpen(s, task)) {
            // A macro that reopened the file (CHARSET, CHANGEFP): this open goes on as the new
            // task, which its own open has finished setting up.
            Task* again = s->edit.reopened;
            s->edit.reopened = nullptr;
            if (!again || !TaskIsOpen(s, again)) return nullptr;
            if (EditIsTolmar(s)) VarSet(s, "ZTASKENDBYIMAC", "");
            return again;
        }
    }
    if (SessionGetBatch(s)) return task;
    if (VarTrue(s, "ZEDIT.STICKY.LABELS")) {
        s->edit.files.labelsRestore(task);
        if (task->labelsChanged) PrimaryCommandRun(s, "TOP");
    }
    if (SessionGetShortMsgShown(s)) StatusRefresh(s);
    EditFrameResize(s);
    return task;
}

int TaskLoadFile(Task* task) {
    Session* s = task->session;
    LineRecord* tof = LineNew(task, LineKind::TOF, "*** Top of File ***");
    if (!tof) return -1;
    TaskLineAppend(task, tof);
    TaskRenumber(task);  // an empty, valid index: data lines are indexed as they are read
    if (int rc = s->edit.files.open(task); rc != 0) return rc;
    if (StartsWithTag(FirstDataLine(task))) {
        if (!CryptKeyFind(s, task->fileSpec)) {
            task->encryptedNoKey = true;
            ShowMsg(s, "",
                    "File is encrypted, use DECRYPT command to register key for decryption.");
        } else {
            task->wipeFreed = true;
            s->edit.files.decrypt(task);
            task->encryptedNoKey = StartsWithTag(FirstDataLine(task));
        }
    }
    TaskSetTopLine(task, task->first);
    if (!SessionGetBatch(s)) {
        const ColorizationDef* clr = TaskClrDef(task);
        TaskSetFieldbarShown(task, clr && !clr->fields.empty());
        FrontendEditFrameLayout(s);
    }
    return 0;
}

int TaskEnd(Task* task) {
    if (!task) return 0;
    Session* s = task->session;
    const bool batch = SessionGetBatch(s);
    const bool ask = !batch && VarTrue(s, "ZEDIT.PROMPTONEXIT");
    task->endConfirmed = true;
    int saveResult = 0;
    const char mode = TaskGetMode(task);
    if (task->modified && mode == 'E') {
        bool save = true;
        if (ask) {
            MsgSound(s);
            AskYesNoCancel(s, "File modified, save changes?\n\n" + task->fileSpec);
            const std::string answer = VarGet(s, "ZYESNOCANCELANSWER");
            if (answer == "CANCEL") task->endConfirmed = false;
            save = answer != "CANCEL" && answer != "NO";
        }
        if (save) {
            if (!EditIsTolmar(s) && !StartsWithTag(FirstDataLine(task)) &&
                CryptKeyFind(s, task->fileSpec)) {
                // A refused or failed encryption writes nothing: the user was told the file
                // would be encrypted, so its text never reaches the disk plain.
                if (s->edit.files.encrypt(task) != 0) {
                    task->endConfirmed = false;
                    TaskSetFocusArea(task, 2);
                    FrontendTaskFocus(task->session, task, 2);
                    return 0;
                }
                TaskSetMode(task, 'E');
            }
            saveResult = s->edit.files.save(task, 1);
        }
    } else if (task->modified && (mode == 'B' || mode == 'V') && ask) {
        // Background tasks (modes 0 and 1) are saved by their workers, never here.
        MsgSound(s);
        AskYesNo(s, "You have modified the in memory copy of file:\n\n" + task->fileName +
                        "\n\nIf you want to save these changes, use primary command SAVEAS.\n\n"
                        "Do you want to save these changes?");
        if (VarGet(s, "ZYESNOANSWER") == "YES") task->endConfirmed = false;
    }
    if (!task->endConfirmed || saveResult != 0) {
        TaskSetFocusArea(task, 2);
        FrontendTaskFocus(task->session, task, 2);
        return 0;
    }
    s->edit.files.close(task);
    // A new file that was never saved and is still empty goes again; one the user saved stays.
    // A link is the user's own, never this task's: it is not followed and stays.
    if (task->newFile && !task->newFileSaved) {
        OsFileInfo info;
        if (OsFileInfoGet(task->fileSpec, false, &info) == 0 && info.type == OS_TYPE_FILE &&
            info.size == 0 && OsRemoveFile(task->fileSpec) != 0 && EditIsTolmar(s))
            ShowMsg(s, "TASK5", "Unable to delete '%s'", task->fileSpec.c_str());
    }
    VarSet(s, "ZEDITVIACMDLINE", "FALSE");
    if (!batch) EditFrameHide(s);
    TaskDestroy(task);
    if (!batch) {
        MenuEnable(s);
        const DisplayFrame* top = DisplayFrameTop(s);
        if (top && top->kind == "task") DisplayFramePop(s);
    }
    return 1;
}

void TaskDestroy(Task* task) {
    if (!task) return;
    Session* s = task->session;
    if (s && CryptKeyFind(s, task->fileSpec))
        for (LineRecord* l = task->first; l; l = l->next) LineBuffersWipe(l);
    if (task->undo) UndoFree(task);
    TaskLineCmdsClear(task);
    if (s) s->edit.files.close(task);
    // TaskRecordFree takes the task off the list (the given task, current or not), frees its
    // lines, pool, profile and reader.
    TaskRecordFree(task);
    // A SAVE whose exit macro ended this task must not go on with it.
    if (s && s->edit.savingTask == task) s->edit.savingTask = nullptr;
    if (s && s->edit.reopened == task) s->edit.reopened = nullptr;
    if (s) MainTitleUpdate(s);
}
