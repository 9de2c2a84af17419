// The Tolmar edition's backspace-style dialog: the style of ZBACKSPACE shown and set.
#pragma once

struct Session;

// Backspace.Style from ZBACKSPACE; "backspace" shown.
void PanelBackspaceShow(Session* s);
// ZBACKSPACE from Backspace.Style; the dialog closed.
void PanelBackspaceApply(Session* s);
