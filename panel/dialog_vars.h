// The variables on a character screen: VARS lists every variable that holds a value with the
// line commands E or S edit and D delete; VarEdit edits one variable, VARNEW starts a new one and
// VARFIND puts a variable at the top of the list.
#pragma once

struct Session;

// DIALOG VARS: the header and rows built afresh, the list shown from Vars.List.Top.
void VarsShow(Session* s);
// ENTER on the list: every line command is taken first, then each acts in row order (D clears
// the variable, E or S edits it); an unknown command gives DLGVARS5 and ends the run with its row
// at the top. The list is shown again once when variables were cleared.
void PanelVarsApply(Session* s);
// DIALOG VAREDIT: the edit panel over VarEdit.Name, VarEdit.Persist and VarEdit.Value.
void PanelVarEditShow(Session* s);
// DIALOG VARNEW: no name or value, not persistent; then DIALOG VarEdit.
void PanelVarNewShow(Session* s);
// DIALOG VARFIND: the panel asking for the start of a name.
void PanelVarFindShow(Session* s);
// ENTER on VARFIND: the first variable whose name begins with the text (without regard to case)
// becomes the list's first row; DLGVARS20 for no text, DLGVARS15 when none matches. The list
// comes back either way.
void PanelVarFindApply(Session* s);
