// The Tolmar edition's editor options: EDITOPTIONS shows the "Editor Options" property list (its
// 31 rows, the popup commands as one row), and each edited row is stored by the shared step.
#pragma once

#include <string_view>

struct Session;

// EDITOPTIONS: a new sheet with help key "EDITOPTIONS", the rows with their current values, and
// the list shown unless a row other than NoMatchOnFileProf or PopupCommands was refused.
void PanelEdOptGeneral(Session* s);
// Adds the row PopupCommands to the current sheet: ZEDIT.POPUP.1..12 up to the first empty one,
// joined by commas, an item holding a comma or blank in double quotes. The result of
// PropertyAdd, or -1 after DLGEDITOR15 when the joined text would pass 255 characters.
int PanelEdOptPopupRowAdd(Session* s);
// The sheet's owner: EdOptApply, and the session's copy of the arrow-key mode kept in step.
void PanelEdOptRowApply(Session* s, std::string_view row);
