// The help dialogs shared by both editions: the table of contents of general.help (its rows,
// FIND and RFIND over them, the chosen heading opened) and the five quick references of the
// primary and line commands, each row opening its command's topic.
#pragma once

#include <string>
#include <vector>

struct Session;

// HelpTOC.List.* from the table of contents, then the dialog "helptoc".
void HelpTocShow(Session* s);
// Its OK, Find and RFind (HelpTOC.Popup.Reply or HelpTOC.BtnPushed).
void HelpTocApply(Session* s);

// Qrf<X>.List.* filled and the dialog "qrf<x>" run; the Apply opens the chosen row's topic.
void QrfGPcmdOpen(Session* s);
void QrfEPcmdOpen(Session* s);
void QrfFPcmdOpen(Session* s);
void QrfELcmdOpen(Session* s);
void QrfFLcmdOpen(Session* s);
void QrfGPcmdApply(Session* s);
void QrfEPcmdApply(Session* s);
void QrfFPcmdApply(Session* s);
void QrfELcmdApply(Session* s);
void QrfFLcmdApply(Session* s);

// The rows of the quick reference of that dialog name ("QRFGPCMD" ...); empty for another name.
std::vector<std::string> QrfRows(Session* s, std::string_view dialog);
// The openers of DIALOG HELPTOC and DIALOG QRF...
void HelpDialogsInstall(Session* s);
