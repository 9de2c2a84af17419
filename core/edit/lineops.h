// Operations on the text of one or two lines within the profile's bounds (L = left, R = right):
// column and data shifts, overlay and join. Each journals the lines it changes first; shifts and
// join end by trimming trailing blanks (RECFM V) and recolouring.
#pragma once

struct Task;
struct LineRecord;

// The ( line command: the bounded text moves left by n, characters pushed past L are lost.
void LineColumnShiftLeft(Task* task, LineRecord* line, int n);
// The ) line command: n blanks go in at L, characters pushed past R are lost.
void LineColumnShiftRight(Task* task, LineRecord* line, int n);
// The < and > line commands: text moves without losing a non-blank character by closing up (or
// using) runs of blanks. When the whole amount cannot move the line's error flag is set and,
// once per shift command (task->shiftWarned), LINE80 / LINE90 "Data shift incomplete." shows.
// Returns the amount that did not move.
int LineDataShiftLeft(Task* task, LineRecord* line, int n);
int LineDataShiftRight(Task* task, LineRecord* line, int n);
// O/OO: non-blank source characters within the bounds fill blank target columns. 0 when every one
// landed, -1 when one met a different character or when L lies beyond the source (LINE40, shown
// once in a program run).
int LineOverlay(Task* task, LineRecord* target, LineRecord* source);
// Joins the second line's bounded text to the first's, one blank between (LINE45 .. LINE65 when
// refused). The second line is deleted when nothing of it outside the bounds would be lost;
// otherwise only its bounded columns are blanked. 0 or -1.
int LineJoin(Task* task, LineRecord* first, LineRecord* second);
