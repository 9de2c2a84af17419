// The Tolmar edition's part of RECOVEROPTIONS: its OK and its folder chooser (CODRECOVERPATH).
#pragma once

struct Session;

// OK on the panel: the shared step (RecoverOptionsRestore); when the options were recovered, a
// new user's set-up dialogs still waiting below are dropped, so that the END which follows ends
// the program (or the task below) as announced.
void PanelRecoverOptionsApply(Session* s);
// CODRECOVERPATH: the folder chooser's folder into RecoverOptions.Path (empty when cancelled),
// then the panel shown again.
void PanelRecoverPathBrowse(Session* s);
