// The Lumira edition's frame: start-up (system variables, folders, the main window at the saved
// "current" placement, the profile), the main window's procedure, and shutdown (histories, the
// profile and the placement written).
#pragma once

#include <string>
#include <vector>

#include "core/session/rwfolders.h"

struct Session;

// Builds everything up to the message loop. 0, or -1 when start-up stopped (a folder that could
// not be made, a main window that could not be created).
int LumiraStartup(Session* s, const StartupEnv& env, const std::vector<std::string>& args);
// Saves the histories, the profile and the main window's placement as "current"; nothing once
// RECOVEROPTIONS has replaced the user's options.
void LumiraShutdown(Session* s);
