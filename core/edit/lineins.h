// Line-list operations of the line commands I, TE, TJ, TS and S and of Enter in insert mode:
// inserting empty or masked lines below a line with the cursor at the indentation, joining and
// splitting lines, and showing hidden lines by their indentation.
#pragma once

struct Task;
struct LineRecord;

// Inserts count empty data lines (flagged inserted) below the line, after any hidden lines that
// follow it; the cursor goes to the first at the indentation of the line above. 0, or -1 after
// TASKLINE5 (below the Bottom of File line).
int TaskLinesInsertBelow(Task* task, LineRecord* line, int count);
// The cursor column goes under the first non-blank character of the nearest data line above.
void CursorToIndent(Task* task);
// TaskLinesInsertBelow, then the profile's mask typed over each new line. 0 or -1.
int LinesInsertMasked(Task* task, LineRecord* line, int count);
// TJ: the next line joins the line (record format V only). 0, or -1 after its message.
int TaskJoin(Task* task, LineRecord* line);
// TS: the line splits at the data column (record format V only). 0, or -1 after its message.
int TaskSplit(Task* task, LineRecord* line, int column);
// S: shows hidden lines of the marker's block by indentation, count at most. The first line shown,
// or null when nothing was left to show.
LineRecord* TaskShowIndentLevel(Task* task, LineRecord* marker, int count);
// True when the line is empty or holds nothing but 0x20 blanks.
bool LineIsBlank(const LineRecord* line);
