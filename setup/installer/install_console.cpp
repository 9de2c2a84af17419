#include "setup/installer/install_console.h"

#include <cstdarg>
#include <cstdio>

#include "platform/os/env.h"

std::string InstallFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string out;
    if (n > 0) {
        out.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(out.data(), out.size(), format, again);
        out.resize(static_cast<size_t>(n));
    }
    va_end(again);
    return out;
}

void InstallPrint(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

void InstallClear() {
    if (OsIsTerminal(1)) InstallPrint("\033[H\033[2J");
}

void InstallBanner(const std::string& text) {
    size_t longest = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        longest = std::max(longest, end - start);
        start = end + 1;
    }
    std::string rule(longest, '-');
    InstallPrint("\n" + rule + "\n" + text + "\n" + rule + "\n\n");
}

bool InstallReadLine(std::string* line) {
    line->clear();
    std::fflush(stdout);
    int c;
    bool any = false;
    while ((c = std::getchar()) != EOF) {
        any = true;
        if (c == '\n') break;
        if (line->size() <= kInstallLineMax) line->push_back(static_cast<char>(c));
    }
    if (!line->empty() && line->back() == '\r') line->pop_back();
    return any;
}

bool InstallWaitEnter() {
    InstallPrint("Press ENTER to continue.\n");
    std::string line;
    return InstallReadLine(&line);
}

void InstallErrorPause(const std::string& text) {
    InstallBanner("ERROR:  " + text);
    InstallWaitEnter();
}

void InstallDebugPause(const Installer& in) {
    if (in.debug) InstallWaitEnter();
}
