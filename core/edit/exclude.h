// Excluded lines: hiding and showing a line (with its hex rows in HEX view) and rebuilding the
// markers " %d lines excluded " that stand for each run of hidden lines.
#pragma once

struct Task;
struct LineRecord;

// Clears the visible, found and changed flags; in HEX view also of the line's hex rows.
void LineExclude(Task* task, LineRecord* line);
// Sets the visible flag; in HEX view also of the line's hex rows.
void LineUnexclude(Task* task, LineRecord* line);
// Brings the markers in line with the visible flags: one marker before each run of hidden lines,
// counting its DATA lines; a marker holding A, B, MM or CC keeps its block. The top row stays put
// (or moves to the nearest shown line, or to the run's marker). Never changes the modified flag;
// rebuilds the frame and asks for a repaint. 0, or -1 after TEXTBUF5.
int ExcludedMarkersRebuild(Task* task);
// The width of a new marker: MaxRecLen - Offset, at most the screen columns less the line-command
// area.
int ExcludedMarkerWidth(const Task* task);
