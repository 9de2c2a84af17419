// The main window's procedure of the Tolmar edition: paints, follows the window's size within its
// limits, routes keys to the field editing of the Panel or to the PF, ALT and CTRL key maps,
// decides what Enter means in the configured Enter style, turns clicks, double clicks, right
// clicks, drags and the wheel into cursor moves, selections, commands and popup menus, runs
// deferred commands, opens dropped files and ends every display frame when the window closes.
//
// Held mouse buttons repeat through delayed messages of the UI layer (never by sleeping): a held
// scroll-bar arrow repeats its command, a drag outside the data scrolls; both stop at the button's
// release and at any other input, so a release the window never saw leaves nothing running.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/ui.h"

struct Session;

// The procedure (data is the Session). 0 for every message.
int PanelMainWindowProc(UiWindow window, const UiMsg& msg, void* data);

// Runs F1..F12 (fkey 1..12) with the modifiers as PF1..PF48: Shift adds 12, else Ctrl 24, else
// Alt 36; insert mode ends first. The PF number run.
int PanelPfKeyNumber(Session* s, int fkey, int mods);
// A new Panel for a window of columns x rows: outside 42..255 columns or 16..200 rows the size is
// refused with "At minimum VEK width." and the like and the Panel keeps the limit (a terminal
// cannot be resized by the program). The top frame is laid out again, the cursor in the command
// field; a shown task's cursor goes to its command line.
void PanelResize(Session* s, int columns, int rows);
// Enter in the style the session keeps from ZENTER.STYLE, ZENTER.KEY.3270 and ZENTER.KEY.CR: the
// Enter function, or the new-line move. A terminal cannot report keypad Enter or the right Ctrl key
// alone: keypad Enter counts as Enter, and Ctrl+Enter (Ctrl+J) also serves the right Ctrl key.
void PanelEnterKey(Session* s, const UiKey& key);
// Files dropped on the window, opened in edit mode in order (FileOpenInEditor), never as a
// command text; -1 after the first that failed (reported), else 0.
int PanelDropFiles(Session* s, const std::vector<std::string>& paths);

// True when the command field holds text other than blanks.
bool PanelCommandFieldFilled(Session* s);
// True when the current task has typed line commands waiting.
bool PanelTaskLineCmdsPending(Session* s);
