// The Tolmar edition's own key dialogs: the ENTERKEY opener (its apply is the shared
// KeysEnterApply), the Alt+Shift and Ctrl+Shift maps, the PF legend's options (PFKEYSSHOW), the
// session's copies of the Enter settings, and the set-up dialogs of a user's first start.
#pragma once

struct Session;

// EnterKey.EnterStyle from ZENTER.STYLE, the two key fields from the session's copies; "enterkey"
// shown.
void PanelEnterKeyShow(Session* s);
// The Enter settings changed: the session's copies (15 characters each) taken from ZENTER.* and
// the primary title with its Enter-key legend rebuilt.
void PanelEnterKeysChanged(Session* s);

// KeysAltShift.Key<K> from ZALTSHIFT.<K> (47 keys) and "keysaltshift" shown; ENTER stores them,
// writes OptionsAltShiftKeys.txt and closes the dialog.
void PanelKeysAltShiftShow(Session* s);
void PanelKeysAltShiftApply(Session* s);
// The same for KeysCtrlShift.Key<L> and ZCTRLSHIFT.<L> (22 letters, no H, I, J, M) and
// OptionsCtrlShiftKeys.txt.
void PanelKeysCtrlShiftShow(Session* s);
void PanelKeysCtrlShiftApply(Session* s);

// PFKeysShow.PFShow, .Style, .IncludeBase, .IncludeShift, .IncludeCtrl and .IncludeAlt from
// ZPFSHOW, ZPFSHOW.STYLE, ZPFSHOW.BASE, .SHIFT, .CTRL and .ALT; "PFKeysShow" shown. ENTER stores
// them, builds the panel's fixed rows and body again, rebuilds every task's rows for the new body
// height and closes the dialog.
void PanelPFKeysShowShow(Session* s);
void PanelPFKeysShowApply(Session* s);

// A user's first start (ZONETIME not "TRUE"): ZONETIME set and kept in the profile, the notice of
// the three set-up dialogs shown, and ENTERKEY run over DISPLAYOPT and MENUSTYLE, which show in
// turn as each dialog above them ends. Nothing when ZONETIME is already "TRUE".
void FirstInvocation(Session* s);
