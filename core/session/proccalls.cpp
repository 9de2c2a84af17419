#include "core/session/proccalls.h"

#include "core/session/session.h"
#include "platform/os/process.h"
#include "platform/ui/ui.h"

namespace {

int Start(const std::vector<std::string>& argv) {
    return OsProcessStart(argv) > 0 ? 0 : -1;
}

int Quiet(const std::vector<std::string>& argv) {
    int pid = OsProcessStart(argv);
    return pid > 0 ? OsProcessWait(pid) : -1;
}

}  // namespace

ProcessCalls ProcessCallsDefaults() {
    return {Start, UiForegroundRun, Quiet};
}

void ProcessCallsSet(Session* s, const ProcessCalls& calls) {
    if (calls.start) s->processCalls.start = calls.start;
    if (calls.foreground) s->processCalls.foreground = calls.foreground;
    if (calls.quiet) s->processCalls.quiet = calls.quiet;
}
