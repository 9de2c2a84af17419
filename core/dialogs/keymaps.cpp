/*
 * Copies key-map variables into dialog fields when a key dialog opens and back again when it is
 * applied. For the PF, Ctrl and Alt dialogs a list of field and variable pairs drives both
 * directions, so the opener and the apply of a dialog must build the same list; they do so by
 * calling the same builder. The apply stores the variables, writes the options and then closes the
 * dialog, in that order. The Enter dialog has no such list: it copies its three values one by one,
 * since its two keys are compared before they are stored.
 */
#include "core/dialogs/keymaps.h"

#include <cstdio>

#include "core/session/altctrl.h"
#include "core/session/cmdtables.h"
#include "core/session/command.h"
#include "core/session/dialogs.h"
#include "core/session/frontend.h"
#include "core/session/msg.h"
#include "core/session/options.h"
#include "core/session/pfkeys.h"
#include "core/session/title.h"
#include "core/session/var.h"

namespace {

// The named Alt keys as the fields spell them, in the order of AltKeyNames after the digits.
constexpr const char* kNamedKeys[] = {"Apostrophe", "BracketLeft", "BracketRight", "Comma",
                                      "Equal",      "Hyphen",      "Period",       "QuoteSingle",
                                      "Semicolon",  "Slash",       "SlashBack"};

// A PF group's names in each edition: the DIALOG name (which is its definition), the fields' stem.
struct PfDialog {
    const char* lumiraName;
    // Ends in a dot because KeyPfFields appends the key name straight to it: "KeysPFBase." and
    // "F03" give "KeysPFBase.F03".
    const char* lumiraStem;
    const char* tolmarName;
    const char* tolmarStem;
};

// Indexed directly by KeyPfGroup, so the rows must stay in the order base, Shift, Ctrl, Alt. The
// PF numbers come from the group's value and not from this table, so a moved row would show one
// group's keys under another group's dialog.
constexpr PfDialog kPfDialogs[] = {
    {"keyspfbase", "KeysPFBase.", "pfkeysbase", "PFKeysBase."},
    {"keyspfshift", "KeysPFShift.", "pfkeysshift", "PFKeysShift."},
    {"keyspfctrl", "KeysPFCtrl.", "pfkeysctrl", "PFKeysCtrl."},
    {"keyspfalt", "KeysPFAlt.", "pfkeysalt", "PFKeysAlt."},
};

// The Enter dialog's names in each edition: definition, then the style and the two key fields.
struct EnterDialog {
    const char* name;
    const char* style;
    const char* key3270;
    const char* keyCr;
};

constexpr EnterDialog kEnterLumira = {"KEYSENTER", "KeysEnter.EnterMode",
                                      "KeysEnter.Signal3270Enter",
                                      "KeysEnter.SignalCarriageReturn"};
constexpr EnterDialog kEnterTolmar = {"ENTERKEY", "EnterKey.EnterStyle", "EnterKey.Key3270ENTER",
                                      "EnterKey.KeyCarriageReturn"};

const EnterDialog& EnterNames(Session* s) {
    return SessionIsTolmar(s) ? kEnterTolmar : kEnterLumira;
}

const char* PfDefinition(Session* s, KeyPfGroup group) {
    const PfDialog& d = kPfDialogs[group];
    return SessionIsTolmar(s) ? d.tolmarName : d.lumiraName;
}

// The fields are filled before the dialog is shown, which also overwrites values left in them by
// an earlier run that was never applied.
void PfShow(Session* s, KeyPfGroup group, void (*apply)(Session*)) {
    KeyFieldsFill(s, KeyPfFields(s, group));
    KeyDialogShow(s, PfDefinition(s, group), apply);
}

// The variables must be stored before the writer runs: it gets the session alone and knows nothing
// of the dialog's fields.
void PfApply(Session* s, KeyPfGroup group) {
    KeyFieldsStore(s, KeyPfFields(s, group));
    OptionsPFKeysWrite(s);
    DialogClose(s);
    if (!SessionIsTolmar(s)) return;
    // The legend off and on again: it is built anew with the labels just stored.
    PrimaryCommandRun(s, "PFSHOW");
    // Both runs are needed, as a single one would leave the legend in the opposite state.
    PrimaryCommandRun(s, "PFSHOW");
}

// Fixes the stem and the prefix so that the function fits KeyMapDialog::fields, which takes a
// session alone. The letter A pairs KeysCtrl.KeyA (Tolmar) or KeysCtrl.CtrlA (Lumira) with
// ZCTRL.A.
std::vector<KeyField> CtrlFields(Session* s) {
    return KeyCtrlFields(s, "KeysCtrl.", "ZCTRL.");
}

std::vector<KeyField> AltFields(Session* s) {
    return KeyAltFields(s, "KeysAlt.", "ZALT.");
}

// One constant serves both editions because the field builder asks for the edition each time it is
// called.
const KeyMapDialog kCtrlDialog = {"keysctrl", CtrlFields, OptionsCtrlKeysWrite};
const KeyMapDialog kAltDialog = {"keysalt", AltFields, OptionsAltKeysWrite};

}  // namespace

