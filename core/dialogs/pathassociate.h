// The path-association dialogs, shared by both editions: PATHASSOCIATE lists the pairs (the path
// extension padded to 16, three blanks, the profile), PATHASSOCIATENEW adds one. Every change is
// written at once to OptionsPathAssociate.txt.
#pragma once

#include <string>
#include <string_view>

struct Session;

// Fills PathAssociate.List.* from the pairs and shows "PathAssociate"; the windowed edition's OK
// runs PathAssociateApply.
void PathAssociateShow(Session* s);
// The windowed edition's list buttons: N opens the new-pair dialog, D deletes the selected pair;
// after D and any other action the list is shown again.
void PathAssociateApply(Session* s);
// The windowed edition's new-pair dialog, run modally ("PathAssociateNew").
void PathAssociateNewShow(Session* s);
// OK on the new-pair dialog: an empty path adds nothing; a bad, duplicate or too long path or a
// missing profile is refused with a message and the dialog shown again as entered; otherwise the
// pair is stored upper-cased after the last one. The Options file is written in every case.
void PathAssociateNewApply(Session* s);
// Makes the two dialogs' openers those of DIALOG PATHASSOCIATE and PATHASSOCIATENEW (the
// windowed edition; the panel has its own table).
void PathAssociateDialogsInstall(Session* s);
// The path extension of a list row (its first word).
std::string PathAssociateRowExt(std::string_view row);
// Deletes the pair of that path extension and writes OptionsPathAssociate.txt.
void PathAssociateDeleteExt(Session* s, std::string_view ext);
