// How the session starts other programs: a process of its own not waited for, the user's
// foreground job waited for, and a quiet helper waited for. Held in the session; tests put
// recorders in place of them (ProcessCallsSet).
#pragma once

#include <string>
#include <vector>

struct Session;

struct ProcessCalls {
    // Starts argv (searched along PATH) as a process of its own, input and output on /dev/null,
    // and does not wait: 0, or -1 when it could not be started.
    int (*start)(const std::vector<std::string>& argv);
    // Runs argv as the user's foreground job (the UI layer hands the terminal over) and waits:
    // its exit status, or -1 when it could not be started.
    int (*foreground)(const std::vector<std::string>& argv);
    // Runs a helper (tmux) with input and output on /dev/null and waits: its exit status, or -1.
    int (*quiet)(const std::vector<std::string>& argv);
    // Starts argv as start does, then waits until it reports that it is ready for input, ends,
    // or kInstanceReadyBoundMs passes (ProcessWaitIdle): 0, or -1 when it could not be started.
    int (*startReady)(const std::vector<std::string>& argv) = nullptr;
};

// The longest wait for a started instance to be ready for input; a child that neither reports
// nor ends does not hold this one longer.
constexpr int kInstanceReadyBoundMs = 20000;
// Waits, in steps of 2,000 ms up to kInstanceReadyBoundMs, for the program at the other end of
// readyFd (OsProcessStartReporting) to report that it is ready or to end; closes readyFd. 0.
int ProcessWaitIdle(int readyFd);

// The real starters.
ProcessCalls ProcessCallsDefaults();
// Installs other starters; a null entry keeps what is there.
void ProcessCallsSet(Session* s, const ProcessCalls& calls);
