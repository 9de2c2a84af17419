// The Tolmar edition's help panels: the table of contents (HELPTOC) with its search (TOCFIND and
// HELPTOCRFIND), the five quick references (QRF...) read by line commands (S opens the row's
// help in a second instance), the help choosers HELPEDIT and
// HELPFLIST and the help index HELPIX.
#pragma once

struct Session;

// ENTER on the table of contents and on the quick references: S beside rows opens their
// headings, another letter is refused and ends the walk; the list is shown again.
void PanelHelpTocApply(Session* s);
void PanelQrfGPcmdApply(Session* s);
void PanelQrfFPcmdApply(Session* s);
void PanelQrfEPcmdApply(Session* s);
void PanelQrfELcmdApply(Session* s);
void PanelQrfFLcmdApply(Session* s);

// TOCFIND: the search panel (mode FIND) and its ENTER; HELPTOCRFIND: the search on.
void TocFindShow(Session* s);
void TocFindApply(Session* s);
void TocRfind(Session* s);

// HELPEDIT and HELPFLIST: panels whose buttons run their own commands.
void PanelHelpEditShow(Session* s);
void PanelHelpFlistShow(Session* s);

// HELPIX: the text to look for; ENTER lists the install folder's help documents that hold it.
void PanelHelpIxShow(Session* s);
void PanelHelpIxApply(Session* s);
