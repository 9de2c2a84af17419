// C and M on a panel file list: the queued entries checked, then the COPY dialog (one folder) or
// the COPYMANY dialog (one or more files); their completions, and the copy engine that copies or
// moves one source (Copy.From) to its target (ZCOPY.TO): the target history, a new extension,
// copies onto themselves, folder merges and a folder never copied into itself.
#pragma once

struct Session;
struct PanelFlist;

// Checks the queued C or M entries (letter) and opens the matching dialog; 0 when a dialog was
// opened, nonzero after a refusal (already shown).
int PanelFlistCopyStart(Session* s, PanelFlist* pf, char letter);
// ZCOPY.TO.CHOICES from the eight last targets, then the current list's line commands cleared.
void CopyChoicesBuild(Session* s);
// The dialog table's routines: COPY shows "copy", COPYMANY "copymany" (the new extension
// cleared); FileCopyMany is COPY's completion and the engine for one source, PanelCopyManyApply
// COPYMANY's completion.
void PanelCopyShow(Session* s);
void PanelCopyManyShow(Session* s);
void FileCopyMany(Session* s);
void PanelCopyManyApply(Session* s);
// The browse buttons: of the COPY dialog (CODCOPY: the target set to the folder chosen, to
// nothing when the chooser was cancelled), of the COPYMANY dialog (CODCOPYMANYPATH: only a
// folder chosen is taken), each shown again with it; of the list's path bar (CODFLISTPXBPATH:
// the folder chosen put into the path field and applied).
void CopyToBrowse(Session* s);
void CopyManyToBrowse(Session* s);
void FlistPathBrowse(Session* s);
