#include "panel/dialog_menustyle.h"

#include "core/session/command.h"
#include "core/session/dialogs.h"
#include "core/session/frame.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "panel/panel.h"
#include "panel/panelstate.h"
#include "panel/primary_menu.h"

void PanelMenuStyleShow(Session* s) {
    if (SessionGetCurrentTask(s)) {
        ShowMsg(s, "DLGMENUSTYLE5", "Not allowed to change menu style when edit is active.");
        return;
    }
    if (FlistCurrent(s)) {
        ShowMsg(s, "DLGMENUSTYLE10", "Not allowed to change menu style when File List is active.");
        return;
    }
    VarSet(s, "MenuStyle.Style", VarGet(s, "ZMENUSTYLE"));
    DialogShow(s, "MenuStyle");
}

void PanelMenuStyleApply(Session* s) {
    const std::string style = VarGet(s, "MenuStyle.Style");
    VarSet(s, "ZMENUSTYLE", style);
    PrimaryTitleBuild(s);
    PanelStateGet(s)->menuBarShown = style == "ModernH";
    PanelReset(SessionGetPanel(s));
    PrimaryCommandRun(s, "RETURN");
}
