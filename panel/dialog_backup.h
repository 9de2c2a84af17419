// The Tolmar edition's backup-rule list: line commands beside the rules.
#pragma once

struct Session;

// ENTER on the list: E opens the new-rule dialog on the rule (applying it replaces the rule);
// D deletes the rule; any other letter is refused and ends the pass. After a D or a refusal the
// list is shown once more (its frame dropped once).
void PanelBackupApply(Session* s);
// CODBACKUPFROM and CODBACKUPTO on the new-rule dialog: the folder chooser's choice (the empty
// text when it is cancelled) into BackupNew.From / BackupNew.To, the dialog shown again.
void PanelBackupBrowseFrom(Session* s);
void PanelBackupBrowseTo(Session* s);
