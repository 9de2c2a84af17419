/*
 * Reads and writes colour schemes as text lines of the form key=value and keeps the session's
 * scheme in step with what is painted. A read copies the session's scheme, lays the file's lines
 * over the copy, repairs equal colour pairs and only then installs the result. Installing stores
 * the scheme in the panel profile state, copies its palette to the session and remakes the Panel,
 * in that order, because the copying step reads the stored scheme back. Writing turns the stored
 * scheme into text under the name in ZCOLORSCHEME. The single-entry setters check their ranges
 * first and change the stored scheme in place.
 */
#include "panel/colorscheme.h"

#include <cstdio>
#include <memory>

#include "core/edit/color_def.h"
#include "core/profiles/pathsearch.h"
#include "core/session/color_selectors.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "panel/panel.h"
#include "panel/panelstate.h"
#include "panel/profile.h"
#include "panel/winproc.h"

namespace {

constexpr const char* kPathVar = "ZPATH.COLORIZATION";

// The elements as a scheme file lists them.
struct FileElement {
    // In kFileOrder the exact text before '=', matched with its case; in kCheckOrder the name
    // shown in the message.
    const char* key;
    // The PE_ number, used as the index into ColorScheme::elements.
    int element;
};
// Both reading and writing go through this table, so a key written is a key read back. Its order
// is the order of the lines in a written file; for reading the order does not matter, since a key
// must be followed at once by '='. Each element has to appear here once, or its colours are lost
// on a write.
constexpr FileElement kFileOrder[kSchemeElements] = {
    {"EditText", PE_EDITTEXT},
    {"BrowseText", PE_BROWSETEXT},
    {"SelectedText", PE_SELECTEDTEXT},
    {"FoundText", PE_FOUNDTEXT},
    {"LineNumbers", PE_LINENUMBERS},
    {"LineCommands", PE_LINECOMMANDS},
    {"LineLabels", PE_LINELABELS},
    {"BoundsLine", PE_BOUNDSLINE},
    {"ColsLine", PE_COLSLINE},
    {"ExcludeLine", PE_EXCLUDELINE},
    {"FieldbarLine", PE_FIELDBARLINE},
    {"HexLine", PE_HEXLINE},
    {"InsertLine", PE_INSERTLINE},
    {"MaskLine", PE_MASKLINE},
    {"NoteLine", PE_NOTELINE},
    {"RulerLine", PE_RULERLINE},
    {"TabsLine", PE_TABSLINE},
    {"TOFBOFLine", PE_TOFBOFLINE},
    {"CursorLine", PE_CURSORLINE},
    {"DialogLabel", PE_DIALOGLABEL},
    {"DialogInput", PE_DIALOGINPUT},
    {"DialogButton", PE_DIALOGBUTTON},
    {"FileListDir", PE_FILELISTDIR},
    {"FileListFile", PE_FILELISTFILE},
    {"FileListSelect", PE_FILELISTSELECT},
    {"StatusLine", PE_STATUSLINE},
    {"MessageLine", PE_MESSAGELINE},
};

// The names the colour selectors give the elements, by element number.
constexpr const char* kSelectorNames[kSchemeElements] = {
    "LABEL",       "INPUT FIELD",  "BUTTON",      "DIR ENTRY",   "FILE ENTRY",  "SELECT ENTRY",
    "STATUS LINE", "MESSAGE LINE", "EDIT TEXT",   "BROWSE TEXT", "SELECT TEXT", "FOUND TEXT",
    "LINE NUMBER", "LINE COMMAND", "LINE LABEL",  "BNDS LINE",   "COLS LINE",   "EXCLUDE LINE",
    "FIELD LINE",  "HEX LINE",     "INSERT LINE", "MASK LINE",   "NOTE LINE",   "RULER LINE",
    "TABS LINE",   "TOF/BOF LINE", "CURSOR LINE",
};

// The element check's names, in the order it tests them.
constexpr FileElement kCheckOrder[kSchemeElements] = {
    {"Edit Text", PE_EDITTEXT},       {"Browse Text", PE_BROWSETEXT},
    {"Select Text", PE_SELECTEDTEXT}, {"Found Text", PE_FOUNDTEXT},
    {"Line Number", PE_LINENUMBERS},  {"Line Command", PE_LINECOMMANDS},
    {"Line Label", PE_LINELABELS},    {"BNDS Line", PE_BOUNDSLINE},
    {"COLS Line", PE_COLSLINE},       {"CURSOR Line", PE_CURSORLINE},
    {"EXCLUDE Line", PE_EXCLUDELINE}, {"FIELD Line", PE_FIELDBARLINE},
    {"HEX Line", PE_HEXLINE},         {"INSERT Line", PE_INSERTLINE},
    {"MASK Line", PE_MASKLINE},       {"NOTE Line", PE_NOTELINE},
    {"RULER Line", PE_RULERLINE},     {"TABS Line", PE_TABSLINE},
    {"TOF/BOF Line", PE_TOFBOFLINE},  {"Dir Entry", PE_FILELISTDIR},
    {"File Entry", PE_FILELISTFILE},  {"Select Entry", PE_FILELISTSELECT},
    {"Label", PE_DIALOGLABEL},        {"Input Field", PE_DIALOGINPUT},
    {"Button", PE_DIALOGBUTTON},      {"Status Line", PE_STATUSLINE},
    {"Message Line", PE_MESSAGELINE},
};

// Built-in foreground and background of each element, by element number.
constexpr uint8_t kBuiltInElements[kSchemeElements][2] = {
    {11, 0}, {0, 3}, {0, 2},  {3, 0}, {11, 0}, {0, 3},  {7, 10}, {11, 0}, {0, 3},
    {0, 3},  {3, 0}, {0, 14}, {3, 2}, {0, 2},  {7, 10}, {0, 2},  {0, 2},  {0, 2},
    {0, 2},  {0, 2}, {0, 2},  {0, 2}, {0, 2},  {0, 2},  {0, 2},  {0, 3},  {0, 11},
};

// unique_ptr calls its deleter only for a non-null pointer, so fclose never gets null from a
// failed open.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Plain comparisons give false for a negative char, a value std::isdigit is not defined for.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A decimal number after blanks, moved past; a leading '-' makes it negative. Capped.
int TakeNumber(std::string_view* text) {
    while (!text->empty() && text->front() == ' ') text->remove_prefix(1);
    // The sign must stand directly before the digits: blanks are skipped before it, not after it.
    bool negative = !text->empty() && text->front() == '-';
    if (negative) text->remove_prefix(1);
    long n = 0;
    while (!text->empty() && IsDigit(text->front())) {
        // The test comes before the multiplication, so n stops at 999999 at most and cannot
        // overflow. Further digits are still moved past, so the caller finds the text after the
        // whole number.
        if (n < 100000) n = n * 10 + (text->front() - '0');
        text->remove_prefix(1);
    }
    // Text without digits gives 0, the same as a written 0; callers cannot tell the two apart.
    return static_cast<int>(negative ? -n : n);
}

// Past the first ',' of text (empty when there is none).
void SkipComma(std::string_view* text) {
    // Anything between the number and the comma is dropped as well: after the 12 of "12 x,3" the
    // next number taken is 3.
    size_t comma = text->find(',');
    *text = comma == std::string_view::npos ? std::string_view() : text->substr(comma + 1);
}

// Changes ASCII letters only; the bytes of other characters pass through as they are.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// A scheme name is a file name inside the folders, never a path.
bool NameIsPlain(std::string_view name) {
    return !name.empty() && name.front() != '.' && name.find('/') == std::string_view::npos;
}

// "3270BLUE" becomes "3270blue.cs", so a scheme is found whatever case its name is typed in.
std::string FileName(std::string_view name) {
    return Lower(name) + ".cs";
}

// Each part is clamped to 0..255 before the shift, so it cannot spill into its neighbour: 300, 16,
// -5 gives 0xFF1000.
uint32_t Rgb(int r, int g, int b) {
    auto clamp = [](int v) { return static_cast<uint32_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
    return clamp(r) << 16 | clamp(g) << 8 | clamp(b);
}

// The session palette and the panel follow the scheme's palette.
void PaletteCopied(Session* s) {
    // This is the stored scheme, so a caller must have stored its change before calling.
    const ColorScheme& scheme = ColorSchemeCurrent(s);
    for (int i = 0; i < 16; ++i)
        SessionSetPaletteColor(s, i, scheme.palette[static_cast<size_t>(i)]);
    // Clearing paletteSent has the palette sent again; without it the panel would go on with the
    // colours sent before.
    PanelState* st = PanelStateGet(s);
    st->paletteSent = false;
    PanelInvalidateAll(SessionGetPanel(s));
}

// "Color<n>=<r>,<g>,<b>": an index outside the palette is passed over.
void ColorLine(std::string_view rest, ColorScheme* scheme) {
    // Requiring a digit here keeps TakeNumber from accepting a blank or a minus sign, so the index
    // cannot be negative.
    if (rest.empty() || !IsDigit(rest.front())) return;
    int index = TakeNumber(&rest);
    // The upper bound is tested before the index is used on the 16 entries.
    if (rest.empty() || rest.front() != '=' || index > 15) return;
    rest.remove_prefix(1);
    // Missing parts count as 0, since TakeNumber gives 0 on empty text: "Color3=10" sets entry 3
    // to 0x0A0000.
    int r = TakeNumber(&rest);
    SkipComma(&rest);
    int g = TakeNumber(&rest);
    SkipComma(&rest);
    int b = TakeNumber(&rest);
    scheme->palette[static_cast<size_t>(index)] = Rgb(r, g, b);
}

// True, after its message naming the element, when a colour lies outside the palette.
bool OutsidePalette(Session* s, int element, int fg, int bg) {
    // The element is used as an index unchecked, so callers must pass one in 0..kSchemeElements-1.
    const char* name = kSelectorNames[element];
    // The foreground is tested first and ends the check, so a pair with both colours wrong gives
    // one message.
    if (fg < 0 || fg > 15) {
        ShowMsg(s, "", "'%s' foreground color must be between 0 and 15.", name);
        return true;
    }
    if (bg < 0 || bg > 15) {
        ShowMsg(s, "", "'%s' background color must be between 0 and 15.", name);
        return true;
    }
    return false;
}

// "<fg>,<bg>" for one element, as a colour selector takes it: equal colours become 0,3 with a
// message, a colour outside the palette is refused with a message.
void ElementLine(Session* s, int element, std::string_view text, ColorScheme* scheme) {
    int fg = TakeNumber(&text);
    SkipComma(&text);
    int bg = TakeNumber(&text);
    auto& pair = scheme->elements[static_cast<size_t>(element)];
    // Equality is tested before the range, so "20,20" becomes 0,3 rather than being refused. An
    // empty value reads as 0,0 and takes the same way.
    if (fg == bg) {
        pair = {0, 3};
        ShowMsg(s, "",
                "For color selector %d, FG = %d, BG = %d\n\n"
                "Not allowed to set 'Foreground' color equal to 'Background' color.\n\n"
                "Default color set:  FG = 0(Black), BG = 3(White)",
                element, fg, bg);
        return;
    }
    // A refused pair leaves the element with what the scheme already held, which during a read is
    // the session's colour.
    if (!OutsidePalette(s, element, fg, bg))
        pair = {static_cast<uint8_t>(fg), static_cast<uint8_t>(bg)};
}

// Sends one line of a scheme file to its parser; a line that matches no key is passed over without
// a message.
void SchemeLine(Session* s, std::string_view line, ColorScheme* scheme) {
    // The name inside the file is not used: the scheme goes by the name the caller asked for.
    if (line.starts_with("Scheme=")) return;
    // No element key starts with "Color", so nothing meant for the table below is caught here.
    if (line.starts_with("Color")) {
        ColorLine(line.substr(5), scheme);
        return;
    }
    for (const FileElement& e : kFileOrder) {
        std::string_view key(e.key);
        // The size test comes first because it guards the index line[key.size()].
        if (line.size() > key.size() && line.starts_with(key) && line[key.size()] == '=') {
            ElementLine(s, e.element, line.substr(key.size() + 1), scheme);
            return;
        }
    }
}

}  // namespace

ColorScheme ColorSchemeBuiltIn() {
    ColorScheme scheme;
    // The defaults are held as ColorRef values, while a scheme holds 0xRRGGBB, so each entry is
    // converted.
    for (size_t i = 0; i < 16; ++i) scheme.palette[i] = PaletteRgbFromColorRef(kPaletteDefaults[i]);
    for (int e = 0; e < kSchemeElements; ++e)
        scheme.elements[static_cast<size_t>(e)] = {kBuiltInElements[e][0], kBuiltInElements[e][1]};
    return scheme;
}

// The reference is to the live stored scheme and shows later changes; copy it to work on a version
// of your own.
const ColorScheme& ColorSchemeCurrent(Session* s) {
    return PanelProfileState(s)->scheme;
}

void ColorSchemeSet(Session* s, const ColorScheme& scheme) {
    // Stored first, because PaletteCopied takes the palette from the stored scheme and not from
    // the argument.
    PanelProfileState(s)->scheme = scheme;
    PaletteCopied(s);
    // Objects keep the colours they were built with: the scheme shows through a new Panel.
    PanelRemake(s);
}

void PanelRemake(Session* s) {
    // Without a Panel there is nothing to build again. The size passed is the Panel's own, so only
    // its contents are renewed.
    if (Panel* p = SessionGetPanel(s)) PanelResize(s, p->columns, p->rows);
}

int ColorSchemeSetPalette(Session* s, int index, uint32_t rgb) {
    if (index < 0 || index > 15) return -1;
    // The mask keeps the entry to 24 bits, whatever the caller has in the top byte.
    PanelProfileState(s)->scheme.palette[static_cast<size_t>(index)] = rgb & 0xFFFFFFu;
    PaletteCopied(s);
    return 0;
}

// Only the stored scheme changes here and nothing is redrawn; for objects already built, the
// caller has to follow up with PanelRemake.
int ColorSchemeSetElement(Session* s, int element, int fg, int bg) {
    if (element < 0 || element >= kSchemeElements || fg < 0 || fg > 15 || bg < 0 || bg > 15 ||
        fg == bg)
        return -1;
    PanelProfileState(s)->scheme.elements[static_cast<size_t>(element)] = {
        static_cast<uint8_t>(fg), static_cast<uint8_t>(bg)};
    return 0;
}

int ColorSchemeSelectorSet(Session* s, int element, int fg, int bg) {
    // The element's range must be tested before OutsidePalette, which indexes the name table with
    // it. An element out of range gives -1 without a message.
    if (element < 0 || element >= kSchemeElements || OutsidePalette(s, element, fg, bg)) return -1;
    if (fg == bg) {
        ShowMsg(s, "", "'%s' foreground color must be different than background color.",
                kSelectorNames[element]);
        return -1;
    }
    // Every reason for which this call could refuse has been ruled out above.
    return ColorSchemeSetElement(s, element, fg, bg);
}

int ColorSchemeElements(Session* s, std::string_view name, ColorScheme* scheme) {
    int changed = 0;
    const char* last = nullptr;
    // The order of kCheckOrder decides which name the message carries: with Edit Text and Status
    // Line both equal, both are repaired and Status Line is named.
    for (const FileElement& e : kCheckOrder) {
        auto& pair = scheme->elements[static_cast<size_t>(e.element)];
        if (pair[0] != pair[1]) continue;
        pair = {0, 3};
        last = e.key;
        ++changed;
    }
    // A null last means that no pair was changed, so no message appears.
    if (last)
        ShowMsg(s, "",
                "Color scheme  '%.*s'    Field  '%s'\n\n"
                "Not allowed to have 'Foreground' color equal to 'Background' color.\n\n"
                "Assigned default colors:  FG = 0 (Black),  BG = 3 (White)",
                static_cast<int>(name.size()), name.data(), last);
    return changed;
}

int ColorSchemeRead(Session* s, std::string_view name) {
    // A name that is not plain is never searched for; its empty path leads to the same message as
    // a file that cannot be opened.
    std::string path = NameIsPlain(name) ? FilePathSearch(s, kPathVar, FileName(name)) : "";
    std::unique_ptr<std::FILE, FileCloser> f(path.empty() ? nullptr
                                                          : std::fopen(path.c_str(), "rb"));
    if (!f) {
        ShowMsg(s, "DLGCLRLIST45", "Unable to open color scheme '%.*s'",
                static_cast<int>(name.size()), name.data());
        return -1;
    }
    // Set only once the file is open, so a failed read keeps the former name. The name keeps the
    // case it was given in.
    VarSet(s, "ZCOLORSCHEME", name);
    // A copy of the session's scheme, so entries the file leaves out keep their present colours.
    ColorScheme scheme = ColorSchemeCurrent(s);
    std::string line;
    // An int, so that EOF stays distinct from a data byte of 0xFF.
    int c;
    do {
        c = std::fgetc(f.get());
        // Either character ends a line, so "\r\n" gives an extra empty line, which is skipped. EOF
        // ends one too, so a last line without a newline still counts.
        if (c == EOF || c == '\n' || c == '\r') {
            if (!line.empty()) SchemeLine(s, line, &scheme);
            line.clear();
        } else {
            line.push_back(static_cast<char>(c));
        }
    } while (c != EOF);
    // ElementLine has already repaired equal pairs given in the file; this catches those carried
    // over from the session's scheme.
    ColorSchemeElements(s, name, &scheme);
    // Installed once, after the whole file is parsed, so the Panel is remade a single time.
    ColorSchemeSet(s, scheme);
    return 0;
}

std::string ColorSchemeText(std::string_view name, const ColorScheme& scheme) {
    std::string text = "Scheme=" + std::string(name) + "\n";
    // Ample for the longest line: "Color15=255,255,255" has 19 characters, and the element lines
    // stay well under 64 too.
    char buf[64];
    for (int i = 0; i < 16; ++i) {
        uint32_t v = scheme.palette[static_cast<size_t>(i)];
        std::snprintf(buf, sizeof buf, "Color%d=%u,%u,%u\n", i, (v >> 16) & 0xFF, (v >> 8) & 0xFF,
                      v & 0xFF);
        text += buf;
    }
    for (const FileElement& e : kFileOrder) {
        const auto& pair = scheme.elements[static_cast<size_t>(e.element)];
        std::snprintf(buf, sizeof buf, "%s=%d,%d\n", e.key, pair[0], pair[1]);
        text += buf;
    }
    return text;
}

int ColorSchemeWrite(Session* s) {
    std::string name = VarGet(s, "ZCOLORSCHEME");
    std::unique_ptr<PathFile> f;
    if (NameIsPlain(name)) f = FileOpenByPath(s, kPathVar, FileName(name), "w");
    bool ok = f != nullptr;
    if (ok) {
        std::string text = ColorSchemeText(name, ColorSchemeCurrent(s));
        // The commit runs only after every byte was written, so a short write is never committed.
        ok = std::fwrite(text.data(), 1, text.size(), f->stream) == text.size() &&
             FileCommit(f.get()) == 0;
    }
    // One message serves a name that is not plain, a failed open, a short write and a failed
    // commit.
    if (!ok) {
        ShowMsg(s, "DLGCLRLIST50", "Unable to open color scheme '%s' for write", name.c_str());
        return -1;
    }
    return 0;
}
