/*
 * Shows the current property sheet as a list and edits one property at a time. A line command on
 * the list records the property's index in the sheet and starts the dialog for its kind; that
 * dialog's show routine finds the property through the index and fills its variables. ENTER there
 * checks the value, stores it in the sheet, passes the row to the owner named by the help key and
 * pops the dialog. Showing the list resets the index, so the edit routines work only after a row
 * was picked.
 */
#include "panel/dialog_propsheet.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

#include "core/session/dialogs.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/propsheet.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "panel/dialog_edopt.h"
#include "panel/dialog_fileprof.h"
#include "panel/dialog_names.h"
#include "panel/dialog_printstyle.h"
#include "panel/dialog_run.h"
#include "panel/frames.h"

namespace {

// The heading "Property" has eight letters, so it fits its column even when the names are shorter.
constexpr size_t kNameColumnMin = 8;

// The property an edit dialog is open for, or null.
PropItem* Editing(Session* s) {
    // The index is checked against the current sheet, which may be absent or shorter. The pointer
    // returned points into items and lasts only until that vector is resized or replaced.
    PropSheet* sheet = PropSheetCurrent(s);
    if (!sheet || sheet->editing < 0 || static_cast<size_t>(sheet->editing) >= sheet->items.size())
        return nullptr;
    return &sheet->items[static_cast<size_t>(sheet->editing)];
}

std::string Padded(std::string text, size_t width) {
    if (text.size() < width) text.resize(width, ' ');
    return text;
}

// The row handed to the owner that the sheet's help key names.
void HandToOwner(Session* s, const std::string& helpKey, const std::string& row) {
    if (helpKey == "EDITOPTIONS")
        PanelEdOptRowApply(s, row);
    else if (helpKey == "PRINTSTYLE")
        PanelPrintStyleSheetApply(s, row);
    else if (helpKey == "FILEPROF")
        PanelFileProfileRowApply(s, row);
}

// Stores an accepted value, hands the row on and goes back to the list.
void Accept(Session* s, PropItem* item, std::string value) {
    item->value = std::move(value);
    item->changed = true;
    // The row text is built from the item, so the new value must be stored before this.
    const std::string row = PropItemRowText(*item);
    const std::string key = PropSheetCurrent(s)->helpKey;
    HandToOwner(s, key, row);
    PanelDisplayFramePop(s);
}

// The value an edit dialog gave back; false (after its message) when it is too long for a value.
bool FitsValue(Session* s, const PropItem& item, const std::string& value, const char* id) {
    if (value.size() <= kPropValueMax) return true;
    ShowMsg(s, id, "Property '%s' value too long.", item.name.c_str());
    return false;
}

// A value that is not all digits is no number; one with more digits than a long holds is above
// every maximum.
int NumberCheck(Session* s, const PropItem& item, const std::string& value) {
    if (!FitsValue(s, item, value, "PROPSHEET90")) return -1;
    const char* name = item.name.c_str();
    if (value.empty()) {
        ShowMsg(s, "PROPSHEET85", "Property '%s' may not be null.", name);
        return -1;
    }
    // A sign or a blank fails here too, so "-5" is refused as no number before the range is looked
    // at.
    if (value.find_first_not_of("0123456789") != std::string::npos) {
        ShowMsg(s, "PROPSHEET80", "Property '%s' must be an integer number.", name);
        return -1;
    }
    long n = 0;
    bool huge = false;
    // Stopping at the first value above INT_MAX keeps n far below the limit of a 64-bit long. For
    // "99999999999" the loop ends after ten digits, at 9999999999, and huge is set.
    for (char c : value) {
        n = n * 10 + (c - '0');
        if (n > INT_MAX) {
            huge = true;
            break;
        }
    }
    if (!huge && n < item.minimum) {
        ShowMsg(s, "PROPSHEET75", "Property '%s' less than minimum allowed.", name);
        return -1;
    }
    if (huge || n > item.maximum) {
        ShowMsg(s, "PROPSHEET70", "Property '%s' greater than maximum allowed.", name);
        return -1;
    }
    return 0;
}

// The edit dialog of a kind.
const char* EditDialog(int kind) {
    switch (kind) {
        case PROP_NUMBER:
            return "PSNUMBER";
        case PROP_STRING:
            return "PSSTRING";
        case PROP_CHOICE:
            return "PSCHOICE";
        case PROP_BOOL:
            return "PSBOOL";
        // PsListApply takes a null name as the sign of a read-only property.
        default:
            return nullptr;
    }
}

// Name and value of the property being edited into <dialog>.Name and .Value; false without one.
PropItem* ShowFields(Session* s, const char* dialog) {
    PropItem* item = Editing(s);
    if (!item) return nullptr;
    VarSet(s, std::string(dialog) + ".Name", item->name);
    VarSet(s, std::string(dialog) + ".Value", item->value);
    return item;
}

}  // namespace

void PanelPropSheetNew(Session* s, std::string_view helpKey, std::string_view title) {
    PropSheetMake(s, title, helpKey);
}

