// The Tolmar edition's path-association dialogs: line commands beside the pairs of the list, and
// the new-pair panel.
#pragma once

struct Session;

// ENTER on the list: D beside rows deletes their pairs (the Options file written); any other
// letter is refused and ends the pass; the list is then shown once more. Without any line
// command the list stays and says so.
void PanelPathAssociateApply(Session* s);
// Shows the new-pair panel "PathAssociateNew".
void PanelPathAssociateNewShow(Session* s);
