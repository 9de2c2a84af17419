/*
 * Frames messages between dash rules and joins them to the pause that lets them be read. Banner
 * only builds the text; its callers choose the output stream and whether a log entry and a wait
 * follow.
 */
#include "setup/installer/install_console.h"

#include <algorithm>

#include "platform/os/env.h"
#include "setup/installer/install_log.h"

namespace {

std::string Banner(const std::string& text) {
    size_t longest = 0;
    size_t start = 0;
    // With <= an empty text still gets one pass. For "ab\nabcd" the lengths are 2 and 4, then
    // start is 8, past the size of 7, and the rule gets 4 dashes.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        longest = std::max(longest, end - start);
        start = end + 1;
    }
    std::string rule(longest, '-');
    return "\n" + rule + "\n" + text + "\n" + rule + "\n\n";
}

}  // namespace

void InstallClear() {
    if (OsIsTerminal(1)) InstallPrint("\033[H\033[2J");
}

void InstallBanner(const std::string& text) {
    InstallPrint(Banner(text));
}

bool InstallWaitEnter() {
    InstallPrint("Press ENTER to continue.\n");
    std::string line;
    return InstallReadLine(&line);
}

void InstallErrorPause(Installer& in, const std::string& text) {
    InstallPrintError(Banner("ERROR:  " + text));
    InstallLogFailure(in, text);
    InstallWaitEnter();
}

void InstallRefusal(const std::string& text) {
    InstallPrintError(Banner("ERROR:  " + text));
}

void InstallDebugPause(const Installer& in) {
    if (in.debug) InstallWaitEnter();
}
