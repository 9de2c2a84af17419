#include "core/edit/charcalls.h"

#include "core/edit/linecmd.h"
#include "core/edit/line.h"
#include "core/edit/rows.h"
#include "core/edit/task.h"
#include "core/files/fileload.h"
#include "core/files/enterlines.h"

namespace {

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

}  // namespace

CharEditCalls CharCallDefaults() {
    return CharEditCalls{EnterCommand, TaskLineCmdAdd, SelectionDeletePlain, SelectionClearPlain,
                         ScrollTop, ScrollBottom};
}

CharEditCalls& CharCalls() {
    static CharEditCalls calls = CharCallDefaults();
    return calls;
}
