// The file services the Tolmar edition has of its own for a listed file: the RENAME panel and
// the Property panel (INFO), each ending by going on with the next queued R or I line command.
#pragma once

#include <string>

struct Session;

// RENAME: FILESERV45 / FILESERV50, else the "rename" panel on the file. 0 shown, -1 refused.
int PanelFileRename(Session* s, const std::string& path);
// The RENAME panel's completion: the rename (FileRenameApply); a refusal shows the panel again,
// anything else goes on with the next R.
void PanelFileRenameApply(Session* s);
// INFO: the "property" panel on the file. 0 shown, -1 refused (reported).
int PanelFilePropertyShow(Session* s, const std::string& path);
// The Property panel's completion: an edited name is refused (FILESERV65), changed attributes
// go to the attribute setter; then the next I, and the list refreshed when attributes changed.
void PanelFilePropertyApply(Session* s);
// END or CANCEL on the RENAME or PROPERTY panel over a file list: the next R or I line command
// runs (or the panel goes). False when the top frame is no such panel.
bool PanelFileDialogResume(Session* s);
