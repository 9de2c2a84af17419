// The Tolmar edition's print styles: the list PSTLLIST (the styles of each folder of
// ZPATH.PRINTSTYLES, line commands C, D, E, R and S beside them), a new style (PSTLNEW), the
// style's "Print Style Options" property list written row by row, and PRINTSETUP (lp's
// destinations in a chooser).
#pragma once

#include <string_view>

struct Session;

// PSTLLIST: PstlList.Name (ZPRNSTYLE), the rows ("<In: folder>" markers when the list has more
// than one folder) and the panel shown.
void PanelPstlListShow(Session* s);
// ENTER on the list: every line command taken first, then each acted on in row order; the list
// is shown once afterwards unless a dialog or property list now stands over it.
void PanelPstlListApply(Session* s);
// PSTLNEW: the style NEW1 at its defaults in the property list.
void PanelPstlNewShow(Session* s);
// The owner of the "PRINTSTYLE" sheet: "Row=value" stored in the current style and the whole
// style written; -1 when the text has no "=" or names no row, else the write's result.
int PanelPrintStyleSheetApply(Session* s, std::string_view row);
// PRINTSETUP: a chooser of lp's destinations; a choice becomes the print setup's destination,
// ending it leaves printing to the system's defaults. The panel below is drawn again.
void PanelPrintSetupShow(Session* s);
