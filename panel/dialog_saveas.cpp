/*
 * Reads the typed name before closing the dialog, then refuses an empty or all-blank name and
 * passes any other, outer blanks included, to SaveAsNamed.
 */
#include "panel/dialog_saveas.h"

#include <string>

#include "core/files/saveas.h"
#include "core/session/dialogs.h"
#include "core/session/msg.h"
#include "core/session/var.h"

void PanelSaveAsShow(Session* s) {
    DialogShow(s, "SaveAs");
}

void PanelSaveAsApply(Session* s) {
    const std::string name = VarGet(s, "SaveAs.Filename");
    DialogClose(s);
    if (name.find_first_not_of(' ') == std::string::npos) {
        ShowMsg(s, "DLGSAVEAS30", "file name required");
        return;
    }
    SaveAsNamed(s, name);
}
