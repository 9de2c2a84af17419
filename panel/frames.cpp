/*
 * Keeps the screen in step with the stack of display frames: a push only links a frame, while a
 * pop drops the top one and makes the next draw itself. Menus and dialogs are drawn by running
 * their primary command, which can itself pop frames and enter the same code again. The list of
 * re-shows under way in the panel state is what ends such nesting. An empty stack closes the
 * window or brings up the primary menu.
 */
#include "panel/frames.h"

#include <string>
#include <vector>

#include "core/session/command.h"
#include "core/session/frame.h"
#include "core/session/frontend.h"
#include "core/session/session.h"
#include "core/session/title.h"
#include "core/session/var.h"
#include "panel/chooser.h"
#include "panel/panelstate.h"

namespace {

// The depth is compared as well as kind and name, since the same menu may stand on the stack more
// than once.
bool BeingReshown(Session* s, const DisplayFrame& top) {
    for (const FrameReshow& r : PanelStateGet(s)->reshowing)
        if (r.depth == s->frames.size() && r.kind == top.kind && r.name == top.name) return true;
    return false;
}

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

void ReshowNone(Session* s) {
    if (!s->startedWithArgs || !s->keepOpen) {
        MainWindowClose(s);
        return;
    }
    // Both flags are cleared before the menu shows, so the next time the stack runs empty the
    // window closes.
    s->startedWithArgs = false;
    s->keepOpen = false;
    PanelPrimaryMenuShow(s);
}

void ReshowFlist(Session* s) {
    FlistWindow* list = FlistCurrent(s);
    if (!list) return;
    const FrontendHooks& fe = Frontend(s);
    FlistReturnInfo info;
    if (fe.flistReturnInfo && fe.flistReturnInfo(s, list, &info)) {
        // One folder: its path without a trailing '/', the root excepted; several: none.
        std::string path = info.pathCount == 1 ? info.firstPath : std::string();
        if (path.size() > 1 && path.back() == '/') path.pop_back();
        // Set before the list is laid out; a list over several folders stores an empty path.
        VarSet(s, "ZFLISTPATH", path);
    }
    if (fe.flistShow) fe.flistShow(s, list, false);
    MainTitleUpdate(s, "File List  (In List,  left-click to select,  right-click for popup menu)");
}

void ReshowTask(Session* s) {
    Task* task = s->currentTask;
    if (!task) return;
    const TaskHooks& th = s->views.taskHooks;
    if (!s->quietLoad && th.setDsnVars) th.setDsnVars(s, task);
    if (th.rebuild) th.rebuild(s, task);
    if (th.focus) th.focus(s, task);
}

}  // namespace

void PanelDisplayFramePush(Session* s, std::string_view kind, std::string_view name) {
    DisplayFrameLink(s, kind, Upper(name.substr(0, kFrameNameMax)));
}

void PanelDisplayFramePop(Session* s) {
    DisplayFrameDrop(s);
    // Remembers that this call has already dropped a failed frame, so that meeting a second one
    // being re-shown hands control back to the outer call.
    bool droppedFailed = false;
    for (;;) {
        const DisplayFrame* top = DisplayFrameTop(s);
        if (!top) {
            ReshowNone(s);
            return;
        }
        if (top->kind == "menu" || top->kind == "dialog") {
            if (s->closing) return;
            // Re-showing this very frame failed and asked to be shown again: without this it
            // would re-issue itself for ever. Drop it; the frame below shows instead, unless
            // that one is itself being re-shown further out, which then goes on by itself.
            if (BeingReshown(s, *top)) {
                if (droppedFailed) return;
                DisplayFrameDrop(s);
                droppedFailed = true;
                continue;
            }
            // The command and the record below take copies of the name, because the frame may be
            // gone by the time the command returns.
            std::string command = (top->kind == "menu" ? "MENU " : "DIALOG ") + top->name;
            std::vector<FrameReshow>& reshowing = PanelStateGet(s)->reshowing;
            // Recorded before the command runs: if DIALOG B at depth 2 pops back to itself, the
            // nested call finds this record, drops B and shows the frame at depth 1.
            reshowing.push_back(FrameReshow{s->frames.size(), top->kind, top->name});
            PrimaryCommandRun(s, command);
            reshowing.pop_back();
            return;
        }
        if (top->kind == "filelist") {
            if (!s->closing) ReshowFlist(s);
        } else if (top->kind == "chooser") {
            PanelChooserShow(s);
        } else if (top->kind == "task") {
            // A task shows even while the window closes, so that it can ask to be saved.
            ReshowTask(s);
        }
        return;
    }
}

void PanelFrameRedraw(Session* s) {
    // The dummy frame is the one the pop drops; without it the pop would take away the frame that
    // is to be redrawn.
    PanelDisplayFramePush(s, "dialog", "dummy");
    PanelDisplayFramePop(s);
}

void MainTitleRefresh(Session* s) {
    MainTitleUpdate(s);
}

void PanelFrameHooksFill(FrontendHooks* hooks) {
    hooks->framePush = PanelDisplayFramePush;
    hooks->framePop = PanelDisplayFramePop;
}

void PanelPrimaryMenuShow(Session* s) {
    PanelStateGet(s)->calls.primaryMenuShow(s);
}
