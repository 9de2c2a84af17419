// The Tolmar edition's template list: the S line command beside a template name inserts it at
// the cursor kept in ZEDITPOS when the list was opened.
#pragma once

struct Session;

// DIALOG TEMPLATE on the panel: the shared list (TemplateListDialog).
void PanelTemplateShow(Session* s);
// ENTER on the list: the first row with a line command decides; S inserts, any other command is
// refused (DLGTEMPLATE25) and the list shown again.
void PanelTemplateApply(Session* s);
