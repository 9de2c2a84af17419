#include "panel/viewcalls.h"

#include <algorithm>
#include <string>

#include "core/edit/lcmd.h"
#include "core/edit/rows.h"
#include "core/edit/task.h"
#include "core/session/command.h"
#include "core/session/session.h"
#include "panel/fixedrows.h"
#include "panel/panelstate.h"

namespace {

int LastFilledRow(const Task* t) {
    int last = 0;
    for (int r = 1; r <= FrameUsableRows(t); ++r)
        if (TaskGetFrameLine(t, r)) last = r;
    return last;
}

void Moved(Task* t) { t->cursorMoved = true; }

void UpPlain(Task* t, int) {
    if (t->cursorRow > 1) TaskSetCursorRow(t, t->cursorRow - 1);
    else TaskSetCursorRow(t, 0);
    Moved(t);
}

void DownPlain(Task* t, int) {
    if (t->cursorRow < LastFilledRow(t)) TaskSetCursorRow(t, t->cursorRow + 1);
    if (t->cursorCol < 1) t->cursorCol = t->lcmdWidth + 1;
    Moved(t);
}

void LeftPlain(Task* t, int) {
    if (t->cursorCol > 1) --t->cursorCol;
    Moved(t);
}

void RightPlain(Task* t, int) {
    if (t->cursorCol < t->session->edit.columns) ++t->cursorCol;
    Moved(t);
}

int TaskKeyPlain(Session* s, const UiKey& key) {
    Task* t = s->currentTask;
    if (!t || key.mods != 0) return 1;
    switch (key.code) {
        case UIK_UP: UpPlain(t, 0); return 0;
        case UIK_DOWN: DownPlain(t, 0); return 0;
        case UIK_LEFT: LeftPlain(t, 0); return 0;
        case UIK_RIGHT: RightPlain(t, 0); return 0;
        default: return 1;
    }
}

void EraseEofNone(Task*) {}

int HostEnterPlain(Task* t) {
    int rc = PanelViewCallsGet().enterCommand(t);
    if (rc != 0 || t->cursorRow < 1) return rc;
    DownPlain(t, 0);
    t->cursorCol = t->lcmdWidth + 1;
    return 0;
}

void SelectWordNone(Task*) {}
void SelectionClearPlain(Task* t) { t->sel = TaskSelection{}; }

// The command field's text run as a primary command, the field emptied.
void FieldRun(Session* s) {
    Panel* p = SessionGetPanel(s);
    std::string text = PanelGetCommandField(p);
    PanelSetCommandField(p, "");
    if (!text.empty()) PrimaryCommandRun(s, text);
}

bool FlistTypedNone(Session*) { return false; }

PanelViewCalls g_calls = PanelViewCallDefaults();

template <typename Fn>
void Keep(Fn* into, Fn given, Fn fallback) {
    *into = given ? given : fallback;
}

}  // namespace

PanelViewCalls PanelViewCallDefaults() {
    return PanelViewCalls{TaskKeyPlain, EraseEofNone,   LineCmdProcess,      HostEnterPlain,
                          UpPlain,      DownPlain,      LeftPlain,           RightPlain,
                          SelectWordNone, SelectionClearPlain, FieldRun,     FieldRun,
                          FieldRun,     FlistTypedNone};
}

const PanelViewCalls& PanelViewCallsGet() { return g_calls; }

void PanelViewCallsSet(const PanelViewCalls& c) {
    const PanelViewCalls d = PanelViewCallDefaults();
    Keep(&g_calls.taskKey, c.taskKey, d.taskKey);
    Keep(&g_calls.eraseEof, c.eraseEof, d.eraseEof);
    Keep(&g_calls.enterCommand, c.enterCommand, d.enterCommand);
    Keep(&g_calls.hostEnter, c.hostEnter, d.hostEnter);
    Keep(&g_calls.cursorUp, c.cursorUp, d.cursorUp);
    Keep(&g_calls.cursorDown, c.cursorDown, d.cursorDown);
    Keep(&g_calls.cursorLeft, c.cursorLeft, d.cursorLeft);
    Keep(&g_calls.cursorRight, c.cursorRight, d.cursorRight);
    Keep(&g_calls.selectWord, c.selectWord, d.selectWord);
    Keep(&g_calls.selectionClear, c.selectionClear, d.selectionClear);
    Keep(&g_calls.menuEnter, c.menuEnter, d.menuEnter);
    Keep(&g_calls.dialogEnter, c.dialogEnter, d.dialogEnter);
    Keep(&g_calls.flistEnter, c.flistEnter, d.flistEnter);
    Keep(&g_calls.flistLineCmdTyped, c.flistLineCmdTyped, d.flistLineCmdTyped);
}
