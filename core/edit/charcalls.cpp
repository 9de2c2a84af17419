#include "core/edit/charcalls.h"

#include "core/edit/cursor.h"
#include "core/edit/scroll.h"
#include "core/session/session.h"
#include "core/edit/line.h"
#include "core/edit/linelist.h"
#include "core/edit/rows.h"
#include "core/edit/task.h"
#include "core/edit/callpoints.h"

namespace {

int EnterNone(Task*) { return 0; }
void LineCmdAddNone(Task*, LineRecord*) {}

void SelectionClearPlain(Task* task) {
    TaskSelection& sel = task->sel;
    if (sel.startLine) {
        for (LineRecord* l = sel.startLine; l && l != sel.endLine; l = l->next) LineSetSelStart(l, 0);
        if (sel.endLine) LineSetSelStart(sel.endLine, 0);
        FrameInvalidateRows(task, 1, FrameUsableRows(task), false);
    }
    sel = TaskSelection{};
    task->blocks[BLK_ZZ] = BlockPair{};
}

void SelectionDeletePlain(Task* task) { CharCalls().selectionClear(task); }

void ScrollTopPlain(Task* task) {
    TaskSetTopLine(task, task->first);
    CursorToCommandLine(task);
    task->repaintNeeded = true;
}

void ScrollBottomPlain(Task* task) {
    EditCallLoadRest(task);
    TaskSetTopLine(task, task->last);
    TaskSetCursorRow(task, 1);
    int rows = task->session->edit.rows;
    if (task->hexView && task->hexRowsPerLine > 0) rows /= task->hexRowsPerLine + 1;
    for (int i = 1; i < rows; ++i) ScrollLineUp(task, false);
    CursorToCommandLine(task);
    task->repaintNeeded = true;
}

void StatusNone(Session*) {}

}  // namespace

CharEditCalls CharCallDefaults() {
    return CharEditCalls{EnterNone,      LineCmdAddNone,    SelectionDeletePlain, SelectionClearPlain,
                         ScrollTopPlain, ScrollBottomPlain, StatusNone};
}

CharEditCalls& CharCalls() {
    static CharEditCalls calls = CharCallDefaults();
    return calls;
}
