/*
 * Binds the key dialogs to the variables and session copies behind them. The two shift maps differ
 * only in the descriptor handed to the shared KeyMapDialog functions, while the legend options go
 * through one field table for both filling and storing. Changes that alter what is on screen are
 * stored first and then followed by a rebuild of the title or the layout.
 */
#include "panel/dialog_keys.h"

#include <string>
#include <vector>

#include "core/dialogs/keymaps.h"
#include "core/edit/rows.h"
#include "core/session/command.h"
#include "core/session/dialogs.h"
#include "core/session/msg.h"
#include "core/session/options.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "panel/editview.h"
#include "panel/frames.h"
#include "panel/panel.h"
#include "panel/panelstate.h"
#include "panel/primary_menu.h"
#include "panel/profile.h"

namespace {

// The first prefix names the dialog's fields, the second the stored key settings.
std::vector<KeyField> AltShiftFields(Session* s) {
    return KeyAltFields(s, "KeysAltShift.", "ZALTSHIFT.");
}

std::vector<KeyField> CtrlShiftFields(Session* s) {
    return KeyCtrlFields(s, "KeysCtrlShift.", "ZCTRLSHIFT.");
}

// Each descriptor holds the dialog's name, the function that builds its field list and the
// function that writes its options, so a further map needs only another one.
const KeyMapDialog kAltShiftDialog = {"keysaltshift", AltShiftFields, OptionsAltShiftKeysWrite};
const KeyMapDialog kCtrlShiftDialog = {"keysctrlshift", CtrlShiftFields, OptionsCtrlShiftKeysWrite};

// Dialog field first, stored variable second. Show and Apply both use this table, so a new option
// added here is filled and stored alike.
const std::vector<KeyField> kLegendFields = {
    {"PFKeysShow.PFShow", "ZPFSHOW"},           {"PFKeysShow.Style", "ZPFSHOW.STYLE"},
    {"PFKeysShow.IncludeBase", "ZPFSHOW.BASE"}, {"PFKeysShow.IncludeShift", "ZPFSHOW.SHIFT"},
    {"PFKeysShow.IncludeCtrl", "ZPFSHOW.CTRL"}, {"PFKeysShow.IncludeAlt", "ZPFSHOW.ALT"},
};

// Keeps the first kEnterSettingMax characters; a shorter text passes unchanged.
std::string Cut(std::string text) {
    if (text.size() > kEnterSettingMax) text.resize(kEnterSettingMax);
    return text;
}

}  // namespace

void PanelEnterKeyShow(Session* s) {
    const TolmarProfile* tp = PanelProfileState(s);
    VarSet(s, "EnterKey.EnterStyle", VarGet(s, "ZENTER.STYLE"));
    VarSet(s, "EnterKey.Key3270ENTER", tp->enterKey3270);
    VarSet(s, "EnterKey.KeyCarriageReturn", tp->enterKeyCr);
    DialogShow(s, "enterkey");
}

void PanelEnterKeysChanged(Session* s) {
    TolmarProfile* tp = PanelProfileState(s);
    tp->enterStyle = Cut(VarGet(s, "ZENTER.STYLE"));
    tp->enterKey3270 = Cut(VarGet(s, "ZENTER.KEY.3270"));
    tp->enterKeyCr = Cut(VarGet(s, "ZENTER.KEY.CR"));
    // Last, so that the title is built when the new copies are already in place.
    PrimaryTitleBuild(s);
}

// The apply function is handed over with the descriptor, so the opener and its Enter action stay
// paired.
void PanelKeysAltShiftShow(Session* s) {
    KeyMapDialogShow(s, kAltShiftDialog, PanelKeysAltShiftApply);
}
void PanelKeysAltShiftApply(Session* s) {
    KeyMapDialogApply(s, kAltShiftDialog);
}
void PanelKeysCtrlShiftShow(Session* s) {
    KeyMapDialogShow(s, kCtrlShiftDialog, PanelKeysCtrlShiftApply);
}
void PanelKeysCtrlShiftApply(Session* s) {
    KeyMapDialogApply(s, kCtrlShiftDialog);
}

void PanelPFKeysShowShow(Session* s) {
    KeyFieldsFill(s, kLegendFields);
    DialogShow(s, "PFKeysShow");
}

void PanelPFKeysShowApply(Session* s) {
    // Stored before the layout is rebuilt, so that the rebuild meets the new legend settings.
    KeyFieldsStore(s, kLegendFields);
    // The legend's rows come and go: the fixed rows and the body are laid out again, and every
    // task's rows fit the body's new height.
    if (Panel* p = SessionGetPanel(s)) {
        PanelReset(p);
        EditViewLayout(s);
        for (Task* t : s->views.tasks) FrameRebuild(t);
    }
    // Outside the test above, so the dialog closes even when the session has no panel.
    PanelDisplayFramePop(s);
}

void FirstInvocation(Session* s) {
    if (VarGet(s, "ZONETIME") == "TRUE") return;
    // Set before any dialog appears, so leaving the set-up early does not bring it back at the
    // next call.
    VarSet(s, "ZONETIME", "TRUE");
    VarDeclare(s, "ZONETIME", true);
    const std::string user = SessionGetUserName(s);
    ShowMsg(s, "",
            "This is the first invocation of VEK for user '%s'.  Dialogs will be presented "
            "to:\n\n    * Set up Keys for 3270-ENTER and CARRIAGE-RETURN.\n\n    * Set up Dialog "
            "display style.\n\n    * Set up Menu style.",
            user.c_str());
    // Shown one after the other: each comes up as the dialog above it ends.
    PanelDisplayFramePush(s, "dialog", "MENUSTYLE");
    // The last frame pushed is on top, so the order here is the reverse of what the user sees:
    // ENTERKEY, DISPLAYOPT, MENUSTYLE.
    PanelDisplayFramePush(s, "dialog", "DISPLAYOPT");
    PrimaryCommandRun(s, "dialog enterkey");
}
