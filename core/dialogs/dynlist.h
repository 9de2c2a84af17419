// The dynamic-list dialogs of the Lumira edition: DynListOpen lists the definitions of the user's
// and the AllUsers System folder (name, scope, description) and acts on the chosen row (new,
// open, edit, copy, rename, delete); DynListNew creates or edits one definition. Both run through
// the session's DialogRun and come back after an action by running "DIALOG <name>" again.
#pragma once

struct Session;
struct DirListRoot;

// LISTDYNAMIC and DIALOG DYNLISTOPEN: builds the rows (DLGDYNLIST5 when there is none), runs the
// dialog and applies it. The DialogRun result.
int DynListOpenDialog(Session* s);
// Adds a row for each definition of list (the .dld files of scope's folder, sorted by name)
// and frees the list. Each row's file name and scope are kept beside it
// (DynListOpen.File.<n>, DynListOpen.Scope.<n>), so an action reaches the file the row shows.
void DynListBuildEntries(Session* s, DirListRoot* list, const char* scope);
// The apply of DynListOpen: the action letter of the popup item, else of the button. 0.
int DynListOpenApply(Session* s);
// DIALOG DYNLISTNEW: the title by DynListNew.Mode, the dialog run and applied. The result.
int DynListNewDialog(Session* s);
// The apply of DynListNew: the folder button, the name checks (upper-cased in place), then
// DynListWrite. 0 written, else not.
int DynListNewApply(Session* s);
// The name of DynListNew upper-cased in place and checked: it becomes a file name, so only
// letters, digits and hyphens (DLGDYNLIST25 when empty, DLGDYNLIST20;
// the character screen's DLGDYNLIST40). True when it may be written.
bool DynListNewNameCheck(Session* s);
// Makes these the openers of DIALOG DYNLISTOPEN and DIALOG DYNLISTNEW.
void DynListDialogsInstall(Session* s);
