// The Tolmar edition's property lists: the session's current property sheet shown as the panel
// dialog "pslist" (one row a property, line commands beside them), one property at a time edited
// in "psnumber", "psstring", "pschoice" or "psbool", and each edited row ("name=value") handed to
// the owner that the sheet's help key names (EDITOPTIONS, FILEPROF, PRINTSTYLE).
#pragma once

#include <string_view>

struct Session;

// A new empty current sheet (the one before it freed) holding the help key and the title.
void PanelPropSheetNew(Session* s, std::string_view helpKey, std::string_view title);

// PSLIST: its rows from the current sheet (nothing without one) and the dialog shown; ENTER on
// it: the first line command edits its property (S as E), a second is refused once, any other
// letter, a read-only property or no line command shows the list again after its message.
void PsListShow(Session* s);
void PsListApply(Session* s);

// The edit dialogs of the property chosen in the list: its name and value (and choices or
// range) put into the dialog's variables and the dialog shown; ENTER checks the value, stores it,
// hands the row to its owner and goes back to the list. A refused value shows the dialog again
// with the stored value.
void PsBoolShow(Session* s);
void PsChoiceShow(Session* s);
void PsNumberShow(Session* s);
void PsStringShow(Session* s);
void PsBoolApply(Session* s);
void PsChoiceApply(Session* s);
void PsNumberApply(Session* s);
void PsStringApply(Session* s);
