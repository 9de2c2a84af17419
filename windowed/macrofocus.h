// Where the keyboard focus goes back to after a macro's extension entry point ran.
#pragma once

struct Session;

// By the top display frame: a task's command field when its focus was there, its data window
// when that had it; the main window otherwise (a file list, a dialog, no frame).
void MacroFocusRestore(Session* s);
