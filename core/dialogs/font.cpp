/*
 * Stores font choices in ZFONT variables and supplies the sizes and faces to choose from. A
 * FONTSET command is split, checked for count and length, and stored as one comma-joined value;
 * edition and context then decide whether the display is made again. Faces are gathered once into
 * the session, while sizes come from a fixed table cut at a limit worked out from the screen's
 * pixels. FontCurrentText reads back what FontSet stores, so both must agree on the order of the
 * four parts.
 */
#include "core/dialogs/font.h"

#include <algorithm>
#include <array>

#include "core/edit/rows.h"
#include "core/session/cmdtables.h"
#include "core/session/fontsetting.h"
#include "core/session/frontend.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/os/process.h"
#include "platform/ui/ui.h"

namespace {

// The limits of the five FONTSET fields: context, face, size, weight, charset.
constexpr std::array<size_t, 5> kFieldMax = {15, 63, 7, 15, 15};

constexpr const char* kUsageLumira =
    "FONTSET requires five parameters separated by comma:\n\nP1 = Edit | Dialog | Print\n\nP2 = "
    "...face...\n\nP3 = ...size...\n\nP4 = Normal | Bold\n\nP5 = ANSI | DEFAULT | OEM\n\nExample:"
    "   fontset  Edit,Courier,10,Normal,DEFAULT";
constexpr const char* kUsageTolmar =
    "FONTSET requires five parameters separated by comma:\n\nP1 = Display | Print\n\nP2 = "
    "...face...\n\nP3 = ...size...\n\nP4 = Normal | Bold\n\nP45= ANSI | DEFAULT | OEM\n\nExample:"
    "   fontset  Edit,Courier,10,Normal,DEFAULT";

// The faces offered where fontconfig cannot be asked.
constexpr std::array<const char*, 3> kFixedFaces = {"Courier", "Courier New", "Monospace"};

struct FaceSizes {
    // A view, so it must name text that outlives the static table, such as a literal.
    std::string_view face;
    std::vector<int> sizes;
};

// Built on the first call and kept for the whole run, so the pointer FontSizes takes into a row
// stays valid.
const std::vector<FaceSizes>& SizeTable() {
    static const std::vector<FaceSizes> table = {
        {"Courier", {10, 12, 15}},
        {"Courier New", {8, 9, 10, 11, 12, 14, 16}},
        {"Fixedsys", {11}},
        {"IBM3270", {10, 11, 12, 14, 15}},
        {"Lucida Console", {8, 9, 10, 11, 12, 14, 16}},
        {"MS LineDraw", {8, 9, 10, 11, 12, 13, 14, 16}},
        {"OCR A Extended", {8, 9, 10, 11, 12, 14, 16}},
        {"OCRB", {8, 9, 10, 11, 12, 14, 16}},
        {"Terminal", {6, 9, 12, 14}},
    };
    return table;
}

// Used for a face without a row in the table. Like the rows, it must be ascending, because
// FontSizes keeps the order it finds.
const std::vector<int> kOtherSizes = {6, 7, 8, 9, 10, 11, 12, 13, 14, 16};

}  // namespace

// "Edit, Courier New ,10,,Bold" gives four fields: Edit, Courier New, 10 and Bold. The two
// adjacent commas are skipped together, so an omitted value shows up as a wrong count.
std::vector<std::string> FontSetFields(std::string_view params) {
    std::vector<std::string> fields;
    size_t pos = 0;
    const auto skip = [&](char c) {
        while (pos < params.size() && params[pos] == c) ++pos;
    };
    while (pos < params.size() && fields.size() < kFieldMax.size() + 1) {
        skip(' ');
        skip(',');
        skip(' ');
        // Without another comma, find gives npos and min turns it into the end of the text.
        const size_t end = std::min(params.find(',', pos), params.size());
        // Blanks before the comma end the field; a field of nothing leaves the next field empty,
        // so the next text goes into it.
        size_t last = end;
        while (last > pos && params[last - 1] == ' ') --last;
        if (last > pos) fields.emplace_back(params.substr(pos, last - pos));
        // pos stays on the comma; the next round skips it, so the loop moves forward even when no
        // field was added.
        pos = end;
    }
    return fields;
}

