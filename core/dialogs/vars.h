// The variables dialogs both editions share: VARS lists every variable that has a value (its
// name, persist flag and value), and the edit step stores one variable (VARS2 in a window, VarEdit
// on a character screen).
#pragma once

struct Session;

// The header and rows of VARS (Vars.Header, Vars.List.1 .. n, Vars.List.0): the variables in name
// order, less those with no value and the dialogs' own (VARS., and VARS2. and VARFIND. in a
// window, VarEdit. on a character screen). A row is the name padded to the store's longest name,
// two blanks, "  YES  " or "  NO   ", two blanks and the value; a window's list ends in 26 blank
// rows, so that its last variables can be scrolled to the top. The row count.
int VarsRowsBuild(Session* s);
// OK on the edit dialog: the variable set to the value and its persist flag from Persist
// ("TRUE"), the dialog closed. An empty name: DLGVARS10 and the dialog closed on a character
// screen; DLGVARS40 and the list shown again in a window.
void Vars2Apply(Session* s);
