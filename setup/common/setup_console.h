// The setup tools' console: printed texts, errors, the lines the user types and the arguments.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

// The longest line read; a longer one is cut to kInstallLineMax + 1 characters, so that its
// reader sees it is too long.
inline constexpr size_t kInstallLineMax = 4096;

// printf into a string.
std::string InstallFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Prints text as it stands.
void InstallPrint(const std::string& text);
// Prints text on standard error, after what standard output holds, so that a terminal shows the
// two in order while a script can keep the errors apart.
void InstallPrintError(const std::string& text);
// Reads one line without its line end (a trailing CR goes too). False at the end of input with
// nothing read.
bool InstallReadLine(std::string* line);
// The text with every control character shown as '?': a typed answer echoed safely.
std::string SetupVisible(std::string_view text);
// A word the shell reads back as it stands: quoted when it holds anything but plain characters.
std::string SetupShellWord(const std::string& text);

struct SetupFlag {
    const char* name;  // "-n"
    bool* flag;        // set when the argument is given
    const char* help;  // one sentence for --help
};

// The exit status of every tool after an argument it does not know.
inline constexpr int kSetupUsage = 2;

// Sets the flag of each argument found among flags: true to go on. False when the run ends here,
// with *status its exit status: 0 after -h or --help (the usage line and a sentence for each
// option) or --version (the program's version); kSetupUsage after any other argument, with
// "Unknown argument" and the usage line on standard error (a mistyped -n must not run for real).
bool SetupFlagsParse(int argc, char** argv, const char* program,
                     std::initializer_list<SetupFlag> flags, int* status);
