/*
 * Moves option values between session variables and the fields of two dialogs, driven by tables
 * that pair a field with an option and differ by edition. Opening a dialog copies the options into
 * the fields, and applying it copies them back through the same table, so one row serves both
 * directions. General options are stored untested and then written out, while each folder list
 * must pass PathListCheck before it replaces the old one.
 */
#include "core/dialogs/genoptions.h"

#include <algorithm>
#include <span>
#include <string>

#include "core/session/cmdtables.h"
#include "core/session/dialogs.h"
#include "core/session/msg.h"
#include "core/session/optkeys.h"
#include "core/session/var.h"
#include "platform/os/files.h"

namespace {

struct FieldOption {
    const char* field;
    const char* option;
};

constexpr FieldOption kGenOptionsLumira[] = {
    {"GenOptions.MsgSound", "ZMSGSOUND"},
    {"GenOptions.MouseWheel.Vscroll", "ZMOUSEWHEEL.VSCROLL"},
    {"GenOptions.Recycle", "ZRECYCLE"},
    {"GenOptions.RetrievePcmdHistory", "ZRETRIEVEPCMDHISTORY"},
};

// The stem here is GenOpt, not GenOptions as in the other edition.
constexpr FieldOption kGenOptTolmar[] = {
    {"GenOpt.MsgSound", "ZMSGSOUND"},
    {"GenOpt.MouseWheel.Vscroll", "ZMOUSEWHEEL.VSCROLL"},
    {"GenOpt.VscrollSpeed", "ZVSCROLLSPEED"},
    {"GenOpt.WantTasklist", "ZWANTTASKLIST"},
    {"GenOpt.Recycle", "ZRECYCLE"},
    {"GenOpt.RetrievePcmdHistory", "ZRETRIEVEPCMDHISTORY"},
    {"GenOpt.ListLcmdShow", "ZLISTLCMDSHOW"},
    {"GenOpt.InsertPersist", "ZINSERT.PERSIST"},
};

// In the order the lists are tested and stored.
constexpr FieldOption kPathsLumira[] = {
    {"Paths.Dialogs", "ZPATH.DIALOGS"},
    {"Paths.Macros", "ZPATH.MACROS"},
    {"Paths.Templates", "ZPATH.TEMPLATES"},
};

constexpr FieldOption kPathsTolmar[] = {
    {"Paths.Dialogs", "ZPATH.DIALOGS"},
    {"Paths.Macros", "ZPATH.MACROS"},
    {"Paths.Menus", "ZPATH.MENUS"},
    {"Paths.Templates", "ZPATH.TEMPLATES"},
};

// What a character screen's scrolled input field holds: a longer list shows cut there.
constexpr size_t kPathFieldMax = 255;

// The span points at a constant table of static lifetime, so callers may keep it.
std::span<const FieldOption> GenOptionsFields(Session* s) {
    if (SessionIsTolmar(s)) return kGenOptTolmar;
    return kGenOptionsLumira;
}

std::span<const FieldOption> PathsFields(Session* s) {
    if (SessionIsTolmar(s)) return kPathsTolmar;
    return kPathsLumira;
}

void FieldsFromOptions(Session* s, std::span<const FieldOption> rows) {
    for (const FieldOption& r : rows) VarSet(s, r.field, VarGet(s, r.option));
}

}  // namespace

void GenOptionsShow(Session* s) {
    FieldsFromOptions(s, GenOptionsFields(s));
    if (SessionIsTolmar(s))
        DialogShow(s, "genopt");
    else
        DialogRunApplying(s, "genoptions", GenOptionsApply);
}

void GenOptionsApply(Session* s) {
    for (const FieldOption& r : GenOptionsFields(s)) VarSet(s, r.option, VarGet(s, r.field));
    // Comes after the loop because the writer is handed only the session and must find the new
    // values there.
    OptionsGeneralWrite(s);
    DialogClose(s);
}

void PathsShow(Session* s) {
    FieldsFromOptions(s, PathsFields(s));
    if (SessionIsTolmar(s))
        DialogShow(s, "paths");
    else
        DialogRunApplying(s, "paths", PathsApply);
}

// For "/a;/b;" it tests /a and /b, then pos is 6, the length of the list, and the loop ends. Two
// semicolons in a row inside the list give an empty name, which is tested like the others.
bool PathListCheck(Session* s, std::string_view list) {
    size_t pos = 0;
    while (pos < list.size()) {
        const size_t end = std::min(list.find(';', pos), list.size());
        const std::string folder(list.substr(pos, end - pos));
        // An existing file passes as well as a folder. Blanks next to a ';' count as part of the
        // name.
        if (!OsIsDir(folder) && !OsIsFile(folder)) {
            ShowMsg(s, "DLGPATHS5", "'%s' is not a valid path.", folder.c_str());
            return false;
        }
        pos = end + 1;
    }
    return true;
}

void PathsApply(Session* s) {
    bool refused = false;
    for (const FieldOption& r : PathsFields(s)) {
        std::string list = VarGet(s, r.field);
        // A list too long for its field comes back cut; left as it was, it stays whole.
        const std::string before = VarGet(s, r.option);
        // A list of 300 characters shows as its first 255. If exactly those come back, the user
        // changed nothing, and storing them would lose the other 45.
        if (before.size() > kPathFieldMax && list == before.substr(0, kPathFieldMax)) list = before;
        if (!PathListCheck(s, list)) {
            // The loop goes on after a refusal, so the lists that follow are still tested and
            // stored, and each bad list gets its own message.
            refused = true;
            continue;
        }
        VarSet(s, r.option, list);
        VarDeclare(s, r.option, true);
    }
    if (!refused)
        DialogClose(s);
    else if (SessionIsTolmar(s))
        DialogShowAgain(s, "PATHS");
    else
        DialogPostAgain(s, "PATHS");
}
