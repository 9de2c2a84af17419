/*
 * Builds the text rows of the variable list from the session's variables, and stores one edited
 * variable back. Both steps exchange their data with the dialogs through session variables, which
 * live in the same store that is being listed. That is why the dialogs' own names are filtered
 * out.
 */
#include "core/dialogs/vars.h"

#include <string>
#include <string_view>
#include <vector>

#include "core/session/cmdtables.h"
#include "core/session/dialogs.h"
#include "core/session/msg.h"
#include "core/session/var.h"

namespace {

constexpr int kWindowBlankRows = 26;

bool Skipped(const std::string& name, bool panel) {
    // Names are kept upper-cased, so the prefixes compare without regard to case.
    const std::string_view own[] = {"VARS.", panel ? "VAREDIT." : "VARS2.",
                                    panel ? "" : "VARFIND."};
    // The unused third slot is empty on a panel and must be passed over, since an empty prefix
    // would match every name. The dot belongs to each prefix, so "VARS." does not catch
    // "VARS2.NAME".
    for (std::string_view prefix : own)
        if (!prefix.empty() && std::string_view(name).substr(0, prefix.size()) == prefix)
            return true;
    return false;
}

// Pads only; a longer text is returned whole, never cut.
std::string Padded(std::string text, size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

}  // namespace

int VarsRowsBuild(Session* s) {
    const bool panel = SessionIsTolmar(s);
    const size_t width = static_cast<size_t>(VarLongestName(s));
    // The rows are gathered first: setting them makes variables, which must not be listed.
    std::vector<std::string> texts;
    for (const Var* v : VarList(s, false)) {
        if (v->value.empty() || Skipped(v->name, panel)) continue;
        texts.push_back(Padded(v->name, width) + (v->persist ? "    YES    " : "    NO     ") +
                        v->value);
    }
    int n = 0;
    for (const std::string& text : texts) VarSet(s, "Vars.List." + std::to_string(++n), text);
    // The blank rows go on with the same numbering and are part of the count: 40 variables give
    // rows 1 to 66 in a window, and 66 is stored and returned.
    if (!panel)
        for (int i = 0; i < kWindowBlankRows; ++i)
            VarSet(s, "Vars.List." + std::to_string(++n), std::string(8, ' '));
    VarSet(s, "Vars.List.0", std::to_string(n));
    VarSet(s, "Vars.Header",
           panel ? "  " + Padded("Name", width) + "  Persist  Value"
                 : Padded("      Name", width) + "  Persist        Value");
    return n;
}

void Vars2Apply(Session* s) {
    const bool panel = SessionIsTolmar(s);
    const std::string prefix = panel ? "VarEdit." : "Vars2.";
    const std::string name = VarGet(s, prefix + "Name");
    if (name.empty()) {
        if (panel) {
            ShowMsgText(s, "DLGVARS10", "VAR name must be specified.");
            DialogClose(s);
        } else {
            ShowMsgText(s, "DLGVARS40", "VAR name must be specified.");
            DialogPostAgain(s, "VARS");
        }
        return;
    }
    // The persist flag is set only once the value was stored. Anything but exactly "TRUE" counts
    // as not persistent.
    if (VarSet(s, name, VarGet(s, prefix + "Value")) == 0)
        VarDeclare(s, name, VarGet(s, prefix + "Persist") == "TRUE");
    DialogClose(s);
}
