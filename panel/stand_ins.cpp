/*
 * Default behaviour for panel calls: commands answer with a message, and Enter still runs the
 * command field's text.
 */
#include "panel/stand_ins.h"

#include "core/session/command.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "panel/fixedrows.h"
#include "panel/panel.h"
#include "panel/panelstate.h"

void StandInGeneralCommand(Session* s, std::string_view verb) {
    ShowMsg(s, "GPCMD5", "The %.*s command is not available yet.", static_cast<int>(verb.size()),
            verb.data());
}

void StandInPrint(Session* s) {
    StandInGeneralCommand(s, "PRINT");
}

void StandInFieldRun(Session* s) {
    Panel* p = SessionGetPanel(s);
    std::string text = PanelGetCommandField(p);
    // The text is copied and the field emptied before the command runs. Unlike PanelEnterCommand,
    // this path adds nothing to the retrieve list.
    PanelSetCommandField(p, "");
    PanelObject* field = PanelFindObject(p, "PCMDINFIELD");
    if (field) PanelSetCursor(p, field->row, field->column);
    if (!text.empty()) PrimaryCommandRun(s, text);
}

bool StandInFlistLineCmdTyped(Session*) {
    return false;
}
