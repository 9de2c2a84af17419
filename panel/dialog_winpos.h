// The Tolmar edition's window dialogs: WINSAVED lists the places saved by WINDOWSAVE (S applies
// one, D deletes its file) and WINPOSSIZE asks for a size and position for WINDOW. A terminal's
// size is its own: WINDOW keeps to what it does there (nothing is resized).
#pragma once

#include <string>
#include <vector>

struct Session;

// The saved places of the folders of ZPATH.WINSAVED: of each file "VEK<name>.pos" the name
// upper-cased, "current" (the running state) left out, an earlier folder hiding the same name in
// a later one; in order of name.
std::vector<std::string> SavedWindowNames(Session* s);
// WINSAVED: WinSaved.List.* and the panel "WinSaved"; with no saved place DLGWINSAVED05 and the
// frame on top shown again.
void WinSavedShow(Session* s);
// ENTER on the list, every line command read first, then in row order: D deletes the row's file
// and goes on; S runs WINDOW NAME for the row and closes the list; anything else is refused
// (DLGWINSAVED10) with its row put on top. After deletions the list shows once more, or closes
// when no row is left.
void PanelWinSavedApply(Session* s);
// WINPOSSIZE: the four values "AsIs" and the panel "WinPosSize".
void WinPosSizeShow(Session* s);
// ENTER: "WINDOW HSIZE <SizeH> VSIZE <SizeV> HPOS <PositionH> VPOS <PositionV>" (the values as
// typed, handed to WINDOW itself, so a ';' typed into one starts no other command); the panel
// closes.
void WinPosSizeApply(Session* s);
