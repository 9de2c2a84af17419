// The key-map dialogs shared by both editions: the four PF-key dialogs (one per shift state), the
// Ctrl+letter and Alt key dialogs and the Enter-key dialog, each an opener that copies the key-map
// variables into the dialog's fields and an apply step that copies them back and saves the
// group's Options file. Both editions run the same steps under their own dialog and field names
// (Lumira KEYSPFBASE with KeysPFBase.F01, Tolmar PFKEYSBASE with PFKeysBase.F01, and so on).
// The Tolmar edition's Alt+Shift and Ctrl+Shift dialogs reuse the field maps below.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct Session;

// One field of a key dialog and the key-map variable it shows.
struct KeyField {
    std::string field;     // "PFKeysCtrl.F03.Label"
    std::string variable;  // "ZPF27.LABEL"
};

// The PF group: F1-F12 alone, with Shift, with Ctrl, with Alt (PF 1, 13, 25 and 37 on).
enum KeyPfGroup { KEYPF_BASE = 0, KEYPF_SHIFT = 1, KEYPF_CTRL = 2, KEYPF_ALT = 3 };

// The fields of a PF dialog in this session's edition: the .MAP and .LABEL pairs of its twelve
// keys, Alt+F6 (PF42) left out of the Alt group.
std::vector<KeyField> KeyPfFields(Session* s, KeyPfGroup group);
// The 22 Ctrl letters (no H, I, J, M): fields "<stem>Key<L>" (Tolmar) or "KeysCtrl.Ctrl<L>"
// (Lumira) over "<prefix><L>". stem and prefix name the map: "KeysCtrl." and "ZCTRL.",
// "KeysCtrlShift." and "ZCTRLSHIFT.".
std::vector<KeyField> KeyCtrlFields(Session* s, std::string_view stem, std::string_view prefix);
// The Alt keys over "<prefix><KEY>": in the Tolmar edition the 47 keys (letters, digits, the
// eleven named keys) as "<stem>Key<K>"; in the Lumira edition the 37 without digits as
// "KeysAlt.Alt.<K>".
std::vector<KeyField> KeyAltFields(Session* s, std::string_view stem, std::string_view prefix);

// Each field set from its variable; each variable from its field (an empty field empties it).
void KeyFieldsFill(Session* s, const std::vector<KeyField>& fields);
void KeyFieldsStore(Session* s, const std::vector<KeyField>& fields);
// Shows a key dialog of that definition: the Tolmar edition shows the panel (ENTER runs the
// apply through its dialog table); the Lumira edition runs it and applies on OK.
void KeyDialogShow(Session* s, std::string_view definition, void (*apply)(Session*));

// A dialog over one key map: its definition, its fields and the writer of its Options file.
struct KeyMapDialog {
    const char* definition;
    std::vector<KeyField> (*fields)(Session* s);
    void (*write)(Session* s);
};
// Its opener (the fields filled, the dialog shown) and its apply (the variables stored, the
// Options file written, the dialog closed).
void KeyMapDialogShow(Session* s, const KeyMapDialog& d, void (*apply)(Session*));
void KeyMapDialogApply(Session* s, const KeyMapDialog& d);

// The openers (DIALOG KEYSPFBASE .. / PFKEYSBASE ..) and the apply steps. A PF, Ctrl or Alt apply
// stores the fields, writes the group's Options file (its writer reports a failure and the apply
// goes on) and closes the dialog; the Tolmar PF apply then runs PFSHOW twice so the legend shows
// the new labels.
void KeysPFBaseShow(Session* s);
void KeysPFShiftShow(Session* s);
void KeysPFCtrlShow(Session* s);
void KeysPFAltShow(Session* s);
void KeysPFBaseApply(Session* s);
void KeysPFShiftApply(Session* s);
void KeysPFCtrlApply(Session* s);
void KeysPFAltApply(Session* s);
void KeysCtrlShow(Session* s);
void KeysCtrlApply(Session* s);
void KeysAltShow(Session* s);
void KeysAltApply(Session* s);

// The Lumira opener of KEYSENTER (the Tolmar ENTERKEY opener is the panel's own).
void KeysEnterShow(Session* s);
// ENTER on the Enter-key dialog: the style stored and handed to the edition; two equal keys give
// DLGKEYS5 (Lumira) or DLGENTER5 (Tolmar) and the dialog again with the keys as they were;
// otherwise the keys are stored, the edition's title naming them rebuilt and the dialog closed.
void KeysEnterApply(Session* s);
