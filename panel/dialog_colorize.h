// The Tolmar colorization panels: CLRLIST lists the colorization types of every folder of
// ZPATH.COLORIZATION with line commands beside them (C copy, D delete, E or S edit, R rename),
// CLRWORDNEWNAME and CLRFIELDNEWNAME start a new type in the word or field form, CLRWORDS lists
// the words of one word set (D deletes one) and CLRWORDNEW adds words to it. The word and field
// forms themselves are core/dialogs/colorize.h.
#pragma once

struct Session;

void PanelClrListShow(Session* s);
void PanelClrListApply(Session* s);
void PanelClrWordNewNameShow(Session* s);
void PanelClrWordNewNameApply(Session* s);
void PanelClrFieldNewNameShow(Session* s);
void PanelClrFieldNewNameApply(Session* s);
// The words of word set ZWORDSET (1..8; empty or 0: 1) of the type being edited; another value,
// or no type being edited, gives a message and opens no word set.
void PanelClrWordsShow(Session* s);
void PanelClrWordsApply(Session* s);
void PanelClrWordNewShow(Session* s);
void PanelClrWordNewApply(Session* s);
