// The Tolmar edition's alias lists: line commands typed beside the rows of the command-alias and
// profile-alias lists.
#pragma once

struct Session;

// ENTER on the list: every row's line command in order; one starting with D deletes that row's
// alias (the Options file written), any other is refused (DLGALCMD5 / DLGALPRF5) and ends the
// pass. The list is then shown once more from the changed aliases.
void PanelAliasCmdApply(Session* s);
void PanelAliasPrfApply(Session* s);
