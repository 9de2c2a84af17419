// Call points of the line commands into areas built elsewhere: character edits, cursor steps and
// one-line scrolling, text flow, the CREATE/REPLACE hand-over, the purge of untouched inserted
// lines and clearing the selection. Each body is pointed at its owner's function when that area
// lands; until then it does what a task held in memory needs.
#pragma once

#include <string>

struct Task;
struct LineRecord;

// The three character primitives: overtype or insert count bytes at a 1-based data column, delete
// count bytes there. They journal a data line once per interaction, set the modified flag, apply
// caps and recolour. 0, or -1 refused.
int LcmdCallCharOvertype(Task* task, LineRecord* line, const unsigned char* chars, int column, int count);
int LcmdCallCharInsert(Task* task, LineRecord* line, const unsigned char* chars, int column, int count);
int LcmdCallCharDelete(Task* task, LineRecord* line, int column, int count);

// One line toward the end of the file; the cursor row follows its line.
void LcmdCallScrollLineDown(Task* task);
// The Enter key's move under the Windows Enter style: column 1 of the next row.
void LcmdCallCursorNextRow(Task* task);

// TF: reflows the paragraph starting at the line to the margin (0: the screen width).
void LcmdCallTextFlow(Task* task, LineRecord* line, int margin);
// A CREATE or REPLACE waits for a block and a CC or MM block just completed: it takes the block.
void LcmdCallCreateReplace(Task* task);
// Drops inserted lines never typed into; ends insert mode.
void LcmdCallInsertedLinesPurge(Task* task);
// Clears the selection: the marks of its lines, the record and the ZZ pair.
void LcmdCallSelectionClear(Task* task);
