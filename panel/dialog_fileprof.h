// The Tolmar file-profile editor: FPTYPE lists the profiles of every profile folder with line
// commands beside them (C copy, D delete, E or S edit, R rename), FPNEW makes a new profile, and
// FPRECFMF, FPRECFMR and FPRECFMV show the profile being edited as the "File Profile Options"
// property list, each changed row applied and written at once.
#pragma once

#include <string_view>

struct Session;

void PanelFPTypeShow(Session* s);
void PanelFPTypeApply(Session* s);
void PanelFPNewShow(Session* s);
void PanelFPNewApply(Session* s);
// The opener of FPRECFMF, FPRECFMR and FPRECFMV: the profile being edited as a property list;
// nothing when none is.
void PanelFileProfileSheetShow(Session* s);
// A changed row of the sheet: applied to the profile being edited, then every row shows the
// profile as it now is (a refused row its old value, a numbering row the columns it set).
void PanelFileProfileRowApply(Session* s, std::string_view row);
