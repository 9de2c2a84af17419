// The edit view of the Tolmar edition: an edit task shown in the Panel's body rows as EDITLINE
// objects whose cells are composed on the fly from the task's frame of rows (prefix area, data in
// the colours of its kind, colorization, selection and cursor line, the tail past the record
// length), with the ruler or field bar on the first row and the scroll bar's thumb; the geometry
// the edit engine reads; the task cursor's cell on the Panel; and Enter on a task (TaskEnter).
#pragma once

#include <string>

struct Session;
struct Task;
struct Panel;
struct FrontendHooks;

// Sets the edit window's rows and columns in the session from the Panel (body rows, less one for
// the ruler or field bar of the current task; row width less one, less two more for the scroll
// bar) and rebuilds the current task's frame when its rows changed. Nothing without a Panel.
void EditViewLayout(Session* s);
// The whole view of the current task when it is on top: title, "Command" label, the scroll bar
// and one EDITLINE per body row, every row invalidated. Nothing for another task or frame.
void EditViewRefresh(Task* task);
// The front end's edit-frame resize: the current task's view laid out and shown again.
void EditViewFrameResize(Session* s);
// Invalidates the task's body rows (they compose afresh when painted). Nothing unless it is on top.
void EditViewInvalidate(Task* task);
// After input: the rows invalidated while the view's objects stand, else the whole view.
void EditViewSync(Task* task);
// Body row n alone (1-based): its EDITLINE again, painted when repaint is set. Returns the
// body-row count when n is outside 1..body rows, else 0.
int EditViewLineRebuild(Task* task, int n, bool repaint);
inline int EditViewLineRepaint(Task* task, int n) {
    return EditViewLineRebuild(task, n, true);
}
// Clears every body row of the view (a task being destroyed).
void EditViewClear(Task* task);

// Composes body row n (1-based) of the current task into width cells (the painter's call): the
// ruler or field bar on row 1 when shown, else a data row. Returns the cells written; 0 for a
// row outside the view or no task.
int EditViewRowCompose(Session* s, int n, unsigned char* text, unsigned char* fg, unsigned char* bg,
                       int width);
// The thumb offset in a track of trackLength cells: 1 at Top of Data, trackLength at Bottom of
// Data, else proportional to the first data line at or below the top row (at least 1).
int EditViewThumbOffset(Task* task, int trackLength);
// The painter's thumb: that offset less one for the current task when it is on top, else -1.
int EditViewScrollThumb(Session* s, int trackLength);
// The prefix-area text of a line (9 characters; null: no line) and the display element that
// colours it.
std::string EditViewPrefixText(Task* task, struct LineRecord* line, int* element);

// The Panel row of view row 1 (the first body row, one lower under the ruler or field bar).
int EditViewFirstDataRow(Task* task);
// True for a Panel row that shows one of the task's frame rows.
bool PanelRowIsTaskData(Task* task, int panelRow);
// The Panel cursor to the task cursor's cell when its row and column are at least 1, then the
// status row's text (the Tolmar edition's caret update).
void PanelTaskCursorMoved(Task* task);
// The task cursor to frame row 1 at the column, the Panel cursor with it.
void PanelCursorToTaskRow(Task* task, int column);
// The task cursor to the last frame row that shows a line, at the column, the Panel cursor with it.
void EditViewCursorToLastRow(Task* task, int column);

// Enter on the current task: the command field's command (a leading '&' runs without it and
// keeps the field), with the typed line commands before it (after it for RESET, not at all for
// CANCEL and PASTE); without a command the Enter work and the host-style move.
void TaskEnter(Session* s);

// The edit engine's front-end calls of the view: invalidation, layout, field-bar repaint, focus
// and the caret update, put into the hooks a session installs.
void EditViewHooksFill(FrontendHooks* hooks);
