// The colour-scheme panels of a character screen: COLORLIST (the schemes of each folder of
// ZPATH.COLORIZATION with the line commands C copy, D delete, E edit, R rename, S select),
// NEWSCHEME (the colours in use saved under a new name), COLORS (the foreground and background
// of the 27 display elements) and CLRPALETTE (the 16 palette entries as red, green and blue, as a
// terminal has no colour chooser). Every change is written to the scheme file at once.
#pragma once

struct Session;

// COLORLIST: ColorList.Scheme (ZCOLORSCHEME), the rows ("<In: FOLDER>" markers when more than
// one folder is listed; a name listed from an earlier folder is left out) and the panel shown.
void PanelColorListShow(Session* s);
// ENTER on the list: every line command taken first, then each acted on in row order until a
// refusal; the list is shown once afterwards unless a dialog now stands over it.
void PanelColorListApply(Session* s);
// NEWSCHEME: the panel, nothing filled.
void PanelNewSchemeShow(Session* s);
// ENTER on NEWSCHEME: the name checked (DLGCLRLIST10, DLGCLRLIST5: the panel again), upper-cased
// into ZCOLORSCHEME and the colours in use written under it; then COLORS.
void PanelNewSchemeApply(Session* s);
// COLORS: Colors.Scheme and each item's Colors.<Item>.FG, .BG and Colors.Color.<Item>.
void PanelColorsShow(Session* s);
// ENTER on COLORS: the 54 numbers stored element by element until the first refusal, the scheme
// written, the fixed rows built again in the new colours and COLORS shown again.
void PanelColorsApply(Session* s);
// CLRPALETTE: ClrPalette.R<n>, .G<n>, .B<n> for the 16 entries and the panel.
void PanelClrPaletteShow(Session* s);
// ENTER on CLRPALETTE: two equal entries give DLGCLRPAL5 and store nothing (the panel again);
// else every entry is stored and the frame below is drawn in the new palette. The scheme is
// written either way.
void PanelClrPaletteApply(Session* s);
