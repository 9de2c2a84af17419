// The installer's console: printed texts, banners, pauses and the lines the user types.
#pragma once

#include <string>

#include "setup/installer/installer.h"

// The longest line read; a longer one is cut to kInstallLineMax + 1 characters, so that its
// reader sees it is too long.
inline constexpr size_t kInstallLineMax = 4096;

// printf into a string.
std::string InstallFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Prints text as it stands.
void InstallPrint(const std::string& text);
// Clears the console when it is a terminal (scripted output keeps every line).
void InstallClear();
// "\n", a line of '-' as long as the text's longest line, the text, the line again, "\n".
void InstallBanner(const std::string& text);
// Reads one line without its line end (a trailing CR goes too). False at the end of input with
// nothing read.
bool InstallReadLine(std::string* line);
// "Press ENTER to continue.\n", then a line is read. False at the end of input.
bool InstallWaitEnter();
// InstallBanner of "ERROR:  " and the text, then InstallWaitEnter.
void InstallErrorPause(const std::string& text);
// InstallWaitEnter when debugging.
void InstallDebugPause(const Installer& in);
