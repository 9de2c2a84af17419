/*
 * Keeps a stack of display frames and, beside it, a stack of file lists. A push hides the task or
 * file list on top before linking the new frame; a pop removes the top and re-activates what lies
 * below according to its kind. Frames hold only a kind and a name, so the list or task itself is
 * found through FlistCurrent or the session's current task. The two stacks are changed separately,
 * and callers must keep them in step.
 */
#include "core/session/frame.h"

#include "core/session/command.h"
#include "core/session/frontend.h"
#include "core/session/session.h"
#include "core/session/title.h"
#include "core/session/var.h"

namespace {

// The folder a file list shows in ZFLISTPATH: a trailing '/' dropped, except for the root.
std::string FlistPathVar(const FlistReturnInfo& info) {
    // With no folder or several, no single path describes the list, so the variable becomes empty.
    if (info.pathCount != 1) return std::string();
    std::string p = info.firstPath;
    if (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

void ReactivateFlist(Session* s) {
    FlistWindow* list = FlistCurrent(s);
    if (!list) return;
    const FrontendHooks& fe = Frontend(s);
    FlistReturnInfo info;
    // A hook that returns false ends the re-activation here. Without the hook the defaults of info
    // apply: size unchanged, not locked, not marked.
    if (fe.flistReturnInfo && !fe.flistReturnInfo(s, list, &info)) return;
    if (info.sizeUnchanged) {
        // A locked list is shown again as it was, even when marked for refresh.
        if (!info.locked && info.refreshMarked) {
            PrimaryCommandRun(s, "REFRESH");
            return;
        }
        VarSet(s, "ZFLISTPATH", FlistPathVar(info));
        // Only the exact value "TRUE" turns restoring off; an empty or different value restores
        // the position.
        bool restorePos = VarGet(s, "ZFLIST.REPOSLIST") != "TRUE";
        if (fe.flistShow) fe.flistShow(s, list, restorePos);
        return;
    }
    // The window changed size meanwhile: the list is built again for the new size.
    FlistPop(s);
    // The list is already off its stack, as FlistRelease requires, and the pointer is not used
    // afterwards. Its frame goes as well, so neither stack still holds the old list when the new
    // one is requested.
    FlistRelease(s, list);
    DisplayFrameDrop(s);
    PrimaryCommandRun(s, "FILELIST NEW");
}

void ReactivateTask(Session* s) {
    Task* task = s->currentTask;
    if (!task) return;
    const TaskHooks& th = s->views.taskHooks;
    EditFrameResize(s);
    if (th.focus) th.focus(s, task);
    if (th.cursorMoved) th.cursorMoved(s, task);
    MainTitleUpdate(s);
    if (!s->batch && th.setDsnVars) th.setDsnVars(s, task);
}

void ReactivateNone(Session* s) {
    if (s->startedWithArgs) {
        if (!s->keepOpen) {
            // This only posts a close request, so the caption and focus calls below still run
            // first.
            MainWindowClose(s);
        } else {
            // Both flags are used up here: the next time the stack runs empty, the program is
            // treated as one started without files.
            s->startedWithArgs = false;
            s->keepOpen = false;
        }
    }
    MainWindowSetTitle(s, MainCaption(s));
    MainWindowFocus(s);
}

}  // namespace

// Points into the stack itself, so use the result before frames are pushed or dropped.
const DisplayFrame* DisplayFrameTop(Session* s) {
    return s->frames.empty() ? nullptr : &s->frames.back();
}

bool DisplayFrameIsDialog(Session* s, std::string_view name) {
    const DisplayFrame* top = DisplayFrameTop(s);
    return top && top->kind == "dialog" && top->name == name;
}

const DisplayFrame* DisplayFrameUnderTop(Session* s) {
    return s->frames.size() < 2 ? nullptr : &s->frames[s->frames.size() - 2];
}

void DisplayFramePush(Session* s, std::string_view kind, std::string_view name) {
    // The hook replaces the whole push, hiding included; it can call DisplayFrameLink to add the
    // frame.
    if (auto push = Frontend(s).framePush) {
        push(s, kind, name);
        return;
    }
    if (const DisplayFrame* top = DisplayFrameTop(s)) {
        if (top->kind == "filelist") {
            if (FlistWindow* list = FlistCurrent(s))
                if (auto hide = Frontend(s).flistHide) hide(s, list);
        } else if (top->kind == "task") {
            EditFrameHide(s);
        }
    }
    DisplayFrameLink(s, kind, name);
}

void DisplayFrameLink(Session* s, std::string_view kind, std::string_view name) {
    // A name of 70 characters keeps its first 63; DisplayFrameIsDialog compares with this cut
    // name.
    s->frames.push_back(DisplayFrame{std::string(kind.substr(0, kFrameKindMax)),
                                     std::string(name.substr(0, kFrameNameMax))});
}

void DisplayFramePop(Session* s) {
    if (auto pop = Frontend(s).framePop) {
        pop(s);
        return;
    }
    // Dropped first, so that the top read next is the frame to re-activate.
    DisplayFrameDrop(s);
    const DisplayFrame* top = DisplayFrameTop(s);
    if (!top) {
        ReactivateNone(s);
        return;
    }
    if (top->kind == "dialog" || top->kind == "menu") {
        // A frame named XCMD of kind dialog posts "DIALOG XCMD". Posting defers the command until
        // this pop has returned.
        if (!s->closing)
            MainWindowPostCommand(s, (top->kind == "dialog" ? "DIALOG " : "MENU ") + top->name);
    } else if (top->kind == "filelist") {
        if (!s->closing) ReactivateFlist(s);
    } else if (top->kind == "task") {
        ReactivateTask(s);
    }
}

void DisplayFrameDrop(Session* s) {
    if (!s->frames.empty()) s->frames.pop_back();
}

void DisplayFrameDropUnderTop(Session* s) {
    // Erases the second from the end: A, B, C becomes A, C, with the top unchanged.
    if (s->frames.size() >= 2) s->frames.erase(s->frames.end() - 2);
}

void DisplayFramePopAll(Session* s) {
    // Leaves the file-list stack alone and re-activates nothing.
    s->frames.clear();
}

void DisplayFrameFocus(Session* s) {
    const DisplayFrame* top = DisplayFrameTop(s);
    if (!top) {
        MainWindowFocus(s);
        return;
    }
    const FrontendHooks& fe = Frontend(s);
    if (top->kind == "dialog") {
        if (fe.dialogFocus) fe.dialogFocus(s);
    } else if (top->kind == "filelist") {
        FlistWindow* list = FlistCurrent(s);
        if (list && fe.flistFocus) fe.flistFocus(s, list);
    } else if (top->kind == "task") {
        Task* task = s->currentTask;
        if (!task)
            MainWindowFocus(s);
        else if (auto focus = s->views.taskHooks.focus)
            focus(s, task);
    } else {
        // Menus and unknown kinds have no focus hook of their own, so the main window takes the
        // focus.
        MainWindowFocus(s);
    }
}

void FlistPush(Session* s, FlistWindow* list) {
    // Null is never stored, so a null from FlistCurrent or FlistPop means an empty stack.
    if (list) s->views.flists.push_back(list);
}

FlistWindow* FlistPop(Session* s) {
    if (s->views.flists.empty()) return nullptr;
    FlistWindow* list = s->views.flists.back();
    s->views.flists.pop_back();
    return list;
}

FlistWindow* FlistCurrent(Session* s) {
    return s->views.flists.empty() ? nullptr : s->views.flists.back();
}

void FlistRelease(Session* s, FlistWindow* list) {
    if (!list) return;
    // The front end goes first, while the record it may still need exists; flistFree then releases
    // that record.
    if (auto destroy = Frontend(s).flistDestroy) destroy(s, list);
    if (auto release = s->views.flistFree) release(s, list);
}
