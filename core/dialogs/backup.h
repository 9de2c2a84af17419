// The backup-rule list, shared by both editions: one row a rule (the source padded to the
// longest source, " --> ", the backup folder), and the rule of a row found or deleted.
#pragma once

#include <string>
#include <string_view>

struct Session;

// Fills Backup.List.* from the rules and shows "backup".
void BackupShow(Session* s);
// The source (trailing blanks dropped) and backup folder of a row; false for a row without
// " --> ".
bool BackupRowSplit(Session* s, std::string_view row, std::string* source, std::string* backup);
// Deletes the first rule whose source is the row's and writes OptionsBackupPaths.txt.
void BackupPathDelete(Session* s, std::string_view row);
// Edits the rule of a row: its folders put into BackupNew.From / .To and the new-rule dialog
// shown; applying it replaces that rule in place.
void BackupRuleEdit(Session* s, std::string_view row);
// Empties ZBACKUP.NEW.FROM and .TO and shows "BackupNew" (BackupNew.From / .To kept).
void BackupNewShow(Session* s);
// ENTER on the new-rule dialog: the folders checked (a backup folder of "*" is
// "<source>/$BackupFiles", created when missing), the rule edited replaced in place or a new rule
// added before a last "*" rule, and the Options file written; the list shown again. A refusal shows
// the dialog again as entered.
void BackupNewApply(Session* s);