// Gives two pairs for each key, the mapping and then the label: 24 pairs for a group, 22 for Alt.
std::vector<KeyField> KeyPfFields(Session* s, KeyPfGroup group) {
    const PfDialog& d = kPfDialogs[group];
    const std::string stem = SessionIsTolmar(s) ? d.tolmarStem : d.lumiraStem;
    std::vector<KeyField> fields;
    for (int k = 1; k <= 12; ++k) {
        // Alt+F6 has no field: its mapping stays as the Options file or a macro gave it.
        if (group == KEYPF_ALT && k == 6) continue;
        // The groups follow each other in steps of twelve: Ctrl+F3 is 3 + 12 * 2 = 27 and Alt+F12
        // is 12 + 12 * 3 = 48.
        const int pf = k + 12 * static_cast<int>(group);
        char key[8];
        std::snprintf(key, sizeof key, "F%02d", k);
        fields.push_back({stem + key, PfKeyMapVar(pf)});
        fields.push_back({stem + key + ".Label", PfKeyLabelVar(pf)});
    }
    return fields;
}

std::vector<KeyField> KeyCtrlFields(Session* s, std::string_view stem, std::string_view prefix) {
    // The stem counts in the Tolmar edition alone. In Lumira the field names are fixed, while the
    // prefix still chooses the variables.
    const std::string field = SessionIsTolmar(s) ? std::string(stem) + "Key" : "KeysCtrl.Ctrl";
    std::vector<KeyField> fields;
    for (char c = 'A'; c <= 'Z'; ++c) {
        // Ctrl+H, I, J and M are Backspace, Tab, line feed and Enter to a terminal: never mapped.
        if (c == 'H' || c == 'I' || c == 'J' || c == 'M') continue;
        fields.push_back({field + c, std::string(prefix) + c});
    }
    return fields;
}

std::vector<KeyField> KeyAltFields(Session* s, std::string_view stem, std::string_view prefix) {
    const bool tolmar = SessionIsTolmar(s);
    const std::string field = tolmar ? std::string(stem) + "Key" : "KeysAlt.Alt.";
    const std::vector<std::string>& names = AltKeyNames();
    std::vector<KeyField> fields;
    size_t named = 0;
    for (const std::string& name : names) {
        const bool digit = name.size() == 1 && name[0] >= '0' && name[0] <= '9';
        if (digit && !tolmar) continue;
        // The counter moves on for each name longer than one character, so kNamedKeys must match
        // the order of those names in AltKeyNames and be at least as long. Skipped digits do not
        // disturb it, being single characters. The field takes the spelling from the table, the
        // variable below keeps the name from AltKeyNames.
        const std::string shown = name.size() == 1 ? name : kNamedKeys[named++];
        fields.push_back({field + shown, std::string(prefix) + name});
    }
    return fields;
}

void KeyFieldsFill(Session* s, const std::vector<KeyField>& fields) {
    for (const KeyField& f : fields) VarSet(s, f.field, VarGet(s, f.variable));
}

// Copies every pair without looking for a change, so a field left alone puts back the value it was
// filled with.
void KeyFieldsStore(Session* s, const std::vector<KeyField>& fields) {
    for (const KeyField& f : fields) VarSet(s, f.variable, VarGet(s, f.field));
}

// The apply argument is used in the Lumira branch alone; the Tolmar branch ignores it.
void KeyDialogShow(Session* s, std::string_view definition, void (*apply)(Session*)) {
    if (SessionIsTolmar(s))
        DialogShow(s, definition);
    else
        DialogRunApplying(s, definition, apply);
}

