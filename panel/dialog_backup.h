// The Tolmar edition's backup-rule list: line commands beside the rules.
#pragma once

struct Session;

// ENTER on the list: E puts the rule into BackupNew.From / .To and opens the new-rule dialog;
// D deletes the rule; any other letter is refused and ends the pass. After a D or a refusal the
// list is shown once more (its frame dropped once).
void PanelBackupApply(Session* s);
