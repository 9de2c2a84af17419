// The menu reader on any bytes: the input is FZ.mnu along ZPATH.MENUS, read and laid out as MENU
// FZ does on an 80 x 24 panel. It must report and never crash, and never keep more options than a
// menu holds.
#include "panel/menu_def.h"

#include <cstddef>
#include <cstdint>

#include "core/session/var.h"
#include "fuzz/support/fuzz_session.h"
#include "panel/menu.h"
#include "panel/panel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    FuzzSession fs;
    Session* s = fs.session();
    fs.WriteNamed("FZ.mnu", in.Rest());
    VarSet(s, "ZPATH.MENUS", fs.NamedFolder());
    VarSet(s, "ZMENUSTYLE", "Legacy");
    PanelNew(s, 24, 80);
    if (MenuRead(s, "FZ") == 0) {
        const MenuDef* def = PanelMenusGet(s)->current.get();
        if (!def || def->entries.size() > kMenuEntriesMax || def->title.size() > kMenuTitleMax)
            FuzzFail("a menu read beyond its limits", std::string(in.Rest()));
    }
    FuzzCloseAll(fs);
    return 0;
}
