// The keyword Options files (editor, display colours, file list, general): one "Keyword value"
// line per option, read and written by one algorithm driven by a table of rows.
#pragma once

#include <span>
#include <string_view>
#include <vector>

struct Session;

// One option of a keyword file.
struct OptionsKeyMap {
    const char* keyword;       // as written, mixed case; read without regard to case
    const char* variable;      // the option variable
    const char* defaultValue;  // given to the variable when it is still empty after reading
    int selector = -1;         // display colours: the colour selector the value is applied to
};

struct OptionsKeyGroup {
    const char* fileName;
    std::span<const OptionsKeyMap> rows;  // in file order
    const char* writeId;                  // message ID of a failed write
};

// The group of each file for the session's edition.
const OptionsKeyGroup& OptionsEditorGroup(Session* s);
const OptionsKeyGroup& OptionsDisplayColorsGroup(Session* s);
const OptionsKeyGroup& OptionsFileListGroup(Session* s);
const OptionsKeyGroup& OptionsGeneralGroup(Session* s);

// Sets the variable of every line whose keyword has a row, then gives every empty variable its
// default. Returns a flag per row: the file had a line for it.
std::vector<bool> OptionsKeyFileRead(Session* s, const OptionsKeyGroup& group);
// Writes every row, "<Keyword> <value>", in table order; reports its own failure.
void OptionsKeyFileWrite(Session* s, const OptionsKeyGroup& group);

// The editor reader also sets the session's line-number, undo and cursor-colour flags; in the
// Tolmar edition it splits PopupCommands into ZEDIT.POPUP.1..12.
void OptionsEditorRead(Session* s);
void OptionsEditorWrite(Session* s);
// The display-colours reader and writer also apply each value to its colour selector.
void OptionsDisplayColorsRead(Session* s);
void OptionsDisplayColorsWrite(Session* s);
void OptionsFileListRead(Session* s);
void OptionsFileListWrite(Session* s);
void OptionsGeneralRead(Session* s);
void OptionsGeneralWrite(Session* s);

// Tolmar edition: ZEDIT.POPUP.RAW becomes text and ZEDIT.POPUP.1..12 its items (split at commas
// and blanks, a double-quoted item kept whole).
void PanelEdOptPopupSet(Session* s, std::string_view text);
