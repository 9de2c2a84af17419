#include "tests/support/program_run.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

// Users of the Tolmar runs have started it before: the AllUsers profile (read when the user has
// none) says so, unless the test wrote one of its own.
void KnownToTolmar(const std::string& rw) {
    const std::string allUsers = rw + "/System/AllUsers";
    if (std::filesystem::exists(allUsers + "/VEKRQ.prf")) return;
    std::filesystem::create_directories(allUsers);
    std::ofstream(allUsers + "/VEKRQ.prf") << "ZONETIME=TRUE\n";
}

}  // namespace

std::string HeadlessProgramRun(const std::string& program, const std::vector<std::string>& args,
                               const std::string& rw, const std::string& cwd) {
    if (program == "TolmarEdition") KnownToTolmar(rw);
    int fds[2];
    if (pipe(fds) != 0) return "spawn failed";
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    posix_spawn_file_actions_addclose(&fa, fds[1]);
    if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&fa, cwd.c_str());
    std::vector<std::string> env = {"VEK_UI=headless", "VEKRQ70RW=" + rw, "HOME=" + rw,
                                    "PATH=/usr/bin:/bin"};
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string path = std::string(VEK_BIN_DIR) + "/" + program;
    std::vector<std::string> argv = {path};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> av;
    for (std::string& a : argv) av.push_back(a.data());
    av.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, path.c_str(), &fa, nullptr, av.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    close(fds[1]);
    // Read while it runs: a full pipe would otherwise stop it.
    std::string out;
    char buf[4096];
    ssize_t got;
    while ((got = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(got));
    close(fds[0]);
    if (rc != 0) return "spawn failed";
    waitpid(pid, nullptr, 0);
    return out;
}
