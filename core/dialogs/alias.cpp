#include "core/dialogs/alias.h"

#include <cstdlib>
#include <string>

#include "core/session/alias.h"
#include "core/session/aliaslist.h"
#include "core/session/cmdtables.h"
#include "core/session/dialogs.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/options.h"
#include "core/session/session.h"
#include "core/session/var.h"

namespace {

// What tells the two lists apart: their dialog names, variables, message IDs and writer.
struct AliasKind {
    const char* dialog;      // DIALOG name of the list
    const char* definition;  // the list's definition and variable prefix
    const char* edit;        // the entry dialog's definition and variable prefix
    const char* deleteNone;  // message ID of a D without a selected row
    SList* (*list)(Session*);
    void (*write)(Session*, const SList*);
};

const AliasKind kCmd{"ALIASCMD",  "AliasCmd",          "AEditCmd",
                     "DLGALCMD5", SessionGetAliasCmds, OptionsAliasCmdsWrite};
const AliasKind kPrf{"ALIASPRF",  "AliasPrf",           "AEditPrf",
                     "DLGALPRF5", SessionGetAliasProfs, OptionsAliasProfsWrite};

std::string Row(const std::string& verb, const std::string& actual) {
    std::string row = verb;
    if (row.size() < kAliasVerbMax) row.append(kAliasVerbMax - row.size(), ' ');
    return row + "  " + actual;
}

void ListShow(Session* s, const AliasKind& k, void (*apply)(Session*)) {
    const std::string prefix = std::string(k.definition) + ".List.";
    int n = 0;
    for (const auto& [verb, actual] : AliasListItems(k.list(s)))
        VarSet(s, prefix + std::to_string(++n), Row(verb, actual));
    VarSet(s, prefix + "0", std::to_string(n));
    if (SessionIsTolmar(s)) {
        // The panel's ENTER completes it from the line commands typed beside the rows.
        DialogShow(s, k.definition);
        return;
    }
    VarSet(s, std::string(k.definition) + ".Popup.Reply", "");
    DialogRunApplying(s, k.definition, apply);
}

void DeleteVerb(Session* s, const AliasKind& k, std::string_view verb) {
    AliasEntry* e = AliasFind(s, k.list(s), verb);
    if (!e) return;
    AliasDelete(s, k.list(s), e);
    k.write(s, k.list(s));
}

void ListApply(Session* s, const AliasKind& k, void (*editShow)(Session*)) {
    const std::string d = k.definition;
    std::string action = VarGet(s, d + ".Popup.Reply");
    if (action.empty()) action = VarGet(s, d + ".BtnPushed");
    const char letter = action.empty() ? '\0' : AsciiUpper(action.substr(0, 1))[0];
    if (letter == 'N') {
        editShow(s);
        return;
    }
    if (letter == 'D') {
        if (std::atoi(VarGet(s, d + ".List.Reply.0").c_str()) >= 1)
            DeleteVerb(s, k, AliasRowVerb(VarGet(s, d + ".List.Reply.1")));
        else
            ShowMsg(s, k.deleteNone, "Must select entry to delete.");
    }
    DialogPostAgain(s, k.dialog);
}

void EditShow(Session* s, const AliasKind& k, void (*apply)(Session*)) {
    const std::string e = k.edit;
    VarSet(s, e + ".Alias", "");
    VarSet(s, e + ".Actual", "");
    if (SessionIsTolmar(s)) {
        DialogShow(s, k.edit);
        return;
    }
    if (DialogRun(s, k.edit) == DLG_OK)
        apply(s);
    else
        DialogClose(s);
}

// Both fields upper-cased in place, blanks around them dropped.
void EditFields(Session* s, const AliasKind& k, std::string* alias, std::string* actual) {
    auto field = [&](const char* name, std::string* out) {
        const std::string var = std::string(k.edit) + "." + name;
        std::string v = AsciiUpper(VarGet(s, var));
        const size_t a = v.find_first_not_of(' ');
        v = a == std::string::npos ? std::string() : v.substr(a, v.find_last_not_of(' ') - a + 1);
        VarSet(s, var, v);
        *out = v;
    };
    field("Alias", alias);
    field("Actual", actual);
}

// Fields longer than an alias holds are refused, not cut.
bool TooLong(Session* s, const char* verbId, const char* actualId, const std::string& alias,
             const std::string& actual) {
    if (alias.size() > kAliasVerbMax) {
        ShowMsg(s, verbId, "Alias longer than %zu characters, CHANGE ignored.", kAliasVerbMax);
        return true;
    }
    if (actual.size() > kAliasActualMax) {
        ShowMsg(s, actualId, "Actual field longer than %zu characters, CHANGE ignored.",
                kAliasActualMax);
        return true;
    }
    return false;
}

void AEditCmdChange(Session* s) {
    std::string alias, actual;
    EditFields(s, kCmd, &alias, &actual);
    if (alias.empty()) {
        ShowMsg(s, "DLGALCMD35", "Alias field not specified, CHANGE ignored.");
        return;
    }
    for (char c : alias)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
            ShowMsg(s, "DLGALCMD10", "Alias must be verb using A..Z, 0..9 characters only.");
            return;
        }
    if (actual.empty()) {
        ShowMsg(s, "DLGALCMD30", "Actual field not specified, CHANGE ignored.");
        return;
    }
    if (actual.find(' ') != std::string::npos) {
        ShowMsg(s, "DLGALCMD25",
                "'Actual' field may contain only primary command name, no parms allowed");
        return;
    }
    if (TooLong(s, "DLGALCMD40", "DLGALCMD45", alias, actual)) return;
    // A verb that is a primary command is refused by the list itself, with its own message.
    AliasAdd(s, kCmd.list(s), alias + " " + actual);
    kCmd.write(s, kCmd.list(s));
}

