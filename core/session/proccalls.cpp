/*
 * Supplies the functions a session uses to start other programs, as a table of pointers whose
 * entries can be swapped one by one. The local starters turn process ids into 0, -1 or an exit
 * status.
 */
#include "core/session/proccalls.h"

#include "core/session/session.h"
#include "platform/os/process.h"
#include "platform/os/ready.h"
#include "platform/ui/ui.h"

namespace {

int Start(const std::vector<std::string>& argv) {
    return OsProcessStart(argv) > 0 ? 0 : -1;
}

int Quiet(const std::vector<std::string>& argv) {
    int pid = OsProcessStart(argv);
    return pid > 0 ? OsProcessWait(pid) : -1;
}

int StartReady(const std::vector<std::string>& argv) {
    int readyFd = -1;
    if (OsProcessStartReporting(argv, &readyFd) <= 0) return -1;
    return ProcessWaitIdle(readyFd);
}

constexpr int kReadyStepMs = 2000;

}  // namespace

int ProcessWaitIdle(int readyFd) {
    // Ten waits of 2,000 ms make up the 20,000 ms bound, and a result of 2 starts the next one.
    // Running out of time also returns 0, so a slow child still counts as started.
    for (int waited = 0; waited < kInstanceReadyBoundMs; waited += kReadyStepMs)
        if (OsReadyWait(readyFd, kReadyStepMs) != 2) return 0;
    OsReadyClose(readyFd);
    return 0;
}

ProcessCalls ProcessCallsDefaults() {
    return {Start, UiForegroundRun, Quiet, StartReady};
}

void ProcessCallsSet(Session* s, const ProcessCalls& calls) {
    if (calls.start) s->processCalls.start = calls.start;
    if (calls.foreground) s->processCalls.foreground = calls.foreground;
    if (calls.quiet) s->processCalls.quiet = calls.quiet;
    if (calls.startReady) s->processCalls.startReady = calls.startReady;
}