void PsListShow(Session* s) {
    PropSheet* sheet = PropSheetCurrent(s);
    if (!sheet) return;
    sheet->editing = -1;
    VarSet(s, "ZPROPSHEETTITLE", sheet->title + " (dbl-click to select)");
    // The longest name sets the column: with names of 6 and 11 letters the width is 11, and the
    // values start after 11 + 3 characters.
    size_t width = kNameColumnMin;
    for (const PropItem& item : sheet->items) width = std::max(width, item.name.size());
    VarSet(s, "PsList.Header", "  " + Padded("Property", width) + "   Value");
    int n = 0;
    for (const PropItem& item : sheet->items) {
        // NONE is only shown; the property itself stays empty, and its edit dialog gets the empty
        // value.
        const std::string value =
            item.kind == PROP_STRING && item.value.empty() ? "NONE" : item.value;
        VarSet(s, "PsList.List." + std::to_string(++n), Padded(item.name, width) + "   " + value);
    }
    VarSet(s, "PsList.List.0", std::to_string(n));
    PanelDialogRun(s, "pslist");
}

void PsListApply(Session* s) {
    PropSheet* sheet = PropSheetCurrent(s);
    const int n = std::atoi(VarGet(s, "PsList.List.0").c_str());
    // taken means that a row has used up the single edit, told that the refusal of further ones
    // was already said, error that the list must be shown again, any that some command was found.
    bool taken = false, told = false, error = false, any = false;
    for (int i = 1; i <= n; ++i) {
        const std::string var = "ZLISTLCMD." + std::to_string(i);
        const std::string command = AsciiUpper(VarGet(s, var));
        if (command.empty()) continue;
        VarSet(s, var, "");
        any = true;
        // Later commands are still cleared but not run. With E on rows 1, 3 and 5 of editable
        // properties, row 1 opens its dialog, row 3 brings the message and row 5 is only emptied.
        if (taken || error) {
            if (taken && !told) ShowMsgText(s, "", "Only allowed to edit one field at a time.");
            told |= taken;
            continue;
        }
        if (command[0] != 'E' && command[0] != 'S') {
            ShowMsg(s, "PROPSHEET60", "'%s' line command not supported in this list",
                    command.c_str());
            error = true;
            continue;
        }
        const std::string row = VarGet(s, "PsList.List." + std::to_string(i));
        // The property is found by the row's first word, so "Copies     3" looks up "Copies"; a
        // name must hold no blank to be found this way.
        PropItem* item = sheet ? PropSheetFind(sheet, row.substr(0, row.find(' '))) : nullptr;
        if (!item) continue;
        taken = true;
        const char* dialog = EditDialog(item->kind);
        if (!dialog) {
            ShowMsg(s, "PROPSHEET55", "Property '%s' is read-only, it can not be edited.",
                    item->name.c_str());
            error = true;
            continue;
        }
        // The index must be set before DialogStart, because the dialog's show routine reads it
        // through Editing to find its property. The subtraction needs item to point into this
        // sheet's items.
        sheet->editing = static_cast<int>(item - sheet->items.data());
        DialogStart(s, dialog);
    }
    if (!any) {
        ShowMsgText(s, "PROPSHEET65", "Specify line command before commiting dialog.");
        error = true;
    }
    // After a successful pick error is false, and the list is left alone under the edit dialog.
    if (error) DialogShowAgain(s, "PSLIST");
}

void PsBoolShow(Session* s) {
    if (ShowFields(s, "PsBool")) PanelDialogRun(s, "psbool");
}

void PsStringShow(Session* s) {
    if (ShowFields(s, "PsString")) PanelDialogRun(s, "psstring");
}

void PsChoiceShow(Session* s) {
    PropItem* item = ShowFields(s, "PsChoice");
    if (!item) return;
    std::string joined;
    for (const std::string& c : item->choices) joined += (joined.empty() ? "" : ",") + c;
    VarSet(s, "PsChoice.Choices", joined);
    PanelDialogRun(s, "pschoice");
}

void PsNumberShow(Session* s) {
    PropItem* item = ShowFields(s, "PsNumber");
    if (!item) return;
    VarSet(s, "PsNumber.Range",
           std::to_string(item->minimum) + "," + std::to_string(item->maximum));
    PanelDialogRun(s, "psnumber");
}

void PsNumberApply(Session* s) {
    PropItem* item = Editing(s);
    // Without a property to edit there is nowhere to store the value, so the dialog only closes.
    if (!item) return PanelDisplayFramePop(s);
    const std::string value = VarGet(s, "PsNumber.Value");
    if (NumberCheck(s, *item, value) != 0) return DialogShowAgain(s, "PSNUMBER");
    Accept(s, item, value);
}

void PsStringApply(Session* s) {
    PropItem* item = Editing(s);
    if (!item) return PanelDisplayFramePop(s);
    const std::string value = VarGet(s, "PsString.Value");
    if (!FitsValue(s, *item, value, "PROPSHEET95")) return DialogShowAgain(s, "PSSTRING");
    Accept(s, item, value);
}

void PsBoolApply(Session* s) {
    PropItem* item = Editing(s);
    if (!item) return PanelDisplayFramePop(s);
    // Upper-cased before it is stored, so "true" reaches the sheet and the owner as "TRUE".
    const std::string value = AsciiUpper(VarGet(s, "PsBool.Value"));
    if (!FitsValue(s, *item, value, "PROPSHEET100")) return DialogShowAgain(s, "PSBOOL");
    Accept(s, item, value);
}

void PsChoiceApply(Session* s) {
    PropItem* item = Editing(s);
    if (!item) return PanelDisplayFramePop(s);
    std::string value = VarGet(s, "PsChoice.Value");
    if (!FitsValue(s, *item, value, "PROPSHEET100")) return DialogShowAgain(s, "PSCHOICE");
    // The choice as the property spells it (the dialog takes it in any case).
    for (const std::string& c : item->choices)
        if (AsciiUpper(c) == AsciiUpper(value)) value = c;
    Accept(s, item, value);
}
