// Colouring the lines of an edit task from the colorization definition of its file profile: one
// line after a change, or every line in order (COLORMAP, RECOLOR, a new colour table), so that a
// span opened on one line colours the lines after it.
#pragma once

struct Task;
struct LineRecord;

// Fills the colour buffer of one DATA line (made when missing). Without a definition, in a
// background operation, for another kind of line or an empty one, it only frees the buffer.
void LineColorize(Task* task, LineRecord* line);
// Colours one DATA line that changed in place (CHANGE), starting as the lines above leave it:
// inside a span (a /* */ comment) when the nearest line above that opens or closes one opens it.
// The carry-over of a load in progress is kept.
void LineRecolorInPlace(Task* task, LineRecord* line);
// Starts the carry-over afresh and colours every DATA line from the first (without a definition,
// frees every colour buffer); asks for a repaint.
void TaskRecolor(Task* task);
