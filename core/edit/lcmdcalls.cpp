#include "core/edit/lcmdcalls.h"

#include "core/edit/callpoints.h"
#include "core/edit/charcalls.h"
#include "core/edit/charedit.h"
#include "core/edit/cursor.h"
#include "core/edit/line.h"
#include "core/edit/linelist.h"
#include "core/edit/rows.h"
#include "core/edit/scroll.h"
#include "core/edit/task.h"
#include "core/edit/undo.h"
#include "core/files/enterlines.h"
#include "core/session/msg.h"

// The character edits, the one-line scroll, the next-row move and the selection belong to their
// own areas; text flow, CREATE/REPLACE and the Enter action do the plain form of their work until
// theirs land.

int LcmdCallCharOvertype(Task* task, LineRecord* line, const unsigned char* chars, int column, int count) {
    return CharOvertype(task, line, chars, column, count);
}

int LcmdCallCharInsert(Task* task, LineRecord* line, const unsigned char* chars, int column, int count) {
    return CharInsert(task, line, chars, column, count);
}

int LcmdCallCharDelete(Task* task, LineRecord* line, int column, int count) {
    return CharDelete(task, line, column, count);
}

void LcmdCallScrollLineDown(Task* task) { ScrollLineDown(task, false); }

void LcmdCallCursorNextRow(Task* task) { CursorNextRow(task); }

void LcmdCallTextFlow(Task* task, LineRecord*, int) {
    ShowMsg(task->session, "", "TF line command is not available yet.");
}

void LcmdCallCreateReplace(Task* task) {
    // The waiting command takes the block: a CC block, else an MM block.
    task->createWaiting = false;
    for (BlockPairId id : {BLK_CC, BLK_MM}) {
        BlockPair& p = task->blocks[id];
        if (!p.first || !p.second) continue;
        LineCmdFieldSet(task, p.first, "");
        LineCmdFieldSet(task, p.second, "");
        p = BlockPair{};
        return;
    }
}

void LcmdCallInsertedLinesPurge(Task* task) { InsertedLinesPurge(task); }

void LcmdCallSelectionClear(Task* task) { CharCalls().selectionClear(task); }
