#include "panel/tolmar.h"

#include "core/session/session.h"
#include "platform/os/os.h"
#include "platform/ui/headless/headless.h"
#include "platform/ui/ui.h"

namespace {

int MainProc(UiWindow window, const UiMsg& msg, void*) {
    if (msg.code == UI_CLOSE) {
        UiWindowDestroy(window);
        UiQuit(0);
    }
    return 0;
}

}  // namespace

int TolmarMain(int, char**) {
    UiBackendRegister(HeadlessBackend());
    const UiBackend* backend = UiBackendFind(OsGetEnv("VEK_UI"));
    UiBackendSet(backend ? backend : HeadlessBackend());
    Session* s = SessionCreate();
    s->edition = "Tolmar";
    s->programPath = OsProgramPath();
    s->userName = OsUserName();
    s->mainWindow = UiWindowCreate("VEKMain", MainProc, s);
    int rc = UiRunLoop();
    if (UiBackendGet() == HeadlessBackend()) HeadlessPrintReport();
    UiShutdown();
    SessionDestroy(s);
    return rc;
}
