// Call points of the line commands into areas built elsewhere: text flow, the CREATE/REPLACE
// hand-over and the purge of untouched inserted lines. Each body is pointed at its owner's
// function when that area lands; until then it does what a task held in memory needs.
#pragma once

struct Task;
struct LineRecord;

// TF: reflows the paragraph starting at the line to the margin (0: the screen width).
void LcmdCallTextFlow(Task* task, LineRecord* line, int margin);
// A CREATE or REPLACE waits for a block and a CC or MM block just completed: it takes the block.
void LcmdCallCreateReplace(Task* task);
