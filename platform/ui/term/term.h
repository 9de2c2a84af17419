// The terminal backend of the UI layer (ncursesw): draws the panel grid through the display
// character set with the 16-colour palette (exact where the terminal can set colours, nearest
// otherwise), the caret in its shape, message boxes over the panel and the window title; turns
// keys, paste and mouse into UI messages (platform/ui/term/logic/termkeys.h) and a resize into
// UI_RESIZE; gives the terminal back as it found it on exit, on a fatal signal and on Ctrl+Z
// (redrawing on resume).
#pragma once

#include "platform/ui/term/logic/termcharset.h"
#include "platform/ui/ui.h"

const UiBackend* TermBackend();
// True when standard input and output are a terminal the backend can drive.
bool TermAvailable();
// Takes over the terminal: 0, or -1 (nothing changed) when it cannot.
int TermStart();
// The character set the editor's bytes are drawn through (ISO 8859-1 until set).
void TermSetDisplayCharset(TermCharset charset);
