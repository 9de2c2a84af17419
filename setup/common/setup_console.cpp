/*
 * Reads and writes the installer's console text and parses its command line. Output is flushed at
 * once, so a prompt shows before the program waits for an answer and error lines keep their place
 * among the normal ones.
 */
#include "setup/common/setup_console.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "setup/common/setup_edition.h"

std::string InstallFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    // This pass only measures, and it uses up args, so the second pass needs the copy. For a
    // result of 2 characters the buffer gets 3, with room for the NUL, and is cut back to 2. An
    // error gives an empty string.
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

void InstallPrintError(const std::string& text) {
    std::fflush(stdout);
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

bool InstallReadLine(std::string* line) {
    line->clear();
    std::fflush(stdout);
    int c;
    bool any = false;
    while ((c = std::getchar()) != EOF) {
        any = true;
        if (c == '\n') break;
        // An overlong line is still read to its end, so its rest is not taken for the next answer;
        // at most kInstallLineMax + 1 characters are kept.
        if (line->size() <= kInstallLineMax) line->push_back(static_cast<char>(c));
    }
    if (!line->empty() && line->back() == '\r') line->pop_back();
    // True for an empty line or a last line without a newline; false only when the input ended
    // before any character.
    return any;
}

std::string SetupVisible(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // Without the cast, bytes from 0x80 up, as in UTF-8 letters, could be negative and turn
        // into '?'.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    return out;
}

std::string SetupShellWord(const std::string& text) {
    constexpr std::string_view kPlain =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_./+-:,@%";
    if (!text.empty() && text.find_first_not_of(kPlain) == std::string::npos) return text;
    std::string out = "'";
    // Nothing can be escaped inside single quotes, so a quote closes the word, adds an escaped one
    // and opens it again: it's becomes 'it'\''s'.
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

namespace {

std::string UsageLine(const char* program, std::initializer_list<SetupFlag> flags) {
    std::string line = std::string("Usage: ") + program;
    for (const SetupFlag& f : flags) line += std::string(" [") + f.name + "]";
    return line + "\n";
}

}  // namespace

bool SetupFlagsParse(int argc, char** argv, const char* program,
                     std::initializer_list<SetupFlag> flags, int* status) {
    *status = 0;
    // Help and version are looked for first, so they win even after an unknown argument, and no
    // flag is set; status stays 0.
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0) {
            std::string text = UsageLine(program, flags) + "\n";
            for (const SetupFlag& f : flags) text += InstallFormat("  %-11s %s\n", f.name, f.help);
            text += InstallFormat("  %-11s %s\n", "-h, --help", "Show this help and end.");
            text += InstallFormat("  %-11s %s\n", "--version", "Show the version and end.");
            InstallPrint(text);
            return false;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            InstallPrint(InstallFormat("%s (VEK/RQ) %s\n", program, kInstallVersion));
            return false;
        }
    }
    for (int i = 1; i < argc; i++) {
        bool known = false;
        for (const SetupFlag& f : flags) {
            if (std::strcmp(argv[i], f.name) == 0) *f.flag = known = true;
        }
        if (!known) {
            InstallPrintError(
                InstallFormat("Unknown argument: %s\n\n", SetupVisible(argv[i]).c_str()) +
                UsageLine(program, flags));
            *status = kSetupUsage;
            return false;
        }
    }
    return true;
}
