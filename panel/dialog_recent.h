// The Tolmar edition's recent-files list RECENT: the paths of the file history as name and
// folder (sorted by name when ZRECENT.SORTBYNAME is "TRUE"), with the line commands B, E, V, S
// (as E), I and P run on the files and X taking them off the history.
#pragma once

#include <string>

struct Session;

// Builds ZMRULIST from the file history and shows the panel "recent"; with no path in the
// history, DLGRECENT5 and no panel.
void PanelRecentShow(Session* s);
// The full path of row i (from 1); empty for a row that names no file.
std::string PanelRecentRowPath(Session* s, int row);
// ENTER on the list: every line command in row order. A refusal or failing file verb stops with
// that row first on the list and nothing taken off the history; otherwise the rows marked X
// leave the history and the list is shown again.
void PanelRecentApply(Session* s);
