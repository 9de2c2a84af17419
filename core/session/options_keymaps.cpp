// The key-map Options files: PF keys, CTRL keys, ALT keys and the Tolmar edition's ALT+Shift and
// CTRL+Shift keys, "<variable> <value>" per line.
#include <cctype>
#include <string>
#include <unordered_set>

#include "core/session/altctrl.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/options.h"
#include "core/session/pfkeys.h"
#include "core/session/var.h"

namespace {

constexpr size_t kLineMax = 511;

// One record serves both directions: KeyMapRead accepts only the names vars() returns, and
// KeyMapWrite writes them in that order. A key added to the list is therefore read and written
// alike.
struct KeyMapFile {
    const char* name;
    const char* what;                    // for the message on a foreign variable
    std::vector<std::string> (*vars)();  // the group's variables in the order they are written
};

std::vector<std::string> PfVars() {
    std::vector<std::string> v;
    for (int n = 1; n <= kPfKeyCount; ++n) {
        // Map and label are pushed as a pair, so in the written file a key's label line comes
        // directly after its map line.
        v.push_back(PfKeyMapVar(n));
        v.push_back(PfKeyLabelVar(n));
    }
    return v;
}

std::vector<std::string> CtrlVars() {
    std::vector<std::string> v;
    for (char c = 'A'; c <= 'Z'; ++c) v.push_back(std::string("ZCTRL.") + c);
    return v;
}

std::vector<std::string> AltVars() {
    std::vector<std::string> v;
    // The names must be in upper case, since KeyMapRead upper-cases what it finds in the file
    // before it looks it up here.
    for (const std::string& name : AltKeyNames()) v.push_back("ZALT." + name);
    return v;
}

std::vector<std::string> AltShiftVars() {
    std::vector<std::string> v;
    for (const std::string& name : AltKeyNames()) v.push_back("ZALTSHIFT." + name);
    return v;
}

std::vector<std::string> CtrlShiftVars() {
    std::vector<std::string> v;
    for (char c = 'A'; c <= 'Z'; ++c) v.push_back(std::string("ZCTRLSHIFT.") + c);
    return v;
}

const KeyMapFile kPfFile{"OptionsPFKeys.txt", "PF key", PfVars};
const KeyMapFile kCtrlFile{"OptionsCtrlKeys.txt", "CTRL key", CtrlVars};
const KeyMapFile kAltFile{"OptionsAltKeys.txt", "ALT key", AltVars};
const KeyMapFile kAltShiftFile{"OptionsAltShiftKeys.txt", "ALT+Shift key", AltShiftVars};
const KeyMapFile kCtrlShiftFile{"OptionsCtrlShiftKeys.txt", "CTRL+Shift key", CtrlShiftVars};

struct BuiltinMap {
    const char* var;
    const char* lumira;  // null: not in that edition's maps
    const char* tolmar;
};

constexpr BuiltinMap kBuiltinPf[] = {
    {"ZPF01.MAP", "Help", "Help"},
    {"ZPF02.MAP", "Split", "Split H"},
    {"ZPF03.MAP", "End", "End"},
    {"ZPF04.MAP", "Return", "Return"},
    {"ZPF05.MAP", "Rfind", "Rfind"},
    {"ZPF06.MAP", "Rchange", "Rchange"},
    {"ZPF07.MAP", "Up", "Up"},
    {"ZPF08.MAP", "Down", "Down"},
    {"ZPF09.MAP", "Swap", "Swap"},
    {"ZPF10.MAP", "Left", "Left"},
    {"ZPF11.MAP", "Right", "Right"},
    {"ZPF12.MAP", "Retrieve", "Retrieve"},
    {"ZPF13.MAP", "Cut", "Cut"},
    {"ZPF14.MAP", "Copy", "Copy"},
    {"ZPF15.MAP", "Paste", "Paste"},
    {"ZPF16.MAP", "Export", "Export"},
    {"ZPF17.MAP", "Export", "Export"},
    {"ZPF18.MAP", "Stoupper", "Stoupper"},
    {"ZPF19.MAP", "Stolower", "Stolower"},
    {"ZPF20.MAP", "Sxclude", "Sxclude"},
    {"ZPF21.MAP", "Delete", "Delete"},
    {"ZPF22.MAP", "Left", "Left"},
    {"ZPF23.MAP", "Right", "Right"},
    {"ZPF24.MAP", "Retrieve Back", "Retrieve Back"},
    {"ZPF40.MAP", "Exit", "Exit"},
};

// The null entries leave ZCTRL.N and ZCTRL.O as they are in the Tolmar edition.
constexpr BuiltinMap kBuiltinCtrl[] = {
    {"ZCTRL.C", "COPY", "COPY"},         {"ZCTRL.N", "FILEOPENCOD", nullptr},
    {"ZCTRL.O", "FILEOPENCOD", nullptr}, {"ZCTRL.P", "PRINT", "PRINT"},
    {"ZCTRL.S", "SAVE", "SAVE"},         {"ZCTRL.V", "PASTE", "PASTE"},
    {"ZCTRL.X", "CUT", "CUT"},           {"ZCTRL.Z", "UNDO", "UNDO"},
};

// 1 when the file was read, 0 (or -1) when it was missing (or unreadable).
int KeyMapRead(Session* s, const KeyMapFile& file) {
    std::vector<OptionsLine> lines;
    std::string path;
    int found = OptionsFileLines(s, file.name, kLineMax, &lines, &path);
    // Returns before any variable is touched, so the caller can still fill in built-ins as if no
    // file existed.
    if (found != 1) return found;
    std::vector<std::string> vars = file.vars();
    // The set is for lookup only; the order in vars matters just for writing.
    std::unordered_set<std::string> own(vars.begin(), vars.end());
    for (const OptionsLine& line : lines) {
        std::string_view name, value;
        OptionsSplitLine(line.text, &name, &value);
        if (name.empty() && value.empty()) continue;
        // A line "zpf03.map End" sets ZPF03.MAP. The refusal below quotes the name as it was
        // typed.
        std::string var = AsciiUpper(name);
        if (!own.count(var)) {
            // Only the group's own keys: a shared file must not reach other options.
            OptionsLineRefused(s, path, line.number,
                               "'" + std::string(name) + "' is not a " + file.what + " variable");
            continue;
        }
        // With two lines for one variable, the later one is set last and wins.
        VarSet(s, var, value);
    }
    return 1;
}

void BuiltinsSet(Session* s, const BuiltinMap* maps, size_t count) {
    bool tolmar = OptionsIsTolmar(s);
    for (size_t i = 0; i < count; ++i) {
        // The edition picks the column, and a null there means no built-in for this key, so the
        // variable is not even looked at.
        const char* value = tolmar ? maps[i].tolmar : maps[i].lumira;
        // A value from the profile stands; the built-in fills only an empty variable.
        if (value && VarGet(s, maps[i].var).empty()) VarSet(s, maps[i].var, value);
    }
}

void KeyMapWrite(Session* s, const KeyMapFile& file, const char* lumiraId, const char* tolmarId) {
    std::string text;
    for (const std::string& var : file.vars()) {
        std::string value = VarGet(s, var);
        // Empty variables get no line, so the file holds assigned keys only, such as "ZPF03.MAP
        // End".
        if (!value.empty()) text += var + " " + value + "\n";
    }
    OptionsFileWrite(s, file.name, text, OptionsIsTolmar(s) ? tolmarId : lumiraId);
}

}  // namespace