void FontSet(Session* s, std::string_view params) {
    const bool tolmar = SessionIsTolmar(s);
    const std::vector<std::string> fields = FontSetFields(params);
    if (fields.size() != kFieldMax.size()) {
        ShowMsg(s, "FONTSET15", "%s", tolmar ? kUsageTolmar : kUsageLumira);
        return;
    }
    // All lengths are tested before the first store, so a refused command leaves the old font
    // whole. The limits are inclusive: a context of 15 characters passes, one of 16 does not.
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].size() <= kFieldMax[i]) continue;
        ShowMsg(s, "FONTSET20", "FONTSET parameter P%zu is longer than %zu characters:\n\n%s",
                i + 1, kFieldMax[i], fields[i].c_str());
        return;
    }
    const std::string context = AsciiUpper(fields[0]);
    // "Edit,Courier,10,Normal,DEFAULT" sets ZFONT.EDIT to "Courier,10,Normal,DEFAULT".
    VarSet(s, "ZFONT." + context, fields[1] + "," + fields[2] + "," + fields[3] + "," + fields[4]);
    // The print font is made from ZFONT.PRINT by each print.
    if (context == "PRINT" || (!tolmar && context != "DISPLAY")) return;
    // A front end without this hook skips the font and the layout, but the current task's rows are
    // rebuilt below either way.
    if (const auto make = Frontend(s).displayFontSet) {
        make(s);
        FrontendEditFrameLayout(s);
    }
    if (Task* task = SessionGetCurrentTask(s)) FrameRebuild(task);
}

// "Terminal" with a largest size of 10 gives 6 and 9. The face must match a row exactly, case
// included; otherwise the general sizes apply. The result is empty when every size is above the
// limit.
std::vector<int> FontSizes(std::string_view face, int largest) {
    const std::vector<int>* sizes = &kOtherSizes;
    for (const FaceSizes& row : SizeTable())
        if (row.face == face) sizes = &row.sizes;
    std::vector<int> offered;
    for (int size : *sizes)
        if (size <= largest) offered.push_back(size);
    return offered;
}

// Both sides must reach their limit: 1920 by 768 gives 14.
int FontLargestSize(int screenWidth, int screenHeight) {
    return screenWidth >= 1200 && screenHeight >= 800 ? 16 : 14;
}

int FontLargestSizeOfScreen() {
    int width = 0, height = 0;
    if (!UiScreenPixels(&width, &height)) return 14;
    return FontLargestSize(width, height);
}

std::vector<std::string> FontFacesFromList(std::string_view text) {
    std::vector<std::string> faces;
    while (!text.empty()) {
        const size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        // The npos case is handled apart because npos + 1 wraps to 0, which would remove nothing
        // and never end the loop.
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
        while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
        // The length is counted in bytes after trimming, so 31 are kept and 32 dropped.
        if (line.empty() || line.size() > kFontFaceMax || line.rfind("Fontconfig", 0) == 0)
            continue;
        // A comma would split the face in two when FONTSET takes its parameters apart. The cast
        // keeps bytes above 0x7F, as in UTF-8 names, from comparing as negative and passing for
        // control characters.
        if (std::any_of(line.begin(), line.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == ','; }))
            continue;
        faces.emplace_back(line);
    }
    // unique removes only neighbouring duplicates, so the sort has to come first.
    std::sort(faces.begin(), faces.end());
    faces.erase(std::unique(faces.begin(), faces.end()), faces.end());
    return faces;
}

const std::vector<std::string>& FontFaces(Session* s) {
    if (s->fontFacesKnown) return s->fontFaces;
    // Set before the program runs, so a failed attempt is not repeated on every call.
    s->fontFacesKnown = true;
    std::string out;
    // The first family name of each monospaced font; fontconfig's warnings come along on the
    // same stream and are left out by the reader.
    const int rc = OsProcessRunCapture({"fc-list", "--format=%{family[0]}\\n", ":spacing=mono"},
                                       &out, size_t{1} << 20);
    if (rc == 0) s->fontFaces = FontFacesFromList(out);
    // Covers both a failed run, whose output is discarded, and a run that listed no usable face.
    if (s->fontFaces.empty()) s->fontFaces.assign(kFixedFaces.begin(), kFixedFaces.end());
    return s->fontFaces;
}

std::string FontContext(Session* s) {
    std::string context = VarGet(s, "ZFONTCONTEXT");
    return context.empty() ? "DISPLAY" : context;
}

std::string FontCurrentText(Session* s, const std::string& context) {
    std::vector<std::string> f = FontSpecSplit(VarGet(s, "ZFONT." + context));
    // Makes f[0] to f[3] valid when the variable is empty or short; missing parts show as nothing.
    f.resize(4);
    return "Current:  Face-" + f[0] + ",  Size-" + f[1] + ",  Weight-" + f[2] + ",  Charset-" +
           f[3];
}
