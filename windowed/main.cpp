// The Lumira edition's program: picks the UI backend (VEK_UI; else the window system when there
// is a display, else headless), starts up, runs the message loop and shuts down. The exit code
// is the loop's, or 1 when start-up stopped.
#include <algorithm>
#include <string>
#include <vector>

#include "core/session/session.h"
#include "platform/os/env.h"
#include "platform/os/process.h"
#include "platform/os/ready.h"
#include "platform/ui/headless/headless.h"
#include "platform/ui/ui.h"
#include "windowed/lumira.h"
#ifdef VEK_HAVE_FLTK
#include "platform/ui/fltk/fltk.h"
#endif

namespace {

const UiBackend* ChooseBackend() {
    std::string name = OsGetEnv("VEK_UI");
#ifdef VEK_HAVE_FLTK
    if (name.empty() && FltkAvailable()) name = "fltk";
#endif
    const UiBackend* backend = name.empty() ? nullptr : UiBackendFind(name);
#ifdef VEK_HAVE_FLTK
    if (backend == FltkBackend() && FltkStart() != 0) backend = nullptr;
#endif
    return backend ? backend : HeadlessBackend();
}

}  // namespace

int main(int argc, char** argv) {
    UiBackendRegister(HeadlessBackend());
#ifdef VEK_HAVE_FLTK
    UiBackendRegister(FltkBackend());
#endif
    UiBackendSet(ChooseBackend());
    // A help or TAGFIND instance this one started is reaped once it ends, not left a zombie.
    UiIdleSet(OsProcessReap);
    Session* s = SessionCreate();
    std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
    int rc = 1;
    if (LumiraStartup(s, StartupEnvRead("Lumira"), args) == 0) {
        OsReadyReport();  // the starter of this instance waits for its first screen
        rc = UiRunLoop();
        LumiraShutdown(s);
    }
    if (s->mainWindow) UiWindowDestroy(s->mainWindow);
    if (UiBackendGet() == HeadlessBackend()) HeadlessPrintReport();
    UiShutdown();
    SessionDestroy(s);
    return rc;
}
