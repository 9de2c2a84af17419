/*
 * Routes the core's screen requests to the hooks a front end has installed. Each call fetches the
 * table through Frontend and tests the one hook it needs, so a partly filled table works. Where a
 * hook is null, some calls fall back on the UI layer and others do nothing. Commands and close
 * requests are queued to the main window rather than carried out at once.
 */
#include "core/session/frontend.h"

#include <utility>

#include "core/session/session.h"
#include "core/session/title.h"
#include "platform/ui/ui.h"

namespace {
// An all-null table, so Frontend can return a reference in every case and callers test only the
// single hook.
const FrontendHooks kNoHooks{};
}

void FrontendSet(Session* s, const FrontendHooks* hooks) {
    s->views.frontend = hooks;
}

const FrontendHooks& Frontend(Session* s) {
    // Accepts a null session, which the status calls rely on.
    return (s && s->views.frontend) ? *s->views.frontend : kNoHooks;
}

void StatusTextSet(Session* s, std::string_view text) {
    // Set here rather than in the hook, so the flag is right for either way of showing the text.
    if (s) s->shortMsgShown = true;
    if (auto f = Frontend(s).statusText)
        f(s, text);
    else
        UiStatusText(text);
}

void StatusRefresh(Session* s) {
    if (s) s->shortMsgShown = false;
    // Without the hook only the flag changes; the text shown before stays.
    if (auto f = Frontend(s).statusRefresh) f(s);
}

int MainWindowOf(Session* s) {
    // The stored window is checked for existence because it may have been closed since; otherwise
    // the UI layer's main window serves.
    if (s && s->mainWindow && UiWindowExists(s->mainWindow)) return s->mainWindow;
    return UiMainWindow();
}

void MainWindowPostCommand(Session* s, std::string text) {
    UiPostCommand(MainWindowOf(s), std::move(text));
}

void MainWindowClose(Session* s) {
    UiMsg msg;
    msg.window = MainWindowOf(s);
    msg.code = UI_CLOSE;
    UiPost(std::move(msg));
}

void EnterKeysChanged(Session* s) {
    if (auto changed = Frontend(s).enterKeysChanged) {
        changed(s);
        return;
    }
    // Only the default path sets the caption; an installed hook must update the title itself.
    MainWindowSetTitle(s, VersionCaption(s));
}
void MainWindowSetTitle(Session*, std::string_view title) {
    UiSetTitle(title);
}
std::string MainWindowGetTitle(Session*) {
    return UiGetTitle();
}
void MainWindowFocus(Session* s) {
    UiSetFocus(MainWindowOf(s));
}

void EditFrameHide(Session* s) {
    if (auto f = Frontend(s).editFrameHide) f(s);
}

void EditFrameResize(Session* s) {
    if (auto f = Frontend(s).editFrameResize) f(s);
}

void FrontendTaskInvalidate(Session* s, Task* task, int left, int top, int right, int bottom,
                            bool erase) {
    // The session serves only to find the hook, which itself receives just the task and the
    // rectangle.
    if (auto f = Frontend(s).taskInvalidate) f(task, left, top, right, bottom, erase);
}

void FrontendEditFrameLayout(Session* s) {
    if (auto f = Frontend(s).editFrameLayout) f(s);
}

void FrontendFieldbarRepaint(Session* s, Task* task) {
    if (auto f = Frontend(s).fieldbarRepaint) f(task);
}

void FrontendTaskFocus(Session* s, Task* task, int area) {
    if (auto f = Frontend(s).taskFocus) f(task, area);
}

int FrontendCaretWindow(Session* s) {
    if (auto f = Frontend(s).caretWindow) return f(s);
    // Falls back on a real window, so callers need no case for a missing hook.
    return MainWindowOf(s);
}

void FrontendStatusUpdate(Session* s) {
    if (auto f = Frontend(s).statusUpdate) f(s);
}
