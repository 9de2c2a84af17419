// The Tolmar edition's two dialog name tables: DIALOG <name> runs the name's init routine
// (DialogStart), ENTER on the dialog its completion routine (DialogComplete). The tables are
// fixed; a routine not built yet says so.
#pragma once

#include <string_view>

struct Session;

// The name upper-cased and looked up; 0 when it has an entry, -1 after DIALOG5 / DIALOG10.
int DialogStart(Session* s, std::string_view name);
int DialogComplete(Session* s, std::string_view name);
// DialogStart as the panel's "DIALOG <name>" call (PanelCalls.dialogStart).
void DialogCommand(Session* s, std::string_view name);
// The session's dialog-run call point on the panel: "DIALOG <NAME>" through the panel's call;
// DLG_OK when the dialog shows (its completion runs later, from ENTER), else DLG_ERROR.
int PanelDialogOpen(Session* s, std::string_view name);
// The panel's screen for the shared controllers: the definition shown with PanelDialogRun.
int PanelDialogShow(Session* s, std::string_view definition);

// The edition's dialogs in the session: the dialog table's dispatcher, the dialog-run call point
// and the shared controllers' screen (PanelDialogRun, PanelDisplayFramePop, DisplayFrameDrop).
void PanelDialogsInstall(Session* s);

// DLGTEST: shows "dlgtest"; its ENTER shows the dialog named by DlgTest.Name, or closes when
// that is empty.
void PanelDlgTestShow(Session* s);
void PanelDlgTestApply(Session* s);
