// Folders of the user the setup tools propose and write to.
#pragma once

#include <string>

// $XDG_DATA_HOME when it is an absolute path, else ~/.local/share; "" when no home is known.
std::string SetupUserDataFolder();
