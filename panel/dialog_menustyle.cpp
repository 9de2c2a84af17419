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

namespace {

// Refused while its own frame waits on the stack (a new user's set-up dialogs over files opened
// at start-up): that frame goes, or it would stay on top with nothing shown.
void Refuse(Session* s, const char* id, const char* text) {
    ShowMsg(s, id, "%s", text);
    const DisplayFrame* top = DisplayFrameTop(s);
    if (top && top->kind == "dialog" && top->name == "MENUSTYLE") DialogClose(s);
}

}  // namespace

void PanelMenuStyleShow(Session* s) {
    if (SessionGetCurrentTask(s)) {
        Refuse(s, "DLGMENUSTYLE5", "Not allowed to change menu style when edit is active.");
        return;
    }
    if (FlistCurrent(s)) {
        Refuse(s, "DLGMENUSTYLE10", "Not allowed to change menu style when File List is active.");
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
