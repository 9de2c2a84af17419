// The Tolmar edition: start-up in its order, the main window's procedure, closing the window by
// ending every display frame, and shutdown writing the histories, the profile and the window's
// place. The program entry (panel/main.cpp) picks the UI backend and runs these.
#pragma once

#include <string>
#include <vector>

#include "core/session/winpos.h"

struct Session;
struct StartupEnv;

// Start-up on a new session, in this order: system variables, folders, the edition's hooks, the
// saved window place, the main window, the profile and Options files, the menu-bar flag,
// ZATTRCHOICE, the first paint, the files of the command line (or the last-edit checkpoint), the
// primary option menu when nothing opened, the caret, VEKINIT.C through the macro call point, the
// command and file histories, and DIALOG RECOVEROPTIONS for a new user. 0, or -1 when a folder
// could not be made or the window not created (reported; no loop should run).
int TolmarStartup(Session* s, const StartupEnv& env, const std::vector<std::string>& args);
// After the loop: the command and file histories, the profile, the window's place ("current");
// none of them once RECOVEROPTIONS has replaced the user's options.
void TolmarShutdown(Session* s);
// What closing the main window does: END to the top frame until no frame is left, then the loop
// ends. A task that stays (Cancel) keeps the program running and is shown again.
void TolmarCloseRequest(Session* s);
// The terminal is gone with the program: no question can be answered, so no END runs; each
// modified task's lines are kept in a copy in the user's temporary folder and the program ends.
void TolmarTerminalLost(Session* s);
// The window's place as the Tolmar edition keeps it: the panel's columns and rows.
WindowPlace TolmarWindowPlace(Session* s);
