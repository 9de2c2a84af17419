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
};

// The real starters.
ProcessCalls ProcessCallsDefaults();
// Installs other starters; a null entry keeps what is there.
void ProcessCallsSet(Session* s, const ProcessCalls& calls);
