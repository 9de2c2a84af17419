// The line list of a task: linking, inserting and deleting lines with the task's state kept in
// step, renumbering, and finding a DATA line by its ordinal without walking the list.
//
// The list is doubly linked (next/prev). DATA lines are also held in order in task->dataIndex
// (lineindex.h), which TaskRenumber rebuilds in the same pass that numbers them; it stays valid
// while lines are only appended at the end. Whoever turns a line into a DATA line or back sets
// renumberNeeded.
#pragma once

struct Task;
struct LineRecord;

// Links a line before `before` (null: at the end) with no other effect than keeping the list's
// count, stamp and index right. For special lines and hex rows that must not mark the file changed.
void TaskLineLinkBefore(Task* task, LineRecord* before, LineRecord* line);
// Appends a line at the end; a DATA line appended to a numbered list is numbered and indexed at
// once.
void TaskLineAppend(Task* task, LineRecord* line);
// Unlinks a line (the caller frees or keeps it); when it was the top line the next line (at the
// end the previous one) is top.
void TaskLineUnlink(Task* task, LineRecord* line);

// Links a new line before `before` (null: at the end) and sets the modified flag; a DATA line
// also sets renumberNeeded and is journaled as inserted. Before the top line it becomes the top.
void TaskLineInsert(Task* task, LineRecord* before, LineRecord* line);
// Deletes at most `count` lines from `first`: the Top of File line uses one of the count but
// stays, the Bottom of File line ends the walk. Each deleted line's pending command, block pairs
// and task references go; DATA lines set modified and renumberNeeded and are journaled. With
// freeLines the records are freed (except those the journal keeps). Unless keepFrame, the frame
// is rebuilt and a repaint asked for when a line went; with keepFrame rows showing a deleted line
// become empty and the caller rebuilds. Returns the number of lines deleted.
int TaskLinesDelete(Task* task, LineRecord* first, int count, bool freeLines, bool keepFrame);
// Numbers the DATA lines consecutively from the Top of File line's number + 1 and rebuilds the
// DATA index; clears renumberNeeded.
void TaskRenumber(Task* task);

// The n-th DATA line, 1-based; null for n < 1 or beyond the last. O(1) once the index is built.
LineRecord* TaskGetDataLine(Task* task, int n);
// The number of DATA lines.
int TaskGetDataLineCount(Task* task);
// The n-th line shown (EXCLUDED markers not counted while HIDE X is in force), 1-based; the
// last shown line when there are fewer; null when nothing is shown.
LineRecord* TaskGetVisibleLine(Task* task, int n);
int TaskGetVisibleLineCount(Task* task);

// Nearest DATA line after / before a line; null when none.
LineRecord* LineNextData(const LineRecord* line);
LineRecord* LinePrevData(const LineRecord* line);
// True when b is a or follows a on the list; false when a is null. Costs the distance between them.
bool LineIsAtOrBefore(const LineRecord* a, const LineRecord* b);