void OptionsPFKeysRead(Session* s) {
    // Built-ins depend on the file as a whole. Both 0 and -1 bring them in, but a file that was
    // read and merely lacks a key does not get that key filled.
    if (KeyMapRead(s, kPfFile) != 1) BuiltinsSet(s, kBuiltinPf, std::size(kBuiltinPf));
}

void OptionsCtrlKeysRead(Session* s) {
    if (KeyMapRead(s, kCtrlFile) != 1) BuiltinsSet(s, kBuiltinCtrl, std::size(kBuiltinCtrl));
}

void OptionsAltKeysRead(Session* s) {
    // The result is dropped because ALT keys have no built-in table: without a file the variables
    // keep the values they had.
    KeyMapRead(s, kAltFile);
}

void OptionsPFKeysWrite(Session* s) {
    // The Lumira ID comes first, then the Tolmar one. Swapping them would still compile and report
    // under the wrong ID.
    KeyMapWrite(s, kPfFile, "OPTIONS55", "OPTIONS45");
}
void OptionsCtrlKeysWrite(Session* s) {
    KeyMapWrite(s, kCtrlFile, "OPTIONS60", "OPTIONS50");
}
void OptionsAltKeysWrite(Session* s) {
    // OPTIONS55 is the Tolmar ID here but the Lumira ID for PF keys, so an ID identifies a file
    // only together with the edition.
    KeyMapWrite(s, kAltFile, "OPTIONS62", "OPTIONS55");
}

void OptionsAltShiftKeysRead(Session* s) {
    KeyMapRead(s, kAltShiftFile);
}
void OptionsCtrlShiftKeysRead(Session* s) {
    KeyMapRead(s, kCtrlShiftFile);
}
void OptionsAltShiftKeysWrite(Session* s) {
    // Both IDs are the same, so the edition does not affect this call.
    KeyMapWrite(s, kAltShiftFile, "OPTIONS55", "OPTIONS55");
}
void OptionsCtrlShiftKeysWrite(Session* s) {
    KeyMapWrite(s, kCtrlShiftFile, "OPTIONS50", "OPTIONS50");
}
