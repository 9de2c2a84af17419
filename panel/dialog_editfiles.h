// The Tolmar edition's panels for the files of edit tasks: FILEOPEN (open a file for edit,
// browse or view), CREATE and REPLACE (a CC or MM block written to a new or an existing file),
// EXPORT (the selection written to a file) and COPYL (lines of another file copied in), with the
// browse buttons CODFILEOPEN, CODCREATE, CODREPLACE and CODCOPYL. A file name typed into them
// reaches its command only quoted (CommandQuote) or handed over directly.
#pragma once

struct Session;

void PanelFileOpenShow(Session* s);
void PanelFileOpenApply(Session* s);
void PanelFileOpenBrowse(Session* s);
void PanelCreateShow(Session* s);
void PanelCreateApply(Session* s);
void PanelCreateBrowse(Session* s);
void PanelReplaceShow(Session* s);
void PanelReplaceApply(Session* s);
void PanelReplaceBrowse(Session* s);
void PanelExportShow(Session* s);
void PanelExportApply(Session* s);
void PanelCopyLShow(Session* s);
void PanelCopyLApply(Session* s);
void PanelCopyLBrowse(Session* s);
