// The Tolmar edition's font panels: FONTLIST lists the machine's fixed-pitch faces (S chooses
// one), FONT offers the sizes, weights and character sets of the chosen face and its ENTER runs
// FONTSET. The terminal draws the text: the choice is stored and shown, never applied.
#pragma once

struct Session;

// Title, current setting and one row per face (OCRB left out for DISPLAY); shows "FontList".
void PanelFontListShow(Session* s);
// S beside a row chooses its face and opens FONT; another letter gives DLGFONT5 and shows the
// list again; no S at all gives DLGFONT10 and the list stays.
void PanelFontListApply(Session* s);
// The chosen face (ZFONTFACE; the current face when none was chosen) with its choices, the
// current size, weight and charset kept only for the same face; shows "font".
void PanelFontShow(Session* s);
// FONTSET with the context and the four fields, then the panel closed.
void PanelFontApply(Session* s);
