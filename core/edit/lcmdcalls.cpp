#include "core/edit/lcmdcalls.h"

#include <algorithm>
#include <cstring>

#include "core/edit/callpoints.h"
#include "core/edit/line.h"
#include "core/edit/linelist.h"
#include "core/edit/rows.h"
#include "core/edit/task.h"
#include "core/edit/undo.h"
#include "core/files/special.h"
#include "core/session/msg.h"

// Until the character edits, cursor moves, scrolling, text flow, CREATE/REPLACE and the Enter
// action land, these do the plain form of their work on a task held in memory.

namespace {

bool Editable(const LineRecord* line) {
    return line->kind == LineKind::DATA || line->kind == LineKind::BNDS ||
           line->kind == LineKind::MASK || line->kind == LineKind::TABS;
}

// A data line's before-image goes to the journal once per interaction.
void TouchData(Task* task, LineRecord* line) {
    if (line->kind != LineKind::DATA) return;
    if (task->undo && !line->undoSaved) {
        line->undoSaved = true;
        UndoJournalChanged(task, line);
        ++task->changedLineCount;
    }
    task->modified = true;
}

void AfterChange(Task* task, LineRecord* line) {
    if (line->kind != LineKind::DATA) return;
    if (!line->inserted) EditCallLineColorize(task, line);
}

}  // namespace

int LcmdCallCharOvertype(Task* task, LineRecord* line, const unsigned char* chars, int column, int count) {
    if (!line || !chars || column < 1 || count < 1 || !Editable(line)) return 0;
    const int end = column + count - 1;
    if (end > TaskGetMaxRecLen(task)) return -1;
    if (LineIncreaseLength(task, line, end) < 0) return -1;
    TouchData(task, line);
    if (line->length < column - 1 && LinePad(task, line, column - 1) < 0) return -1;
    std::memcpy(line->text + column - 1, chars, static_cast<size_t>(count));
    line->length = std::max(line->length, end);
    AfterChange(task, line);
    return 0;
}

int LcmdCallCharInsert(Task* task, LineRecord* line, const unsigned char* chars, int column, int count) {
    if (!line || !chars || column < 1 || count < 1 || !Editable(line)) return -1;
    if (column > line->length) return LcmdCallCharOvertype(task, line, chars, column, count);
    if (line->length + count > TaskGetMaxRecLen(task)) return -1;
    if (LineIncreaseLength(task, line, line->length + count) < 0) return -1;
    TouchData(task, line);
    unsigned char* at = line->text + column - 1;
    std::memmove(at + count, at, static_cast<size_t>(line->length - column + 1));
    std::memcpy(at, chars, static_cast<size_t>(count));
    line->length += count;
    AfterChange(task, line);
    return 0;
}

int LcmdCallCharDelete(Task* task, LineRecord* line, int column, int count) {
    if (!line || column < 1 || count < 1 || !Editable(line)) return -1;
    if (column > line->length) return 0;
    TouchData(task, line);
    const int end = std::min(line->length, column - 1 + count);
    std::memmove(line->text + column - 1, line->text + end, static_cast<size_t>(line->length - end));
    line->length -= end - (column - 1);
    AfterChange(task, line);
    return 0;
}

void LcmdCallScrollLineDown(Task* task) {
    LineRecord* top = TaskGetTopLine(task);
    if (!top || top->kind == LineKind::BOF) return;
    LineRecord* next = top->next;
    while (next && !LineShownIn(task->hideExcluded, next)) next = next->next;
    if (!next) return;
    TaskSetTopLine(task, next);
    if (task->cursorRow > 1) --task->cursorRow;
}

void LcmdCallCursorNextRow(Task* task) {
    task->cursorCol = 1;
    if (task->cursorRow < FrameUsableRows(task) && TaskGetFrameLine(task, task->cursorRow + 1))
        ++task->cursorRow;
    task->cursorMoved = true;
}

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

void LcmdCallSelectionClear(Task* task) {
    TaskSelection& s = task->sel;
    for (LineRecord* l = s.startLine; l && l != s.endLine; l = l->next) LineSetSelStart(l, 0);
    s = TaskSelection{};
    task->blocks[BLK_ZZ] = BlockPair{};
    task->repaintNeeded = true;
}
