// The Tolmar edition's message-action list: line commands beside the entries (D delete, E edit,
// M move to the top); within one ENTER only the first that succeeds changes the list.
#pragma once

struct Session;

// ENTER on "Messages". D and M write OptionsMessages.txt and show the list again; E opens
// MESSAGEEDIT on the entry (the list stays under it); another letter gives DLGMESSAGES20. The
// list is shown again once, however many rows ask for it.
void PanelMessagesApply(Session* s);
