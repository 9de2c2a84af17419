#include "setup/installer/install_log.h"

#include "platform/os/env.h"
#include "platform/os/files.h"
#include "setup/installer/install_console.h"

std::string InstallLogPath(const std::string& editionName) {
    std::string state = OsGetEnv("XDG_STATE_HOME");
    if (state.empty() || state.front() != '/') {
        std::string home = OsHomeDir();
        if (home.empty()) return "";
        state = home + "/.local/state";
    }
    return state + "/vek/VEKRQ-V70-" + editionName + "-InstallLog.txt";
}

void InstallLogWrite(Installer& in, const std::string& text) {
    if (in.dryRun) {
        InstallPrint("[dry run] " + text + "\n\n");
        return;
    }
    InstallLog& log = in.log;
    if (!log.tried) {
        log.tried = true;
        if (!log.path.empty() && OsMakeDirs(OsDirName(log.path), 0700) == 0)
            log.fd = OsFileOpenEmptied(log.path, 0600);
    }
    if (log.fd < 0) return;
    std::string entry = text + "\n\n";
    if (OsWriteFull(log.fd, entry.data(), entry.size()) == 0) log.entries++;
}

void InstallLogClose(Installer& in) {
    if (in.log.fd >= 0) OsFileClose(in.log.fd);
    in.log.fd = -1;
}
