/*
 * Turns the font setting into a font and its cell. EditFontSet splits the setting, requests the
 * font and checks the face the backend really used, falling back to font 0 with a message. The
 * metrics of whichever font results then go to the profile and the session, so the stored cell
 * matches the font in use.
 */
#include "windowed/editfont.h"

#include <algorithm>
#include <cctype>

#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/ui/draw.h"
#include "windowed/profile.h"

namespace {

bool SameNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

// A point size of digits only; 0 for anything else.
int Points(std::string_view text) {
    int points = 0;
    for (char c : text) {
        // The limit is tested before the multiplication, so points cannot overflow: "1000" passes,
        // while "99999" stops at its fifth digit and gives 0.
        if (c < '0' || c > '9' || points > 1000) return 0;
        points = points * 10 + (c - '0');
    }
    return points;
}

}  // namespace

bool EditFontFaceFits(std::string_view requested, std::string_view used) {
    if (used.empty()) return false;
    if (SameNoCase(requested, used)) return true;
    for (std::string_view known : {"Courier", "Fixedsys", "Terminal", "IBM3270"})
        if (SameNoCase(requested, known)) return true;
    return false;
}

void EditFontSet(Session* s) {
    std::string setting = VarGet(s, "ZFONT.DISPLAY");
    if (setting.empty()) setting = "Courier,10,Normal,DEFAULT";
    std::vector<std::string> f = FontSpecSplit(setting);
    // Missing fields become empty strings, so f[3] can be read. The references below would dangle
    // if f were resized later.
    f.resize(std::max<size_t>(f.size(), 4));
    const std::string &face = f[0], &size = f[1], &weight = f[2];
    UiFontSpec request;
    request.face = face;
    request.points = Points(size);
    request.weight = weight == "Bold" ? 700 : 400;
    request.charset = f[3] == "OEM" ? UI_CHARSET_OEM : UI_CHARSET_DEFAULT;
    UiFont font = 0;
    if (!face.empty() && request.points > 0) font = UiFontCreate(request);
    if (font == 0 || !EditFontFaceFits(face, UiFontGetMetrics(font).face)) {
        ShowMsg(s, "", "Unable to set edit font, '%s,%s,%s', using default font.", face.c_str(),
                size.c_str(), weight.c_str());
        font = 0;
    }
    const UiFontMetrics& m = UiFontGetMetrics(font);
    LumiraProfile* l = LumiraProfileState(s);
    l->editFont = font;
    l->charHeight = std::max(m.height + m.externalLeading, 1);
    s->edit.charWidth = std::max(m.averageWidth, 1);
    // Text that is no number counts as 0, and so does a negative value: charHeight 16 and "2" give
    // a line height of 18.
    const int leading = std::atoi(VarGet(s, "ZEDIT.LINELEADING").c_str());
    s->edit.lineHeight = l->charHeight + std::max(leading, 0);
}
