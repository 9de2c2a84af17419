/*
 * Keeps the run's log, one blank line after each entry. InstallLogPath must fill in.log.path
 * before InstallLogStart, which opens the file; the other functions then work through in.log.fd,
 * where a negative value means no log. A log that cannot be opened does not stop the install. In a
 * dry run InstallLogWrite prints to the console instead, which is how the file steps get shown.
 */
#include "setup/installer/install_log.h"

#include <ctime>

#include "platform/os/env.h"
#include "platform/os/files.h"
#include "setup/installer/install_console.h"

namespace {

constexpr unsigned kLogFolderMode = 0700;
constexpr unsigned kLogMode = 0600;

std::string Now() {
    std::time_t now = std::time(nullptr);
    char text[64] = "";
    // When the time cannot be converted, text stays empty and so does the result.
    if (const std::tm* local = std::localtime(&now))
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S %z", local);
    return text;
}

}  // namespace

std::string InstallLogPath(const std::string& editionName) {
    std::string state = OsGetEnv("XDG_STATE_HOME");
    // A relative XDG_STATE_HOME counts as unset, since it would depend on the current folder.
    if (state.empty() || state.front() != '/') {
        std::string home = OsHomeDir();
        if (home.empty()) return "";
        state = home + "/.local/state";
    }
    return state + "/vek/VEKRQ-V70-" + editionName + "-InstallLog.txt";
}

void InstallLogStart(Installer& in) {
    InstallLog& log = in.log;
    // The order matters: a dry run stops before the folder is made, and the folder must exist
    // before the file is opened.
    if (!in.dryRun && log.fd < 0 && !log.path.empty() &&
        OsMakeDirs(OsDirName(log.path), kLogFolderMode) == 0)
        log.fd = OsFileOpenAppend(log.path, kLogMode);
    std::string user = OsUserName();
    InstallLogWrite(
        in, InstallFormat("Install started:\n\nTime: %s\nUser: %s (uid %u)\nInstaller: VEK/RQ %s "
                          "installer\nSource: %s\nTarget: %s",
                          Now().c_str(), user.empty() ? "?" : user.c_str(), OsUserId(),
                          kInstallVersion, in.source.c_str(), in.target.c_str()));
}

void InstallLogWrite(Installer& in, const std::string& text) {
    if (in.dryRun) {
        InstallPrint("[dry run] " + text + "\n\n");
        return;
    }
    InstallLog& log = in.log;
    if (log.fd < 0) return;
    std::string entry = text + "\n\n";
    // Counts only entries written whole; InstallMain names the log file to the user only when
    // there is at least one.
    if (OsWriteFull(log.fd, entry.data(), entry.size()) == 0) log.entries++;
}

void InstallLogFailure(Installer& in, const std::string& text) {
    if (in.dryRun || in.log.fd < 0) return;  // shown already; a dry run keeps no log
    std::string single = text;
    // Searching from the start again shortens longer runs too: "a\n\n\nb" becomes "a\n\nb", then
    // "a\nb".
    for (size_t at; (at = single.find("\n\n")) != std::string::npos;) single.erase(at, 1);
    while (!single.empty() && single.back() == '\n') single.pop_back();
    InstallLogWrite(in, "Failed:\n\n" + single);
}

void InstallLogEnd(Installer& in, const std::string& head) {
    if (in.dryRun) return;
    InstallLogWrite(in, head + "\n\n" + Now());
}

void InstallLogClose(Installer& in) {
    if (in.log.fd >= 0) OsFileClose(in.log.fd);
    // Makes a second close do nothing and later entries be dropped, not written to a closed
    // descriptor.
    in.log.fd = -1;
}
