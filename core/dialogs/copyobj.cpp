/*
 * Copies or renames one object file, with the dialog's title deciding which extension and folder
 * list apply. ObjectDialogFields sets the title and names before the dialog is shown; on apply,
 * Names reads and checks them, KindOf looks up the title, and the file is then searched for and
 * copied or renamed. A bad new name keeps the dialog open, while every later outcome closes it,
 * after a message if it failed.
 */
#include "core/dialogs/copyobj.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "core/profiles/path.h"
#include "core/session/command.h"
#include "core/session/dialogs.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "core/session/zpath.h"
#include "platform/os/files.h"

namespace {

// The title is the lookup key, ext has no dot, and list names the variable that holds the folders,
// separated by ';'.
struct Kind {
    std::string_view title;
    const char* ext;
    const char* list;
};

// Colour schemes and colorization definitions are found along ZPATH.COLORIZATION, where they
// are kept.
constexpr Kind kCopyKinds[] = {
    {"Copy File Profile", "fp", "ZPATH.FILEPROFILES"},
    {"Copy Print Style", "pstl", "ZPATH.PRINTSTYLES"},
    {"Copy User Command", "ucmd", "ZPATH.USERCOMMANDS"},
    {"Copy Named List", "dld", "ZPATH.DYNLIST"},
    {"Copy Program Source Colorization", "clr", "ZPATH.COLORIZATION"},
    {"Copy Color Scheme", "cs", "ZPATH.COLORIZATION"},
};
// The titles must equal those the callers pass, character for character. The dld kind is "Named
// List" when copied but "Dynamic List" when renamed, so the two tables cannot be derived from each
// other.
constexpr Kind kRenameKinds[] = {
    {"Rename File Profile", "fp", "ZPATH.FILEPROFILES"},
    {"Rename Print Style", "pstl", "ZPATH.PRINTSTYLES"},
    {"Rename User Command", "ucmd", "ZPATH.USERCOMMANDS"},
    {"Rename Dynamic List", "dld", "ZPATH.DYNLIST"},
    {"Rename Program Source Colorization", "clr", "ZPATH.COLORIZATION"},
    {"Rename Color Scheme", "cs", "ZPATH.COLORIZATION"},
};

template <size_t N>
const Kind* KindOf(const Kind (&kinds)[N], const std::string& title) {
    // An unknown title gives null, and the apply steps then close the dialog without a message or
    // any file work.
    for (const Kind& k : kinds)
        if (k.title == title) return &k;
    return nullptr;
}

std::string Lower(std::string text) {
    // The cast matters because std::tolower is undefined for negative char values.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Letters, digits and '-' only, and not empty (an empty name would name the bare extension).
bool NameIsValid(const std::string& name) {
    // This also keeps '/' and '.' out, so the name can neither point to another folder nor bring
    // its own extension.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-';
    });
}

// The names lower-cased in their variables; false (the dialog shown again) for a bad new name.
bool Names(Session* s, const char* dialog, const char* id, const char* what, std::string* from,
           std::string* to) {
    const std::string prefix = std::string(dialog) + ".";
    *from = Lower(VarGet(s, prefix + "From"));
    *to = Lower(VarGet(s, prefix + "To"));
    // Stored before the check, so a refused dialog comes back with the lower-cased names.
    VarSet(s, prefix + "From", *from);
    VarSet(s, prefix + "To", *to);
    if (NameIsValid(*to)) return true;
    ShowMsg(s, id, "%s name characters must be from set A..Z, 0..9, and - (hyphen)", what);
    DialogShowAgain(s, dialog);
    return false;
}

}  // namespace

void ObjectDialogFields(Session* s, std::string_view dialog, std::string_view title,
                        std::string_view from) {
    const std::string d(dialog);
    // The title's variable has a leading Z and the names do not: COPYOBJ gives ZCOPYOBJ.TITLE but
    // COPYOBJ.FROM.
    VarSet(s, "Z" + d + ".TITLE", title);
    VarSet(s, d + ".FROM", from);
    VarSet(s, d + ".TO", "");
}

void ObjectDialogRun(Session* s, std::string_view dialog, std::string_view title,
                     std::string_view from) {
    ObjectDialogFields(s, dialog, title, from);
    PrimaryCommandRun(s, "DIALOG " + std::string(dialog));
}

void CopyObjApply(Session* s) {
    std::string from, to;
    if (!Names(s, "COPYOBJ", "DLGCOPYOBJ5", "Copy", &from, &to)) return;
    if (const Kind* k = KindOf(kCopyKinds, VarGet(s, "ZCOPYOBJ.TITLE"))) {
        const std::string source = FilePathSearch(s, k->list, from + "." + k->ext);
        const std::string list = VarGet(s, k->list);
        // "/a;/b" gives "/a"; without a ';' find returns npos and the whole list is taken.
        const std::string first = list.substr(0, list.find(';'));
        // With an empty list this is no usable target, so first.empty() is tested ahead of the
        // copy and reported as a failed one. The new name is looked for along the whole list as
        // well as at the target, so a copy cannot take a name already used in a later folder.
        const std::string target = PathAddSlash(first) + to + "." + k->ext;
        if (source.empty()) {
            ShowMsg(s, "DLGCOPYOBJ20", "'%s' not found.", from.c_str());
        } else if (!FilePathSearch(s, k->list, to + "." + k->ext).empty() || OsExists(target)) {
            ShowMsg(s, "DLGCOPYOBJ10", "'%s' already exists, request ignored.", to.c_str());
        } else if (first.empty() || OsFileCopy(source, target, false) != 0) {
            ShowMsg(s, "DLGCOPYOBJ15", "Unable to copy '%s'", from.c_str());
        }
    }
    DialogClose(s);
}

void RenameObjApply(Session* s) {
    std::string from, to;
    if (!Names(s, "RENAMEOBJ", "DLGRENOBJ5", "New", &from, &to)) return;
    if (const Kind* k = KindOf(kRenameKinds, VarGet(s, "ZRENAMEOBJ.TITLE"))) {
        const std::string source = FilePathSearch(s, k->list, from + "." + k->ext);
        if (source.empty()) {
            ShowMsg(s, "DLGRENOBJ20", "'%s' not found.", from.c_str());
        } else {
            // Built from the folder where the source was found, not the first of the list, so a
            // rename never moves the file.
            const std::string target = PathAddSlash(OsDirName(source)) + to + "." + k->ext;
            // The rename itself also refuses to replace, which covers a target that appears after
            // this test.
            if (OsExists(target) || !FileFindInFolder(OsDirName(source), to + "." + k->ext).empty())
                ShowMsg(s, "DLGRENOBJ10", "'%s' already exists, request ignored.", to.c_str());
            else if (OsRenameNoReplace(source, target) != 0)
                ShowMsg(s, "DLGRENOBJ15", "Unable to rename '%s'", from.c_str());
        }
    }
    DialogClose(s);
}
