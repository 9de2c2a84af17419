#include "setup/common/setup_folders.h"

#include "platform/os/env.h"

std::string SetupUserDataFolder() {
    std::string data = OsGetEnv("XDG_DATA_HOME");
    if (!data.empty() && data.front() == '/') return data;
    std::string home = OsHomeDir();
    return home.empty() ? "" : home + "/.local/share";
}
