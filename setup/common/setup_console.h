// The setup tools' console: printed texts and the lines the user types.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>

// The longest line read; a longer one is cut to kInstallLineMax + 1 characters, so that its
// reader sees it is too long.
inline constexpr size_t kInstallLineMax = 4096;

// printf into a string.
std::string InstallFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Prints text as it stands.
void InstallPrint(const std::string& text);
// Reads one line without its line end (a trailing CR goes too). False at the end of input with
// nothing read.
bool InstallReadLine(std::string* line);

// Sets the flag of each argument found among flags ({"-n", &dryRun}, ...). False after
// "Unknown argument" and the usage line for any other argument: a mistyped -n must not run for
// real.
bool SetupFlagsParse(int argc, char** argv, const char* usage,
                     std::initializer_list<std::pair<const char*, bool*>> flags);
