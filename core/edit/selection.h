// The selection of a task as the edit commands use it: the last selected line, the cursor's line
// taken as a selection, the marks of a selection record, and DELETE, STOLOWER, STOUPPER and
// SXCLUDE of the selection. The keyboard's selection is made in selext.cpp, SELECT's in
// select_command.cpp.
#pragma once

struct Task;
struct LineRecord;

// The last column a whole-line mark reaches.
constexpr int kSelectWholeEnd = 128000;

// The last selected line, given the line before the selection's line after the end: behind an
// excluded-lines marker the hidden lines up to the next shown line are marked whole and the last
// of them is the answer (null when a shown line follows the marker); a marked line is itself the
// answer; an unmarked line gives the line before it.
LineRecord* SelectionLastLine(LineRecord* line);
// Without a selection, the data line in the cursor's row becomes a whole-line selection and the
// ZZ pair. True when the task then has a selection.
bool SelectionFromCursorLine(Task* task);
// Marks every line of the task's selection record by its mode; streamEnd is the last column of a
// STREAM selection's lines other than its last (MaxRecLen for SELECT).
void SelectionMarkLines(Task* task, int streamEnd);
// The cursor on the row of line at data column col; a line outside the frame becomes the top line
// (row 1).
void SelectionCursorTo(Task* task, LineRecord* line, int col);

// DELETE of the selection (or of the cursor's line), the Delete key and typing over a selection:
// a BLOCK through COLSDELETE, whole lines, or the text of a STREAM. 0, or -1 after its message.
int SelectionDelete(Task* task);
// The same for CUT and PASTE: shownOnly leaves every hidden data line in place (CUT of what a copy
// of the shown lines took); unless interactionEnds, the undo interaction goes on, so that one UNDO
// takes back the pasted text with the selection it replaced.
int SelectionDeleteWith(Task* task, bool shownOnly, bool interactionEnds);

// STOLOWER, STOUPPER, SXCLUDE. 0, or -1 after the message.
int StoLowerCommand(Task* task);
int StoUpperCommand(Task* task);
int SXcludeCommand(Task* task);
