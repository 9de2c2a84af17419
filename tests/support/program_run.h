// The Tolmar program run headless to its end, as the program tests run it: its read/write root
// and home in rw, started in folder (empty: the test's own), its standard output (the last screen
// and the messages shown) given back.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

inline std::string TolmarProgramRun(const std::vector<std::string>& args, const std::string& rw,
                                    const std::string& folder = "") {
    std::string program = std::string(VEK_BIN_DIR) + "/TolmarEdition";
    std::string out = rw + "/program-out.txt";
    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> env = {"VEK_UI=headless", "VEKRQ70RW=" + rw, "HOME=" + rw};
    std::vector<char*> av, ev;
    for (std::string& a : argv) av.push_back(a.data());
    for (std::string& e : env) ev.push_back(e.data());
    av.push_back(nullptr);
    ev.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&fa, folder.c_str());
    pid_t pid = 0;
    int rc = posix_spawn(&pid, program.c_str(), &fa, nullptr, av.data(), ev.data());
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) return "spawn failed";
    waitpid(pid, nullptr, 0);
    std::ifstream in(out, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
