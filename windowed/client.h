// The edit frame's client window (VEKClient): the focus handed to the command field or the data
// window, PF, Ctrl and Alt keys that reach it, and the toolbar's clicks.
#pragma once

#include "platform/ui/pixel.h"

// data is the session.
int ClientWindowProc(UiWindow window, const UiMsg& msg, void* data);
