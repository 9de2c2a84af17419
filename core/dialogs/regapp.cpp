/*
 * Runs the list and edit dialogs of registered applications and extensions with one set of
 * templates, which kApp and kExt bind to their entry type, file functions and dialog names. A list
 * operation reads the entries, changes them and writes them back, so no copy of a list outlives a
 * call. What does last between dialogs is the name being edited, in the session's RegDialogState,
 * and the dialog variables. Edit or New sets both before running the edit dialog, and EditStore
 * uses them when the user confirms.
 */
#include "core/dialogs/regapp.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <vector>

#include "core/profiles/regapp.h"
#include "core/session/cmdtables.h"
#include "core/session/command.h"
#include "core/session/dialogs.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/options.h"
#include "core/session/session.h"
#include "core/session/var.h"

namespace {

// One field of the edit dialog: its variable's last word, the entry's member, its limit, the
// message ID of a value longer than that, and whether it is stored upper-cased.
template <typename Entry>
struct EditField {
    const char* var;
    // A pointer to member lets FieldsSet and EditStore go through the fields of either entry type
    // in one loop.
    std::string Entry::*member;
    // The limit itself is still accepted: with 15, a name of 15 bytes is stored and one of 16 is
    // refused.
    size_t limit;
    const char* tooLongId;
    bool upper;
};

// What tells the two lists apart.
template <typename Entry, size_t Fields>
struct RegKind {
    const char* dialog;      // DIALOG name of the list
    const char* definition;  // the list's definition and variable prefix
    const char* editDialog;  // DIALOG name of the edit dialog
    const char* edit;        // the edit dialog's definition and variable prefix
    // A result other than 0 means the list could not be read; the callers then stop before any
    // write.
    int (*read)(Session*, std::vector<Entry>*);
    void (*write)(Session*, const std::vector<Entry>&);
    // Entries are found by exact comparison with this member, and its row in fields has upper set,
    // so names stored through the dialog are upper-cased.
    std::string Entry::*key;     // the name shown first on a row
    std::string Entry::*second;  // the text after it
    // The name being edited, or empty for a new entry. Each list has its own, so editing an
    // extension does not disturb an application edit.
    std::string RegDialogState::*editing;
    EditField<Entry> fields[Fields];
    // Indexed by the verb's position in "DEMO" in ListApply, so the order must match. The
    // extension list leaves the last one empty because O returns before it is used.
    const char* noSelection[4];  // IDs of Delete, Edit, MoveToTop and Open without a row
};

const RegKind<RegAppEntry, 4> kApp{
    "REGAPP",
    "RegApp",
    "REGAPPEDIT",
    "RegAppEdit",
    OptionsRegAppRead,
    OptionsRegAppWrite,
    &RegAppEntry::name,
    &RegAppEntry::description,
    &RegDialogState::appEditing,
    {{"Name", &RegAppEntry::name, 15, "DLGREGAPP25", true},
     {"Description", &RegAppEntry::description, 127, "DLGREGAPP30", false},
     {"OpenWith", &RegAppEntry::openWith, 255, "DLGREGAPP35", false},
     {"Interpret", &RegAppEntry::interpret, 7, "DLGREGAPP40", false}},
    {"DLGREGAPP5", "DLGREGAPP10", "DLGREGAPP15", "DLGREGAPP20"},
};

const RegKind<RegExtEntry, 2> kExt{
    "REGEXT",
    "RegExt",
    "REGEXTEDIT",
    "RegExtEdit",
    OptionsRegExtRead,
    OptionsRegExtWrite,
    &RegExtEntry::extension,
    &RegExtEntry::application,
    &RegDialogState::extEditing,
    {{"Extension", &RegExtEntry::extension, 15, "DLGREGEXT20", true},
     {"Application", &RegExtEntry::application, 15, "DLGREGEXT25", true}},
    {"DLGREGEXT5", "DLGREGEXT10", "DLGREGEXT15", ""},
};

// Text already at or over the width comes back whole, never cut.
std::string Padded(std::string text, size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

std::string Trimmed(const std::string& text) {
    const size_t a = text.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return text.substr(a, text.find_last_not_of(' ') - a + 1);
}

// Gives a reference, so assignments through it change the session's own state.
RegDialogState& State(Session* s) {
    return OptionsStateGet(s).reg;
}

// Finds the first entry whose key equals the name, case included, or end() when there is none. The
// iterator is good only until the list is changed.
template <typename Entry, size_t F>
typename std::vector<Entry>::iterator Named(const RegKind<Entry, F>& k, std::vector<Entry>* list,
                                            std::string_view name) {
    return std::find_if(list->begin(), list->end(),
                        [&](const Entry& e) { return e.*k.key == name; });
}

// The header names the first column by label, or by wideLabel once the names are 9 wide.
template <typename Entry, size_t F>
void ListShow(Session* s, const RegKind<Entry, F>& k, size_t minWidth, const char* label,
              const char* wideLabel, const char* secondLabel, void (*apply)(Session*)) {
    std::vector<Entry> list;
    if (k.read(s, &list) != 0) return;
    // The minimum keeps the column as wide as the short label when all names are shorter: 3 for
    // "Ext".
    size_t width = minWidth;
    for (const Entry& e : list) width = std::max(width, (e.*k.key).size());
    const std::string d = k.definition;
    int n = 0;
    for (const Entry& e : list)
        VarSet(s, d + ".List." + std::to_string(++n),
               Padded(e.*k.key, width) + "   " + e.*k.second);
    VarSet(s, d + ".List.0", std::to_string(n));
    // "Extension" is itself 9 letters long, so it is used once it fits the column: a longest name
    // of 8 still gives "Ext", one of 9 gives "Extension".
    VarSet(s, d + ".FieldHeader",
           " " + Padded(width < 9 ? label : wideLabel, width) + "    " + secondLabel);
    if (SessionIsTolmar(s)) {
        // The panel's ENTER completes it from the line commands typed beside the rows.
        DialogShow(s, k.definition);
        return;
    }
    // ListApply looks at the popup reply before the button, so an old reply has to be gone before
    // the dialog runs.
    VarSet(s, d + ".Popup.Reply", "");
    DialogRunApplying(s, k.definition, apply);
}

template <typename Entry, size_t F>
bool Delete(Session* s, const RegKind<Entry, F>& k, std::string_view name) {
    std::vector<Entry> list;
    if (k.read(s, &list) != 0) return false;
    auto it = Named(k, &list, name);
    // Leaving here keeps the file untouched when no entry has the name.
    if (it == list.end()) return false;
    list.erase(it);
    k.write(s, list);
    return true;
}

template <typename Entry, size_t F>
bool MoveToTop(Session* s, const RegKind<Entry, F>& k, std::string_view name) {
    std::vector<Entry> list;
    if (k.read(s, &list) != 0) return false;
    auto it = Named(k, &list, name);
    if (it == list.end()) return false;
    // Moves one entry to the front and keeps the order of the others: with C chosen, A B C D
    // becomes C A B D. An entry already first stays put, and the list is still written.
    std::rotate(list.begin(), it, it + 1);
    k.write(s, list);
    return true;
}

template <typename Entry, size_t F>
void FieldsSet(Session* s, const RegKind<Entry, F>& k, const Entry& e) {
    for (const EditField<Entry>& f : k.fields)
        VarSet(s, std::string(k.edit) + "." + f.var, e.*f.member);
}

template <typename Entry, size_t F>
void Edit(Session* s, const RegKind<Entry, F>& k, std::string_view name) {
    std::vector<Entry> list;
    if (k.read(s, &list) != 0) return;
    auto it = Named(k, &list, name);
    if (it == list.end()) return;
    // The name is remembered, not the position, because EditStore reads the list afresh and has to
    // find the entry again.
    State(s).*k.editing = std::string(name);
    FieldsSet(s, k, *it);
    // The dialog runs last, since its opener shows the fields without filling them.
    PrimaryCommandRun(s, std::string("DIALOG ") + k.editDialog);
}

template <typename Entry, size_t F>
void New(Session* s, const RegKind<Entry, F>& k, const Entry& fresh) {
    // An empty name tells EditStore that there is no earlier entry to look up.
    State(s).*k.editing = "";
    FieldsSet(s, k, fresh);
    PrimaryCommandRun(s, std::string("DIALOG ") + k.editDialog);
}

// The windowed edition's list verbs on the selected row.
template <typename Entry, size_t F>
void ListApply(Session* s, const RegKind<Entry, F>& k, void (*fresh)(Session*)) {
    const std::string d = k.definition;
    std::string action = VarGet(s, d + ".Popup.Reply");
    if (action.empty()) action = VarGet(s, d + ".BtnPushed");
    const char verb = action.empty() ? '\0' : AsciiUpper(action.substr(0, 1))[0];
    std::string name;
    // With no row selected the count converts to 0 and the name stays empty, which the check below
    // turns into a message.
    if (std::atoi(VarGet(s, d + ".List.Reply.0").c_str()) >= 1)
        name = RegRowName(VarGet(s, d + ".List.Reply.1"));
    const char* verbs = "DEMO";
    // The test for '\0' matters: strchr would find the string's terminator and give index 4, past
    // the end of both kWords and noSelection.
    const char* at = verb ? std::strchr(verbs, verb) : nullptr;
    const bool isApp = std::is_same_v<Entry, RegAppEntry>;
    // New comes before the selection check because it needs no row.
    if (verb == 'N') {
        fresh(s);
        return;
    }
    if (!at || (verb == 'O' && !isApp)) return;
    static const char* const kWords[] = {"Delete", "Edit", "MoveToTop", "Open"};
    // One index serves both tables: M is at position 2, which gives "MoveToTop" and the third
    // message ID.
    const size_t i = static_cast<size_t>(at - verbs);
    if (name.empty()) {
        ShowMsg(s, k.noSelection[i], "Select entry in list then apply '%s'.", kWords[i]);
        DialogPostAgain(s, k.dialog);
        return;
    }
    switch (verb) {
        case 'D':
            Delete(s, k, name);
            DialogPostAgain(s, k.dialog);
            return;
        case 'E':
            Edit(s, k, name);
            return;
        case 'M':
            MoveToTop(s, k, name);
            DialogPostAgain(s, k.dialog);
            return;
        // Only O gets this far, and the test above has already limited it to applications. The
        // list is not posted again, because RegAppOpen closes it.
        default:
            RegAppOpen(s, name);
            return;
    }
}

// The edit dialog's fields checked and stored; false after the message of one too long.
template <typename Entry, size_t F>
bool EditStore(Session* s, const RegKind<Entry, F>& k) {
    Entry entry;
    for (const EditField<Entry>& f : k.fields) {
        const std::string var = std::string(k.edit) + "." + f.var;
        // The trimmed and upper-cased value goes back into the variable before its length is
        // checked, so a refused dialog reappears with the tidied text, and surrounding blanks do
        // not count towards the limit.
        std::string value = Trimmed(VarGet(s, var));
        if (f.upper) value = AsciiUpper(value);
        VarSet(s, var, value);
        if (value.size() > f.limit) {
            ShowMsg(s, f.tooLongId, "Field '%s' longer than %zu characters, entry not stored.",
                    f.var, f.limit);
            // Returns before the list is read, so one over-long field keeps the whole entry from
            // being stored, and the edited name is kept for the next try.
            return false;
        }
        entry.*f.member = value;
    }
    std::vector<Entry> list;
    // A list that cannot be read is not written over.
    if (k.read(s, &list) != 0) return true;
    // Held by reference so that clear() below resets the session's state and not a copy.
    std::string& editing = State(s).*k.editing;
    // The entry edited keeps its place, and so does one of the same name, which a copy
    // appended after it could never replace.
    auto it = editing.empty() ? list.end() : Named(k, &list, editing);
    // Reached for a new entry, and also when the edited one is gone from the list by now. A new
    // "FOO" typed while the third entry is already FOO replaces that third entry; otherwise the
    // entry is appended. An edited entry that was renamed is found under its old name and keeps
    // its place.
    if (it == list.end()) it = Named(k, &list, entry.*k.key);
    if (it != list.end())
        *it = entry;
    else
        list.push_back(entry);
    k.write(s, list);
    editing.clear();
    return true;
}

template <typename Entry, size_t F>
void EditApply(Session* s, const RegKind<Entry, F>& k) {
    if (EditStore(s, k))
        DialogClose(s);
    else
        DialogShowAgain(s, k.editDialog);
}

}  // namespace

// Without a blank the find gives npos and the whole row is the name. A row that starts with a
// blank gives an empty name, which ListApply treats as no selection.
std::string RegRowName(std::string_view row) {
    return std::string(row.substr(0, row.find(' ')));
}

void RegAppShow(Session* s) {
    ListShow(s, kApp, 0, "Name", "Name", "Description", RegAppApply);
}

void RegExtShow(Session* s) {
    ListShow(s, kExt, 3, "Ext", "Extension", "Application", RegExtApply);
}

void RegAppApply(Session* s) {
    ListApply(s, kApp, RegAppNew);
}

void RegExtApply(Session* s) {
    ListApply(s, kExt, RegExtNew);
}

// Fills no fields, so the variables must be set beforehand by RegAppEdit or RegAppNew, or be left
// from the last time the dialog was shown.
void RegAppEditShow(Session* s) {
    if (SessionIsTolmar(s))
        DialogShow(s, "RegAppEdit");
    else
        DialogRunApplying(s, "RegAppEdit", RegAppEditApply);
}

void RegExtEditShow(Session* s) {
    if (SessionIsTolmar(s))
        DialogShow(s, "RegExtEdit");
    else
        DialogRunApplying(s, "RegExtEdit", RegExtEditApply);
}

void RegAppEditApply(Session* s) {
    // The windowed edition's Browse button: the program chosen, the dialog shown again.
    if (!SessionIsTolmar(s) && AsciiUpper(VarGet(s, "RegAppEdit.BtnPushed")) != "OK") {
        std::string program;
        FileBrowse(s, &program, SessionGetInstallRoot(s), "*");
        // Just OpenWith is set; the other fields keep what was typed, and nothing is stored until
        // OK.
        VarSet(s, "RegAppEdit.OpenWith", program);
        DialogPostAgain(s, "REGAPPEDIT");
        return;
    }
    EditApply(s, kApp);
}

void RegExtEditApply(Session* s) {
    EditApply(s, kExt);
}

bool RegAppDelete(Session* s, std::string_view name) {
    return Delete(s, kApp, name);
}

bool RegExtDelete(Session* s, std::string_view name) {
    return Delete(s, kExt, name);
}

bool RegAppMoveToTop(Session* s, std::string_view name) {
    return MoveToTop(s, kApp, name);
}

bool RegExtMoveToTop(Session* s, std::string_view name) {
    return MoveToTop(s, kExt, name);
}

void RegAppEdit(Session* s, std::string_view name) {
    Edit(s, kApp, name);
}

void RegExtEdit(Session* s, std::string_view name) {
    Edit(s, kExt, name);
}

void RegAppNew(Session* s) {
    New(s, kApp, RegAppEntry{"", "", "", "FALSE"});
}

void RegExtNew(Session* s) {
    New(s, kExt, RegExtEntry{});
}

// The file specification is passed on before it is emptied, and emptying it keeps a later Open
// from launching with the same file again.
void RegAppOpen(Session* s, std::string_view name) {
    RegAppLaunch(s, name, VarGet(s, "ZREGAPPFILESPEC"));
    VarSet(s, "ZREGAPPFILESPEC", "");
    DialogClose(s);
}

// The names have to agree with those in kApp and kExt, since Edit and New open their dialog by
// running DIALOG with editDialog.
void RegDialogsInstall(Session* s) {
    DialogOpenerSet(s, "REGAPP", RegAppShow);
    DialogOpenerSet(s, "REGAPPEDIT", RegAppEditShow);
    DialogOpenerSet(s, "REGEXT", RegExtShow);
    DialogOpenerSet(s, "REGEXTEDIT", RegExtEditShow);
}
