/*
 * Lists the dynamic-list definitions of two scopes, carries out the action chosen for a row, and
 * edits single definitions. State passes between the steps in session variables: DynListOpenDialog
 * resets the rows, DynListBuildEntries appends to them once per scope, and DynListOpenApply maps
 * the reply back to a file and scope. New and Edit fill the DynListNew fields before
 * DynListNewDialog runs. Actions that return to a dialog post it again, and DynListOpen then
 * rebuilds its rows from disk.
 */
#include "core/dialogs/dynlist.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "core/dialogs/copyobj.h"
#include "core/files/dirlist.h"
#include "core/files/dynlist.h"
#include "core/files/dynlist_open.h"
#include "core/session/ask.h"
#include "core/session/cmdtables.h"
#include "core/session/dialogs.h"
#include "core/session/frontend.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/ossvc.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/os/files.h"

namespace {

constexpr const char* kNoDescription = "no description available for this entry";

std::string Row(int n) {
    return "DynListOpen.List." + std::to_string(n);
}

// Element 0 of the list holds the number of rows; an empty value counts as 0.
int RowCount(Session* s) {
    return std::atoi(VarGet(s, "DynListOpen.List.0").c_str());
}

// The file name without its extension.
std::string BaseName(std::string_view file) {
    // Only the last dot counts: "a.b.dld" gives "a.b", and a name without a dot is returned whole.
    size_t dot = file.rfind('.');
    return std::string(file.substr(0, dot == std::string_view::npos ? file.size() : dot));
}

// Runs the dialog: OK applies it, Help posts HELP, Cancel and a failure close it. The result.
int RunAndApply(Session* s, const char* name, int (*apply)(Session*)) {
    // The value of apply is dropped; callers get the dialog's result, so a failed apply still
    // returns DLG_OK.
    int result = DialogRun(s, name);
    if (result == DLG_OK)
        apply(s);
    else if (result == DLG_HELP)
        MainWindowPostCommand(s, "HELP");
    else if (result == DLG_CANCEL || result == DLG_ERROR)
        DialogClose(s);
    return result;
}

// The chosen row: its file name and scope as kept beside it; a row text of no row is split as
// the dialog shows it (the name up to the first blank, then the scope word).
void Chosen(Session* s, std::string* file, std::string* scope) {
    // Rows are matched by their full text, which includes the scope, so one name present in both
    // scopes still reaches the right file. The first equal row wins.
    const std::string text = VarGet(s, "DynListOpen.List.Reply.1");
    const int rows = RowCount(s);
    for (int n = 1; n <= rows; ++n) {
        if (VarGet(s, Row(n)) != text) continue;
        *file = VarGet(s, "DynListOpen.File." + std::to_string(n));
        *scope = VarGet(s, "DynListOpen.Scope." + std::to_string(n));
        return;
    }
    // "MYLIST  User - text" has its blank at 6 and the scope from 8 to 12, giving "MYLIST.dld" and
    // "User". The kept file name is preferred because the row shows the name upper-cased.
    size_t blank = text.find(' ');
    *file = text.substr(0, blank) + ".dld";
    // Without a blank the search starts at the end and the scope is empty. If no blank follows the
    // scope, the oversized count is cut by substr to the rest of the text.
    size_t at = text.find_first_not_of(' ', blank == std::string::npos ? text.size() : blank);
    *scope = at == std::string::npos ? std::string() : text.substr(at, text.find(' ', at) - at);
}

// The copy or rename dialog over the definition: its title, the name it starts from, no target.
void ObjectDialogPost(Session* s, const std::string& dialog, const char* title,
                      const std::string& from) {
    ObjectDialogFields(s, dialog, title, from);
    // Posted, not run from here as ObjectDialogRun would do; the fields must be set first.
    MainWindowPostCommand(s, "DIALOG " + dialog);
}

}  // namespace

