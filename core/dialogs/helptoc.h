// The help dialogs shared by both editions: the table of contents of general.help (its rows,
// FIND and RFIND over them, the chosen heading opened) and the five quick references of the
// primary and line commands, each row opening its command's topic.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct Session;

// HelpTOC.List.* from the table of contents, then the dialog "helptoc".
void HelpTocShow(Session* s);
// Its OK, Find and RFind (HelpTOC.Popup.Reply or HelpTOC.BtnPushed).
void HelpTocApply(Session* s);

// The table of contents searched for text (upper case): FIND from the top (again false), RFIND
// on from the entry found last; the hit goes to HelpTOC.List.Top and the list is shown again.
// An empty text, a miss and the end of the table are reported (HELP35, HELP30, HELP25, HELP20).
void HelpTocSearch(Session* s, const std::string& text, bool again);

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

// The topic of LcmdFlist.help that a row of the file list's line-command quick reference opens:
// the command's letter, the whole row for Introduction, Restore and the X commands; empty for the
// separator.
std::string QrfFlistTopic(std::string_view row);
// The rows of the quick reference of that dialog name ("QRFGPCMD" ...); empty for another name.
std::vector<std::string> QrfRows(Session* s, std::string_view dialog);
// The openers of DIALOG HELPTOC and DIALOG QRF...
void HelpDialogsInstall(Session* s);
