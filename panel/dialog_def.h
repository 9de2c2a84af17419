// The panel dialect of the dialog definition files <name>.dlg (found along ZPATH.DIALOGS): one
// DIALOG section (TITLE, COMMIT_MACRO), then one OBJ section per object with KEYWORD=value
// properties. The parser checks every keyword against its object's type, reports each fault with
// its DLG message and then yields no dialog; closing an object it adds the objects the character
// panel needs (a field's label, a boolean's toggle button, the rows above a LIST).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct Session;

inline constexpr size_t kDialogNameMax = 31;
inline constexpr size_t kDialogTitleMax = 95;
inline constexpr size_t kDialogCommitMax = 31;
inline constexpr size_t kDialogDiagNameMax = 31;
inline constexpr size_t kDialogVarNameMax = 63;

enum PanelDialogObjType {
    PDO_BUTTON = 1,
    PDO_INPUT_BOOL = 2,
    PDO_INPUT_CHOICE = 3,
    PDO_INPUT_NUMBER = 4,
    PDO_INPUT_TEXT = 5,
    PDO_LIST = 6,
    PDO_OUTPUT = 7,
    PDO_SEPARATOR = 8,
    PDO_STATIC = 9,
};

struct PanelDialogObject {
    // Texts; empty when absent (an empty value is refused by the parser).
    std::string choices, command, label, popup, text;
    int type = 0;
    int rangeMin = 0, rangeMax = 0;
    int row = 0, col = 0, width = 0;  // ROW from the first body row, COL a panel column
    int inputNumber = 0;              // names the field DLG_INFIELD_<n>; 0 for other objects
    int fg = 0, bg = 0;
    bool required = false, annotate = false, password = false, hscroll = false;
    bool upcase = false, lowcase = false, sort = false, colorGiven = false;
    std::string name;  // diagnostic name, at most 31 characters
    std::string var;   // at most 63 characters; empty for none
    // Variables named by '&' references, resolved when the dialog is shown.
    std::string choicesVar, colVar, colorVar, labelVar, nameVar, popupVar, rangeVar, rowVar,
        widthVar;
};

struct PanelDialogDef {
    std::string name;         // upper-cased
    std::string title;        // at most 95 characters
    std::string commitMacro;  // at most 31 characters; empty for none
    std::vector<PanelDialogObject> objects;
};

// Reads <name lower-cased>.dlg along ZPATH.DIALOGS; null for a missing file (DLG300), a file
// without a DIALOG section (silently) or any fault (after its messages). Messages quote the name
// as passed.
std::unique_ptr<PanelDialogDef> PanelDialogDefParse(Session* s, std::string_view name);
// The same over a definition's text.
std::unique_ptr<PanelDialogDef> PanelDialogDefParseText(Session* s, std::string_view name,
                                                        std::string_view text);

// The variable an '&' reference names: after '&' a Z (either case) names an option as written,
// anything else "<DIALOG>.<rest>". 0, or 1 after DLG370 for a name over 63 characters (the
// name then cut).
int DialogVarName(Session* s, std::string_view dialogName, std::string* target,
                  std::string_view reference);
// The number a value starts with (a sign, then digits); 0 when it starts with none. Digits
// beyond what an int holds keep the value at its limit instead of wrapping.
long long DialogNumber(std::string_view text);
