// The Tolmar edition's part of RECOVEROPTIONS: its folder chooser (CODRECOVERPATH).
#pragma once

struct Session;

// CODRECOVERPATH: the folder chooser's folder into RecoverOptions.Path (empty when cancelled),
// then the panel shown again.
void PanelRecoverPathBrowse(Session* s);
