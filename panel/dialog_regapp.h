// The Tolmar edition's registration lists: line commands beside the registered applications and
// extensions, and the Browse command of the application edit panel.
#pragma once

struct Session;

// ENTER on the applications list: D deletes, E edits, M moves to the top, N adds, O and S open
// ZREGAPPFILESPEC with the row's application. Only the first D, E or M acts on the list; the
// list is shown again once after a D or M. An empty list or no line command gives DLGREGAPP20.
void PanelRegAppApply(Session* s);
// ENTER on the extensions list: D, E, M and N alike; nothing to do ends silently.
void PanelRegExtApply(Session* s);
// CODREGAPPEDIT: the program of the application chosen with the file chooser titled "Select
// Application to Register" (a cancelled choice empties it), the edit panel shown again.
void PanelRegAppBrowse(Session* s);
