// The installer's console: banners, errors and pauses, over the setup tools' console.
#pragma once

#include <string>

#include "setup/common/setup_console.h"
#include "setup/installer/installer.h"

// Clears the console when it is a terminal (scripted output keeps every line).
void InstallClear();
// "\n", a line of '-' as long as the text's longest line, the text, the line again, "\n".
void InstallBanner(const std::string& text);
// "Press ENTER to continue.\n", then a line is read. False at the end of input.
bool InstallWaitEnter();
// A failure that ends the run: the banner of "ERROR:  " and the text on standard error, a line
// in the log, then InstallWaitEnter.
void InstallErrorPause(Installer& in, const std::string& text);
// A refused answer: the banner of "ERROR:  " and the text on standard error, and no pause, so
// that the question asked again takes the next line typed (or piped in) as its answer.
void InstallRefusal(const std::string& text);
// InstallWaitEnter when debugging.
void InstallDebugPause(const Installer& in);
