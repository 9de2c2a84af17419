// The print setup: where printed documents go and on what paper. On this system printing renders a
// PDF and hands it to lp; without lp or a destination the PDF is kept and its path shown.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct PrintSetup {
    std::string destination;  // lp's destination; empty: none (the PDF is kept)
    int copies = 1;
    std::string paperName = "a4";
    double paperWidth = 595.28, paperHeight = 841.89;  // points
};

// The system's defaults: lp's default destination (empty without lp or without one), one copy, the
// system's paper size (/etc/papersize, else A4).
PrintSetup PrintSetupDefault();
// The size in points of a paper named as libpaper names them ("a4", "Letter" ...); false, with
// nothing set, for a name it does not know.
bool PrintPaperSize(std::string_view name, double* width, double* height);
// The destinations lp knows (lpstat -e), in its order; empty without lpstat or without any.
std::vector<std::string> PrintDestinations();
