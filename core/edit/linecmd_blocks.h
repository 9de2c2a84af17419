// Block line commands: the executors that complete a block pair or a source with its destination,
// and the range operations under them (copy, move, overlay, repeat, delete, shifts, case, make
// data, exclude, hex display, whole-line selection).
//
// A range is its first and last line in list order; a last line that is an excluded-lines marker
// stands for the hidden lines behind it. Operations act on the data lines of the range, hidden
// ones included, unless said otherwise.
#pragma once

struct Task;
struct LineRecord;

// Executors: each reads its pair from the task's slots, blanks the command fields, runs its
// operation and clears the pair. 1 while the pair or its partner is incomplete, else 0.
int LineCmdCopy(Task* task);
int LineCmdColShiftLeft(Task* task);
int LineCmdColShiftRight(Task* task);
int LineCmdDelete(Task* task);
int LineCmdDataShiftLeft(Task* task);
int LineCmdDataShiftRight(Task* task);
int LineCmdHex(Task* task);
int LineCmdLower(Task* task);
int LineCmdMakeData(Task* task);
int LineCmdMove(Task* task);
int LineCmdOverlay(Task* task);
int LineCmdRepeat(Task* task);
int LineCmdUpper(Task* task);
int LineCmdExclude(Task* task);
int LineCmdSelect(Task* task);

// The last line of a range, extended over the hidden lines behind a marker.
LineRecord* BlockRangeLast(LineRecord* last);

// Range operations. None reports beyond the messages named.
void TaskBlockColShiftLeft(Task* task, LineRecord* first, LineRecord* last, int amount);
void TaskBlockColShiftRight(Task* task, LineRecord* first, LineRecord* last, int amount);
void TaskBlockDataShiftLeft(Task* task, LineRecord* first, LineRecord* last, int amount);
void TaskBlockDataShiftRight(Task* task, LineRecord* first, LineRecord* last, int amount);
void TaskBlockLower(Task* task, LineRecord* first, LineRecord* last);
void TaskBlockUpper(Task* task, LineRecord* first, LineRecord* last);
// NOTE and COLS lines become data lines (TASKBLK5 once for any other kind).
void TaskBlockMakeData(Task* task, LineRecord* first, LineRecord* last);
void TaskBlockExclude(Task* task, LineRecord* first, LineRecord* last);
// Count copies of the range after it (TASKBLK10 on the Bottom of File line).
void TaskBlockRepeat(Task* task, LineRecord* first, LineRecord* last, int count);
// One copy of the line below it, the cursor on the copy, as part of the current interaction (TS).
void TaskLineRepeatBelow(Task* task, LineRecord* line);
// 0, or -1 when an end is missing or last does not follow first.
int TaskBlockDelete(Task* task, LineRecord* first, LineRecord* last);
// Count copies of the range before the destination (TASKBLK15 when it lies inside the range).
void TaskBlockCopy(Task* task, LineRecord* first, LineRecord* last, LineRecord* dest, int count);
// The range goes before the destination, count times over (TASKBLK20 when it lies in the range).
void TaskBlockMove(Task* task, LineRecord* first, LineRecord* last, LineRecord* dest, int count);
// Source lines laid over target lines, the sources used again in turn. 0, or -1 when some target
// could not take all of its source.
int TaskBlockOverlay(Task* task, LineRecord* targetFirst, LineRecord* targetLast,
                     LineRecord* sourceFirst, LineRecord* sourceLast);
// Two hex-digit NOTE lines under each data line of the range (HX01, HX02 once each).
void HexLines(Task* task, LineRecord* first, LineRecord* last);

// Sequence numbers for a run of data lines just inserted in a numbered file (NumberAuto Incr):
// numbered in one pass between their neighbours, the following lines renumbered once while out of
// order.
void BlockSeqNumberRun(Task* task, LineRecord* first, LineRecord* last);
