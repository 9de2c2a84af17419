// The window backend on FLTK 1.3 (VEK_UI=fltk): each window of the model is an FLTK window,
// group or widget; its painting, keys, mouse and dropped files come back as messages; fonts are
// found through fontconfig. No FLTK header is included outside this folder.
#pragma once

#include "platform/ui/ui.h"

const UiBackend* FltkBackend();
// True when a display is named (DISPLAY is set).
bool FltkAvailable();
// Opens the display. 0, or -1 when it cannot be opened.
int FltkStart();