void DynListBuildEntries(Session* s, DirListRoot* list, const char* scope) {
    // A null list adds no rows. Otherwise this function owns the list, and the names are copied
    // out before it is freed.
    if (!list) return;
    const std::string folder = DynListFolder(s, scope);
    std::vector<std::string> files;
    for (const DirEntry* e : list->files)
        if (e && !e->isMarker) files.push_back(e->name);
    DirListFree(list);
    // Sorted by the upper-cased base name, the form the rows show.
    std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
        return AsciiUpper(BaseName(a)) < AsciiUpper(BaseName(b));
    });
    // The width carries over from the previous scope and never shrinks: if the longest User name
    // has 9 characters, AllUsers names are padded to at least 9.
    size_t width = std::strtoul(VarGet(s, "DynListOpen.NameWidth").c_str(), nullptr, 10);
    for (const std::string& f : files) width = std::max(width, BaseName(f).size());
    VarSet(s, "DynListOpen.NameWidth", std::to_string(width));
    // Numbering goes on after the rows already present: with 3 User rows the first AllUsers row is
    // 4.
    int n = RowCount(s);
    for (const std::string& f : files) {
        const std::string name = AsciiUpper(BaseName(f));
        std::string description;
        // The description is taken only after a successful read, so a failed one cannot show the
        // text of the file before it.
        if (DynListRead(s, folder, BaseName(f)) == 0)
            description = VarGet(s, "DYNLIST.READ.DESCRIPTION");
        if (description.empty()) description = kNoDescription;
        std::string text = name;
        text.resize(std::max(width, name.size()), ' ');
        text += "  ";
        text += scope;
        text += " - ";
        text += description;
        ++n;
        VarSet(s, Row(n), text);
        VarSet(s, "DynListOpen.File." + std::to_string(n), f);
        VarSet(s, "DynListOpen.Scope." + std::to_string(n), scope);
        // Raised last, so each row that RowCount covers already has its text, file and scope.
        VarSet(s, "DynListOpen.List.0", std::to_string(n));
    }
}

int DynListOpenDialog(Session* s) {
    // Needed before the loop because DynListBuildEntries appends. Rows left from an earlier
    // showing stay in their variables but lie beyond the count.
    VarSet(s, "DynListOpen.List.0", "0");
    VarSet(s, "DynListOpen.NameWidth", "0");
    for (const char* scope : {"User", "AllUsers"}) {
        std::string folder = DynListFolder(s, scope);
        PathTextNormalize(&folder);
        if (folder.empty()) continue;
        DynListBuildEntries(s, DirList(s, nullptr, folder, "*.dld", "", false, true, false), scope);
    }
    if (RowCount(s) == 0)
        ShowMsg(s, "DLGDYNLIST5", "No Dynamic Lists found, use 'New' button to create.");
    VarSet(s, "DynListOpen.List.Top", "0");
    // The old selection and popup reply are cleared, since a leftover popup reply would take
    // precedence over the button in DynListOpenApply.
    VarSet(s, "DynListOpen.List.Reply.0", "0");
    VarSet(s, "DynListOpen.Popup.Reply", "");
    return RunAndApply(s, "DynListOpen", DynListOpenApply);
}

