/*
 * Builds panel sessions on the headless backend, the file-list session on top of the plain one.
 * The steps run in a fixed order: the backend is made current before the main window is created on
 * it, and the hooks are in place before that window exists and the panel gets its size. Callers
 * own the returned session.
 */
#include "bench/bench_panel.h"

#include "core/commands/edit_commands.h"
#include "core/session/frontend.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "panel/flist.h"
#include "panel/frames.h"
#include "panel/options.h"
#include "panel/winproc.h"
#include "platform/ui/headless/headless.h"
#include "platform/ui/ui.h"

Session* BenchPanelSession(int columns, int rows, void (*moreHooks)(FrontendHooks*)) {
    UiBackendRegister(HeadlessBackend());
    UiBackendSet(HeadlessBackend());
    Session* s = SessionCreate();
    s->edition = "Tolmar";
    PanelDisplayOptionsDefaults(s);
    // The sessions of a benchmark run live until it ends, and their hooks with them.
    auto* hooks = new FrontendHooks;
    PanelFrameHooksFill(hooks);
    // Runs after the frame hooks are filled, so moreHooks can replace one of them as well as add
    // its own.
    if (moreHooks) moreHooks(hooks);
    FrontendSet(s, hooks);
    s->mainWindow = UiWindowCreate("VEK", PanelMainWindowProc, s);
    PanelResize(s, columns, rows);
    return s;
}

Session* BenchFlistSession(int columns, int rows) {
    Session* s = BenchPanelSession(columns, rows, PanelFlistHooksFill);
    EditCommandsInstall(s);
    PanelFlistInstall(s);
    for (const char* name :
         {"ZFLOPTION.SHOW.FILES", "ZFLOPTION.SHOW.DIRS", "ZFLOPTION.SHOW.FIELD.SIZE",
          "ZFLOPTION.SHOW.FIELD.DATE", "ZFLOPTION.SHOW.FIELD.ATTR", "ZFLOPTION.SHOW.FIELD.ACTION"})
        VarSet(s, name, "TRUE");
    VarSet(s, "ZFLOPTION.MAXENTRIES", "200000");
    VarSet(s, "ZDATEFORMAT", "USA");
    VarSet(s, "ZFLIST.LASTSORT", "NAME");
    return s;
}
