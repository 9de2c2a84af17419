// The Lumira edition's field bar (window class VEKFieldbar) above the data window: the column
// ruler (RULER) or the names of the colorization's column fields at their data columns.
#pragma once

#include "platform/ui/ui.h"
#include "windowed/datapaint.h"

struct Session;
struct Task;

// Paints the field bar of the task: light grey, the edit font, text at y = 1. view gives the cell
// and the columns of the data window below it.
void FieldBarPaint(Task* task, UiWindow bar, const DataPaintView& view);
// The edit frame's painter of its field bar: the current task's, when it shows one.
void FieldBarPaint(Session* session, UiWindow bar, const UiRect& dirty);
// The window procedure of VEKFieldbar (data: the Session): paints the current task's field bar
// when it shows one; every other message is left to the default (returns 1).
int FieldBarProc(UiWindow window, const UiMsg& msg, void* data);