int DynListOpenApply(Session* s) {
    std::string choice = VarGet(s, "DynListOpen.Popup.Reply");
    if (choice.empty()) choice = VarGet(s, "DynListOpen.BtnPushed");
    // Only the first letter counts, so "Delete" and "d" both give 'D'; the blank for no choice
    // matches no action.
    const char letter =
        choice.empty() ? ' '
                       : static_cast<char>(std::toupper(static_cast<unsigned char>(choice[0])));
    // Handled before the selection test, as a new list needs no chosen row.
    if (letter == 'N') {
        DynListNewDefaultsSet(s);
        DynListNewDialog(s);
        return 0;
    }
    if (std::atoi(VarGet(s, "DynListOpen.List.Reply.0").c_str()) <= 0) {
        ShowMsg(s, "DLGDYNLIST15", "You must select a list entry before applying an operation.");
        DialogPostAgain(s, "DYNLISTOPEN");
        return 0;
    }
    std::string file, scope;
    Chosen(s, &file, &scope);
    const std::string base = BaseName(file);
    // Copy and open are not asked about because they leave existing definitions unchanged.
    if (scope != "User" && (letter == 'D' || letter == 'E' || letter == 'R')) {
        AskYesNo(s,
                 "Altering a Named List in path 'AllUsers' will affect every user on this "
                 "PC.\n\nDo you want to proceed with this request?");
        // Only the answer "NO" stops the action.
        if (VarGet(s, "ZYESNOANSWER") == "NO") {
            DialogPostAgain(s, "DYNLISTOPEN");
            return 0;
        }
    }
    const std::string folder = DynListFolder(s, scope);
    // Narrows the search list to the chosen scope's folder. CopyObjApply and RenameObjApply search
    // along this variable, so they find this definition and not one of the same name in the other
    // scope; a copy also lands in this folder.
    VarSet(s, "ZPATH.DYNLIST", folder);
    switch (letter) {
        case 'C':
            ObjectDialogPost(s, "COPYOBJ", "Copy Named List", base);
            break;
        case 'R':
            ObjectDialogPost(s, "RENAMEOBJ", "Rename Dynamic List", base);
            break;
        case 'D':
            OS_file_delete(s, OsPathJoin(folder, file));
            DialogPostAgain(s, "DYNLISTOPEN");
            break;
        case 'E':
            if (DynListRead(s, folder, base) != 0) {
                DialogPostAgain(s, "DYNLISTOPEN");
                break;
            }
            // The scope is added to the read values before DynListNewFromRead runs; name and mode
            // are set after it, so they stand whatever it filled in.
            VarSet(s, "DYNLIST.READ.SCOPE", scope);
            DynListNewFromRead(s);
            VarSet(s, "DynListNew.Name", AsciiUpper(base));
            VarSet(s, "DynListNew.Mode", "Edit");
            DynListNewDialog(s);
            break;
        case 'O':
        case 'S':
            // The dialog returns only if the list could not be opened.
            if (DynListOpenList(s, folder, base) != 0) DialogPostAgain(s, "DYNLISTOPEN");
            break;
        default:
            break;
    }
    return 0;
}

int DynListNewDialog(Session* s) {
    // Only a new definition gets the default style; an edited one keeps the style already in the
    // fields.
    if (VarGet(s, "DynListNew.Mode") == "New") {
        VarSet(s, "DynListNew.ListStyle", "FileList");
        VarSet(s, "ZDYNLISTTITLE", "Create New Dynamic List");
    } else {
        VarSet(s, "ZDYNLISTTITLE", "Edit Dynamic List");
    }
    return RunAndApply(s, "DynListNew", DynListNewApply);
}

int DynListNewApply(Session* s) {
    // The folder button only fills in the path and brings the dialog back, so it returns -1 as
    // nothing was written. An empty folder leaves the path as it was.
    if (VarGet(s, "DynListNew.BtnPushed") == "...") {
        std::string folder;
        FolderBrowse(s, &folder);
        if (!folder.empty()) VarSet(s, "DynListNew.Path", folder);
        DialogPostAgain(s, "DYNLISTNEW");
        return -1;
    }
    if (!DynListNewNameCheck(s)) {
        DialogPostAgain(s, "DYNLISTNEW");
        return -1;
    }
    // Any write failure becomes -1, and the dialog is not posted again.
    return DynListWrite(s) == 0 ? 0 : -1;
}

bool DynListNewNameCheck(Session* s) {
    const std::string name = AsciiUpper(VarGet(s, "DynListNew.Name"));
    // Tested separately because all_of is true for an empty name.
    if (name.empty()) {
        ShowMsg(s, "DLGDYNLIST25", "Dynamic File List name required.");
        return false;
    }
    VarSet(s, "DynListNew.Name", name);
    // Fixed ranges are used on the upper-cased name, so accented letters are refused whatever the
    // locale.
    const bool valid = std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    });
    // The character screen reports an unreadable definition as DLGDYNLIST20.
    if (!valid)
        ShowMsg(s, SessionIsTolmar(s) ? "DLGDYNLIST40" : "DLGDYNLIST20",
                "list name must be from set:  A to Z,  0 to 9,  -");
    return valid;
}

void DynListDialogsInstall(Session* s) {
    // The lambdas drop the int result.
    DialogOpenerSet(s, "DYNLISTOPEN", [](Session* session) { DynListOpenDialog(session); });
    DialogOpenerSet(s, "DYNLISTNEW", [](Session* session) { DynListNewDialog(session); });
}