// The group and the apply function passed here must belong together, otherwise the fields filled
// for one group would not be the ones stored.
void KeysPFBaseShow(Session* s) {
    PfShow(s, KEYPF_BASE, KeysPFBaseApply);
}
void KeysPFShiftShow(Session* s) {
    PfShow(s, KEYPF_SHIFT, KeysPFShiftApply);
}
void KeysPFCtrlShow(Session* s) {
    PfShow(s, KEYPF_CTRL, KeysPFCtrlApply);
}
void KeysPFAltShow(Session* s) {
    PfShow(s, KEYPF_ALT, KeysPFAltApply);
}
void KeysPFBaseApply(Session* s) {
    PfApply(s, KEYPF_BASE);
}
void KeysPFShiftApply(Session* s) {
    PfApply(s, KEYPF_SHIFT);
}
void KeysPFCtrlApply(Session* s) {
    PfApply(s, KEYPF_CTRL);
}
void KeysPFAltApply(Session* s) {
    PfApply(s, KEYPF_ALT);
}

void KeyMapDialogShow(Session* s, const KeyMapDialog& d, void (*apply)(Session*)) {
    KeyFieldsFill(s, d.fields(s));
    KeyDialogShow(s, d.definition, apply);
}

// The same order as in PfApply, without the legend step.
void KeyMapDialogApply(Session* s, const KeyMapDialog& d) {
    KeyFieldsStore(s, d.fields(s));
    d.write(s);
    DialogClose(s);
}

void KeysCtrlShow(Session* s) {
    KeyMapDialogShow(s, kCtrlDialog, KeysCtrlApply);
}
void KeysCtrlApply(Session* s) {
    KeyMapDialogApply(s, kCtrlDialog);
}
void KeysAltShow(Session* s) {
    KeyMapDialogShow(s, kAltDialog, KeysAltApply);
}
void KeysAltApply(Session* s) {
    KeyMapDialogApply(s, kAltDialog);
}

// Uses the Lumira names directly instead of asking EnterNames, unlike the apply, which serves both
// editions.
void KeysEnterShow(Session* s) {
    const EnterDialog& d = kEnterLumira;
    VarSet(s, d.style, VarGet(s, "ZENTER.STYLE"));
    VarSet(s, d.key3270, VarGet(s, "ZENTER.KEY.3270"));
    VarSet(s, d.keyCr, VarGet(s, "ZENTER.KEY.CR"));
    KeyDialogShow(s, "keysenter", KeysEnterApply);
}

void KeysEnterApply(Session* s) {
    const bool tolmar = SessionIsTolmar(s);
    const EnterDialog& d = EnterNames(s);
    VarSet(s, "ZENTER.STYLE", VarGet(s, d.style));
    // Takes the session alone, so it has to follow the store. It is called here for the style and
    // once more below when the keys have been accepted.
    EnterKeysChanged(s);
    // Read before the key is overwritten, for the comparison with the new key at the end.
    const std::string before = VarGet(s, "ZENTER.KEY.3270");
    const std::string key3270 = VarGet(s, d.key3270);
    const std::string keyCr = VarGet(s, d.keyCr);
    // Two empty keys are equal as well and are refused in the same way.
    if (key3270 == keyCr) {
        // The style just stored stays; the dialog comes again with the keys as they were.
        if (tolmar) {
            ShowMsg(s, "DLGENTER5",
                    "Key for 3270-ENTER must be different than key for CARRIAGE-RETURN");
            DialogShowAgain(s, d.name);
        } else {
            ShowMsg(s, "DLGKEYS5",
                    "3270-ENTER signal must be different than CARRIAGE-RETURN signal");
            DialogPostAgain(s, d.name);
        }
        return;
    }
    VarSet(s, "ZENTER.KEY.3270", key3270);
    VarSet(s, "ZENTER.KEY.CR", keyCr);
    EnterKeysChanged(s);
    // Shown only on the change to RightCtrl: applying the dialog again with RightCtrl already
    // stored brings no message.
    if (!tolmar && key3270 != before && key3270 == "RightCtrl")
        ShowMsg(s, "DLGKEYS10",
                "The following dialogs do not respond to Right-CTRL key:\n\n Common Open Dialog\n "
                "Colors Dialog\n Message Box Dialog\n Trace Dialog\n Popup menus");
    DialogClose(s);
}
