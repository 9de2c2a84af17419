// The dialog of a file verb (RENAME, INFO): run by name, its apply on OK, HELP posted for Help,
// and the dialog's frame taken away afterwards.
#pragma once

#include <string_view>

struct Session;

// Runs the dialog; OK calls apply (nonzero: the verb failed). The dialog's frame, when still on
// top, is popped with the frame below shown again (reshow) or dropped. 0, or -1 when the apply
// failed, help was asked or the dialog could not be shown.
int FileVerbDialogRun(Session* s, std::string_view name, int (*apply)(Session* s), bool reshow);
