#include "core/dialogs/about.h"

#include <string>

#include "core/session/cmdtables.h"
#include "core/session/dialogs.h"
#include "core/session/session.h"
#include "core/session/var.h"

void AboutShow(Session* s) {
    VarSet(s, "About.Product",
           "VEK/" + VarGet(s, "ZVEKEDITION") + "Edition " + VarGet(s, "ZVEKVERSION") + "   Build " +
               VarGet(s, "ZVEKBUILD"));
    VarSet(s, "About.Home", SessionGetInstallFolder(s));
    VarSet(s, "About.Options", SessionGetRwRoot(s));
    int shown = DialogShow(s, "about");
    if (!SessionIsTolmar(s) && shown == 0) DialogClose(s);
}
