// The dynamic file lists of a character screen: DYNLISTOPEN lists the user's definitions (name and
// description) with the line commands C copy, D delete, E edit, O or S open, R rename; DYNLISTNEW
// creates or edits one definition, and its Browse button chooses the folder.
#pragma once

struct Session;

// DIALOG DYNLISTOPEN: the rows are built again only when ZDYNLISTCOMPILED is not "TRUE"
// (DLGDYNLIST5 when there is no definition); the list is shown.
void PanelDynListOpenShow(Session* s);
// ENTER on the list: each row's line command in order; D, and an E or O that fails, show the
// list again and end the run.
void PanelDynListOpenApply(Session* s);
// DIALOG DYNLISTNEW: the title by DynListNew.Mode (a new list opens with Edit), then the dialog.
void PanelDynListNewShow(Session* s);
// ENTER on DYNLISTNEW: the name is checked (DLGDYNLIST25, DLGDYNLIST20), then written.
void PanelDynListNewApply(Session* s);
// CODDYNLISTNEW: the folder chooser fills the Path field; the dialog is shown again either way.
void PanelDynListPathBrowse(Session* s);
