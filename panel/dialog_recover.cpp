#include "panel/dialog_recover.h"

#include <string>
#include <string_view>

#include "core/dialogs/recoveroptions.h"
#include "core/session/command.h"
#include "core/session/dialogs.h"
#include "core/session/frame.h"
#include "core/session/var.h"
#include "panel/frames.h"

namespace {

// A first start's set-up dialogs (FirstInvocation), waiting below the recovery offered over them.
bool SetUpDialog(const DisplayFrame& f) {
    if (f.kind != "dialog") return false;
    for (std::string_view name : {"ENTERKEY", "DISPLAYOPT", "MENUSTYLE"})
        if (f.name == name) return true;
    return false;
}

}  // namespace

void PanelRecoverOptionsApply(Session* s) {
    if (!RecoverOptionsRestore(s)) return;
    // The program ends as announced: set-up dialogs left below would come up instead and write
    // their choices over the options just recovered.
    while (DisplayFrameTop(s) && SetUpDialog(*DisplayFrameTop(s))) DisplayFrameDrop(s);
    PrimaryCommandRun(s, "END");
}

void PanelRecoverPathBrowse(Session* s) {
    std::string folder;
    FolderBrowse(s, &folder);
    VarSet(s, "RecoverOptions.Path", folder);
    PanelFrameRedraw(s);
}
