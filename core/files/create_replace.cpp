/*
 * Takes a completed CC or MM block off the task, makes it the whole-line selection and exports
 * that to the file, then deletes the lines if the block was a move. With no complete block it
 * parks the kind and file name in the task and returns. The resume entry replays the parked
 * request from those fields.
 */
#include "core/files/create_replace.h"

#include <string>

#include "core/edit/cmdwords.h"
#include "core/edit/linecmd.h"
#include "core/edit/linecmd_blocks.h"
#include "core/edit/selection.h"
#include "core/edit/task.h"
#include "core/files/export_command.h"
#include "core/session/msg.h"
#include "core/session/session.h"

namespace {

// The block as the whole-line selection (the ZZ pair made from it).
void SelectBlock(Task* task, const BlockPair& block) {
    task->blocks[BLK_ZZ] = block;
    LineCmdSelect(task);
}

}  // namespace

int CreateReplaceStart(Task* task, std::string_view file, int kind) {
    BlockPair block{};
    bool move = false;
    // CC is tried first, so an MM block completed as well stays pending. A pair with only one end
    // is passed over.
    for (BlockPairId id : {BLK_CC, BLK_MM}) {
        BlockPair& p = task->blocks[id];
        if (!p.first || !p.second) continue;
        block = p;
        move = id == BLK_MM;
        // The block is used up before the export runs, so a failed export does not bring it back.
        LineCmdFieldSet(task, p.first, "");
        LineCmdFieldSet(task, p.second, "");
        p = BlockPair{};
        break;
    }
    if (!block.first) {
        task->createKind = kind;
        task->createFile = std::string(file);
        task->createWaiting = true;
        ShowMsg(task->session, "TASK100", "%s waiting for CC or MM block.",
                kind == 1 ? "CREATE" : "REPLACE");
        return -1;
    }
    task->createWaiting = false;
    task->createKind = 0;
    SelectBlock(task, block);
    const int rc = ExportSelection(task, file, kind == 1 ? EXPORT_REFUSE : EXPORT_REPLACE);
    if (rc == 0 && move) {
        SelectBlock(task, block);
        SelectionDelete(task);
    }
    return rc;
}

int CreateReplaceResume(Task* task) {
    // A copy, since CreateReplaceStart may assign createFile again while its file argument still
    // views the name.
    const std::string file = task->createFile;
    return CreateReplaceStart(task, file, task->createKind == 2 ? 2 : 1);
}

int CreateCommand(Session*, Task* task, std::string_view ops) {
    return CreateReplaceStart(task, ops, 1);
}

int ReplaceCommand(Session*, Task* task, std::string_view ops) {
    return CreateReplaceStart(task, ops, 2);
}
