// What the tests on a real X display share: a shell command's output, and the message loop run
// until a condition holds.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/ui/ui.h"

inline std::string Shell(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buf[256];
    while (fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
    return out;
}

// Runs the loop until pred holds or about five seconds have passed.
template <typename Pred>
bool PumpUntil(Pred pred) {
    for (int i = 0; i < 100 && !pred(); ++i) {
        UiMsg m;
        while (UiPeekMessage(&m)) UiDispatch(m);
        if (pred()) break;
        UiBackendGet()->pollInput();
        usleep(50000);
    }
    return pred();
}
