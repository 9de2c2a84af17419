/*
 * Lets the user pick a face and then its size, weight and character set for the current font
 * context. PanelFontListApply hands the chosen face to PanelFontShow through ZFONTFACE, and
 * PanelFontApply joins the context and the fields into one comma-separated text for FontSet. Each
 * step asks FontContext afresh instead of passing the context along.
 */
#include "panel/dialog_font.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "core/dialogs/font.h"
#include "core/session/command.h"
#include "core/session/dialogs.h"
#include "core/session/fontsetting.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/var.h"
#include "panel/frames.h"

namespace {

// Strips blanks only, not tabs; a text of nothing but blanks gives an empty one.
std::string Trimmed(const std::string& text) {
    const size_t a = text.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return text.substr(a, text.find_last_not_of(' ') - a + 1);
}

// Sizes 8, 10 and 12 give "8,10,12"; no sizes give an empty text.
std::string Joined(const std::vector<int>& sizes) {
    std::string text;
    for (int size : sizes) text += (text.empty() ? "" : ",") + std::to_string(size);
    return text;
}

}  // namespace

void PanelFontListShow(Session* s) {
    const std::string context = FontContext(s);
    VarSet(s, "ZFONTLISTTITLE", context + " Font");
    VarSet(s, "FontList.Current", FontCurrentText(s, context));
    int n = 0;
    for (const std::string& face : FontFaces(s)) {
        // Skipped before the row number is raised, so the rows have no gap.
        if (context == "DISPLAY" && face == "OCRB") continue;
        VarSet(s, "FontList.List." + std::to_string(++n), face);
    }
    VarSet(s, "FontList.List.0", std::to_string(n));
    VarSet(s, "FontList.List.Top", "0");
    DialogShow(s, "FontList");
}

void PanelFontListApply(Session* s) {
    const int n = std::atoi(VarGet(s, "FontList.List.0").c_str());
    bool chosen = false;
    for (int i = 1; i <= n; ++i) {
        const std::string var = "ZLISTLCMD." + std::to_string(i);
        const std::string command = AsciiUpper(Trimmed(VarGet(s, var)));
        if (command.empty()) continue;
        VarSet(s, var, "");
        // Only the first letter decides, though the message quotes the whole command. Returning
        // here leaves the letters on later rows unread.
        if (command[0] != 'S') {
            ShowMsg(s, "DLGFONT5", "'%s' line command not supported in this list", command.c_str());
            DialogPostAgain(s, "FONTLIST");
            return;
        }
        chosen = true;
        // Has to be set before the command, since PanelFontShow reads the face from it.
        VarSet(s, "ZFONTFACE", Trimmed(VarGet(s, "FontList.List." + std::to_string(i))));
        PrimaryCommandRun(s, "DIALOG FONT");
    }
    if (!chosen) ShowMsg(s, "DLGFONT10", "Specify line command before commiting dialog.");
}

void PanelFontShow(Session* s) {
    const std::string context = FontContext(s);
    VarSet(s, "ZFONTTITLE", "Font for " + context);
    std::vector<std::string> current = FontSpecSplit(VarGet(s, "ZFONT." + context));
    // The parts are face, size, weight and charset. A short or empty setting is padded with empty
    // texts, so indexes 1 to 3 can be read below.
    current.resize(4);
    std::string face = VarGet(s, "ZFONTFACE");
    if (face.empty()) face = current[0];
    // A setting of another face says nothing of this one.
    if (face != current[0]) current = {face, "", "", ""};
    VarSet(s, "Font.Face", face);

    const std::vector<int> sizes = FontSizes(face, FontLargestSizeOfScreen());
    VarSet(s, "ZFONTSIZES", Joined(sizes));
    // Starts from the first size and ends at the last one listed that is not above 10: 8, 9, 10,
    // 12 gives 10, while 12, 14 stays at 12. With no sizes it is 10.
    int fallback = sizes.empty() ? 10 : sizes.front();
    for (int size : sizes)
        if (size <= 10) fallback = size;
    // These two faces start at 11 instead.
    if (face == "Courier New" || face == "Fixedsys") fallback = 11;
    VarSet(s, "Font.Size", current[1].empty() ? std::to_string(fallback) : current[1]);

    VarSet(s, "ZFONTWEIGHTS", "Normal,Bold");
    VarSet(s, "Font.Weight", current[2].empty() ? "Normal" : current[2]);
    const bool terminal = face == "Terminal";
    VarSet(s, "ZFONTCHARSETS", terminal ? "DEFAULT,OEM" : "ANSI,DEFAULT");
    VarSet(s, "Font.Charset", !current[3].empty() ? current[3] : terminal ? "OEM" : "DEFAULT");
    DialogShow(s, "font");
}

void PanelFontApply(Session* s) {
    const std::string context = FontContext(s);
    VarSet(s, "ZFONT." + context + ".ORIGINAL", "");
    // The order after the context matches the parts PanelFontShow splits, for example
    // "DISPLAY,Courier New,11,Normal,DEFAULT".
    std::string params = context;
    for (const char* field : {"Font.Face", "Font.Size", "Font.Weight", "Font.Charset"})
        params += "," + VarGet(s, field);
    FontSet(s, params);
    PanelDisplayFramePop(s);
}
