#include "setup/common/setup_console.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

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

bool SetupFlagsParse(int argc, char** argv, const char* usage,
                     std::initializer_list<std::pair<const char*, bool*>> flags) {
    for (int i = 1; i < argc; i++) {
        bool known = false;
        for (const auto& [name, flag] : flags) {
            if (std::strcmp(argv[i], name) == 0) *flag = known = true;
        }
        if (!known) {
            InstallPrint(InstallFormat("Unknown argument: %s\n\nUsage: %s\n", argv[i], usage));
            return false;
        }
    }
    return true;
}
