// The alias dialogs, shared by both editions: the command-alias and profile-alias lists (one row
// an alias: the verb padded to 14, two blanks, the actual) and their entry dialogs. Every change
// is written at once to the list's Options file.
#pragma once

#include <string_view>

struct Session;

// Fill AliasCmd.List.* (AliasPrf.List.*) from the session's list and show "AliasCmd"
// ("AliasPrf"); the windowed edition's OK runs AliasCmdApply (AliasPrfApply).
void AliasCmdShow(Session* s);
void AliasPrfShow(Session* s);
// The windowed edition's list buttons: N opens the entry dialog, D deletes the selected alias;
// every other action shows the list again.
void AliasCmdApply(Session* s);
void AliasPrfApply(Session* s);
// The entry dialogs: both fields emptied and "AEditCmd" ("AEditPrf") shown.
void AEditCmdShow(Session* s);
void AEditPrfShow(Session* s);
// The entry dialogs' OK: the fields upper-cased and checked, the alias added (a profile alias
// replaced or deleted in place) and the Options file written; the dialog closes in every case,
// which shows the list below it again.
void AEditCmdApply(Session* s);
void AEditPrfApply(Session* s);
// The alias verb of a list row (its first word), "" for none.
std::string_view AliasRowVerb(std::string_view row);
// Deletes the first alias of the session's command (profile) list with that verb and writes the
// list's Options file; nothing when there is none.
void AliasCmdDeleteVerb(Session* s, std::string_view verb);
void AliasPrfDeleteVerb(Session* s, std::string_view verb);