void AEditPrfChange(Session* s) {
    std::string alias, actual;
    EditFields(s, kPrf, &alias, &actual);
    if (alias.empty()) {
        ShowMsg(s, "DLGALPRF15", "Alias field not specified, CHANGE ignored.");
        return;
    }
    if (TooLong(s, "DLGALPRF20", "DLGALPRF25", alias, actual)) return;
    SList* list = kPrf.list(s);
    if (AliasEntry* e = AliasFind(s, list, alias)) {
        if (actual.empty())
            AliasDelete(s, list, e);
        else
            e->actual = actual;
        kPrf.write(s, list);
        return;
    }
    if (actual.empty()) {
        ShowMsg(s, "DLGALPRF10", "Actual field not specified, CHANGE ignored.");
        return;
    }
    AliasAdd(s, list, alias + " " + actual);
    kPrf.write(s, list);
}

}  // namespace

std::string_view AliasRowVerb(std::string_view row) {
    const size_t a = row.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    const size_t e = row.find(' ', a);
    return row.substr(a, e == std::string_view::npos ? std::string_view::npos : e - a);
}

void AliasCmdShow(Session* s) {
    ListShow(s, kCmd, AliasCmdApply);
}

void AliasPrfShow(Session* s) {
    ListShow(s, kPrf, AliasPrfApply);
}

void AliasCmdApply(Session* s) {
    ListApply(s, kCmd, AEditCmdShow);
}

void AliasPrfApply(Session* s) {
    ListApply(s, kPrf, AEditPrfShow);
}

void AEditCmdShow(Session* s) {
    EditShow(s, kCmd, AEditCmdApply);
}

void AEditPrfShow(Session* s) {
    EditShow(s, kPrf, AEditPrfApply);
}

void AEditCmdApply(Session* s) {
    AEditCmdChange(s);
    DialogClose(s);
}

void AEditPrfApply(Session* s) {
    AEditPrfChange(s);
    DialogClose(s);
}

void AliasCmdDeleteVerb(Session* s, std::string_view verb) {
    DeleteVerb(s, kCmd, verb);
}

void AliasPrfDeleteVerb(Session* s, std::string_view verb) {
    DeleteVerb(s, kPrf, verb);
}
