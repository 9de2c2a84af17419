// The colour table of the edit views: the 16 palette entries and the foreground/background pair
// of each display element (core/session/color_selectors.h), loaded from the ZCOLOR variables into
// the session and applied to a task.
#pragma once

#include "core/session/color_selectors.h"

struct Task;

// Loads the palette (ZCOLOR.PALETTE.00 .. 15) and the element pairs (ZCOLOR.EDIT.*,
// ZCOLOR.FLIST.*), resets the colouring carry-over of the task, recolours it and asks for a
// repaint.
void ColorTableLoad(Task* task);
