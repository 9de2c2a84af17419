// The SAVEAS panel dialog: the current task saved under a typed name.
#pragma once

struct Session;

void PanelSaveAsShow(Session* s);
// Enter: the name's checks and the save; the dialog closes whatever the outcome.
void PanelSaveAsApply(Session* s);
