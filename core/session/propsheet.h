// The property sheet: a list of named, typed settings (a number within limits, a text, one of up
// to eight words, TRUE/FALSE, or a read-only text) that a settings editor fills, shows and reads
// back row by row as "name=value". One sheet is the session's current sheet at a time; its help
// key names the settings editor that owns it (and its dialogs' help topic).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct Session;

enum PropKind { PROP_NUMBER = 1, PROP_STRING = 2, PROP_CHOICE = 3, PROP_OUTPUT = 4, PROP_BOOL = 5 };

inline constexpr size_t kPropNameMax = 31;     // characters of a name
inline constexpr size_t kPropValueMax = 95;    // characters of a value
inline constexpr size_t kPropChoiceMax = 47;   // characters of one choice
inline constexpr size_t kPropChoices = 8;      // choices kept
inline constexpr size_t kPropHelpKeyMax = 15;  // characters of the help key
inline constexpr size_t kPropTitleMax = 127;   // characters of the title

struct PropItem {
    int kind = PROP_STRING;
    std::string name;
    std::string value;
    std::vector<std::string> choices;  // CHOICE
    long minimum = 0, maximum = 0;     // NUMBER
    bool changed = false;              // an editor stored a value
};

struct PropSheet {
    std::string helpKey;
    std::string title;
    std::vector<PropItem> items;  // in the order added
    int editing = -1;             // index of the item an edit dialog is open for; -1 none
};

// Makes a new empty sheet the session's current one (the one before it is freed); the help key
// and title are cut to their limits. The sheet lives until PropSheetFree or the next new sheet.
PropSheet* PropSheetMake(Session* s, std::string_view title, std::string_view helpKey);
// The windowed edition's new sheet: the title followed by " (dbl-click on item to edit it)".
PropSheet* PropSheetNew(Session* s, std::string_view title, std::string_view helpKey);
// The session's current sheet, or null.
PropSheet* PropSheetCurrent(Session* s);

// Adds one item: type is "STRING", "OUTPUT", "BOOL" (any case), "NUMBER,<min>,<max>" or
// "CHOICE,<word>,...". 0, or -1 after its PROPSHEET message (the sheet unchanged).
int PropertyAdd(Session* s, PropSheet* sheet, std::string_view name, std::string_view type,
                std::string_view value);
// The same on the session's current sheet; without one, PROPSHEET50.
int PropertyAdd(Session* s, std::string_view name, std::string_view type, std::string_view value);

// The item of that exact name, or null.
PropItem* PropSheetFind(PropSheet* sheet, std::string_view name);
// The 1-based positions of the changed items, each followed by one blank; empty when none.
std::string PropSheetChangedList(const PropSheet* sheet);
// "name=value" of the item at the 1-based position; empty when there is none.
std::string PropSheetItemText(const PropSheet* sheet, int position);
// "name=value" of one item.
std::string PropItemRowText(const PropItem& item);
// Frees the session's current sheet; nothing when there is none.
void PropSheetFree(Session* s);
