#include "panel/dialog_recover.h"

#include <string>

#include "core/session/dialogs.h"
#include "core/session/var.h"
#include "panel/frames.h"

void PanelRecoverPathBrowse(Session* s) {
    std::string folder;
    FolderBrowse(s, &folder);
    VarSet(s, "RecoverOptions.Path", folder);
    PanelFrameRedraw(s);
}
