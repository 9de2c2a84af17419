#include "core/edit/lcmdcalls.h"

#include "core/edit/task.h"
#include "core/session/msg.h"

// Text flow and CREATE/REPLACE do the plain form of their work until theirs land.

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
