#include "bench/bench_panel.h"

#include "core/session/frontend.h"
#include "core/session/session.h"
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
    if (moreHooks) moreHooks(hooks);
    FrontendSet(s, hooks);
    s->mainWindow = UiWindowCreate("VEK", PanelMainWindowProc, s);
    PanelResize(s, columns, rows);
    return s;
}
