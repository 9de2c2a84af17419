// The Tolmar edition's file compare dialog: the shared controller (core/dialogs/compare) with
// the mode "Full" shown when none is kept, both file names required, and the profile written
// after every compare; the file choosers of CODCMPFOLD and CODCMPFNEW fill the two names.
#pragma once

struct Session;

// DIALOG COMPARE: the fields from the options, then "compare".
void PanelCompareShow(Session* s);
// ENTER on the dialog: stored, checked (DLGCMPF40 for a missing name first), compared; a
// refusal or a failed compare shows the dialog again.
void PanelCompareApply(Session* s);
// The file chooser titled "File Compare" in the folder of ZDSNPATH into ZCOMP.SPEC.OLD (or
// ZCOMP.SPEC.NEW), then the dialog shown again with its fields reloaded from the options.
void PanelCompareBrowseOld(Session* s);
void PanelCompareBrowseNew(Session* s);
