// The Tolmar edition's small panels of an edit session: HEXIN (hex digit pairs typed at the
// cursor), LOCATE (a line number or label to go to) and LABELS (the labelled lines, L or S beside
// one locates it).
#pragma once

struct Session;

void PanelHexinShow(Session* s);
void PanelHexinApply(Session* s);
void PanelLocateShow(Session* s);
void PanelLocateApply(Session* s);
// ENTER on LABELS (shown by LabelsShow): L or S beside a row locates its label.
void PanelLabelsApply(Session* s);
