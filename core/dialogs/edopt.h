// The editor options as property rows, shared by both editions: the rows of each edition's
// "Editor Options" sheet (the ZEDIT.* variables and their types) and the step that stores one
// changed row, writes OptionsEditor.txt and keeps the session's copies in step.
#pragma once

#include <span>
#include <string_view>

struct Session;

// One row of the sheet.
struct EdOptRow {
    const char* name;      // the property name
    const char* variable;  // its option variable
    const char* type;      // the type PropertyAdd takes
};

// The edition's rows in their order (the Lumira edition's 40, the Tolmar edition's 31).
std::span<const EdOptRow> EdOptRows(Session* s);

// Stores one row "name=value": its variable set (NoMatchOnFileProf upper-cased; the write lock
// carrying the virtual load with it, the virtual load kept FALSE without the lock; the popup
// commands split into ZEDIT.POPUP.1..12 in the Tolmar edition, with their notice), the cursor
// colours (and in the Lumira edition the line-number and undo flags) copied into the session,
// and OptionsEditor.txt written. 0, or -1 when the text has no "=" or names no row. Either way
// the current task's frame is rebuilt (the Lumira edition lays its edit frame out first).
int EdOptApply(Session* s, std::string_view row);
