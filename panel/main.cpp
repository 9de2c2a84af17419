// The Tolmar edition's program: picks the UI backend (VEK_UI, else the terminal when there is
// one), starts up with the arguments after the program name, runs the message loop and shuts
// down. The exit code is the loop's, or 1 when start-up stopped.
#include <algorithm>
#include <string>
#include <vector>

#include "core/session/session.h"
#include "panel/startup.h"
#include "panel/tolmar.h"
#include "platform/os/env.h"
#include "platform/os/ready.h"
#include "platform/ui/headless/headless.h"
#include "platform/ui/term/term.h"
#include "platform/ui/ui.h"

namespace {

const UiBackend* ChooseBackend() {
    std::string name = OsGetEnv("VEK_UI");
    const UiBackend* backend =
        name.empty() ? (TermAvailable() ? TermBackend() : HeadlessBackend()) : UiBackendFind(name);
    if (!backend) backend = HeadlessBackend();
    if (backend == TermBackend() && TermStart() != 0) backend = HeadlessBackend();
    return backend;
}

}  // namespace

int main(int argc, char** argv) {
    UiBackendRegister(HeadlessBackend());
    UiBackendRegister(TermBackend());
    UiBackendSet(ChooseBackend());
    Session* s = SessionCreate();
    std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
    int rc = 1;
    if (TolmarStartup(s, StartupEnvFromSystem(), args) == 0) {
        OsReadyReport();  // the starter of this instance waits for its first screen
        rc = UiRunLoop();
        TolmarShutdown(s);
    }
    if (s->mainWindow) UiWindowDestroy(s->mainWindow);
    if (UiBackendGet() == HeadlessBackend()) HeadlessPrintReport();
    UiShutdown();
    SessionDestroy(s);
    return rc;
}
