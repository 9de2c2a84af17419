// Panel dialogs at run time: a dialog is a set of fields on the body rows of the one Panel. Showing
// one parses its definition afresh, resolves its '&' references, places its objects and pushes its
// display frame (once: shown again over its own frame it pushes none); ENTER checks and stores
// the fields in their variables and runs the dialog's COMMIT_MACRO or its completion routine, or
// runs the command typed on the command line. Nothing waits: the main loop goes on.
#pragma once

#include <string>
#include <string_view>

struct Session;
struct PanelDialogDef;
struct PanelDialogObject;

// Shows the dialog <name> (case does not matter). 0, or -1 when it could not be parsed or placed
// (reported; the top frame is drawn again and there is no current dialog). A dialog larger than
// the panel shows what fits and says so once, when its frame is pushed.
int PanelDialogRun(Session* s, std::string_view name);
// Adds the panel fields of one object; 0, or the first failure of DLMAddObj.
int DialogPlaceObject(Session* s, PanelDialogObject* obj);
// ENTER on a dialog (nothing when the top frame is no dialog or there is no current dialog).
void PanelDialogValuesStore(Session* s);
// Keeps what the user typed into the current dialog's input fields in their variables, unchecked
// (a command of the dialog shows it again, as a browse button does).
void PanelDialogFieldsKeep(Session* s);
// The completion of the dialogs that only close: the top frame popped, the one below shown.
void DialogCloseComplete(Session* s);

// The session's current dialog, or null.
PanelDialogDef* SessionGetPanelDialog(Session* s);
// The current dialog's LIST (its last object when that is a LIST) while its frame is on top, or
// null.
PanelDialogObject* PanelDialogGetList(Session* s);
// The current dialog's first object (its frame on top) whose ROW is the dialog row and whose
// columns cover the column; null for none.
PanelDialogObject* PanelDialogObjectAt(Session* s, int dialogRow, int column);
// Item n (from 1) of the object's CHOICES; "" when there are fewer.
std::string PanelDialogChoiceItem(const PanelDialogObject* obj, int n);
int PanelDialogObjectGetRow(const PanelDialogObject* obj);          // 0 for null
int PanelDialogObjectGetCol(const PanelDialogObject* obj);          // 0 for null
std::string PanelDialogObjectGetVar(const PanelDialogObject* obj);  // "" for null
