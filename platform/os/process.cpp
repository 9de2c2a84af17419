#include "platform/os/process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "platform/os/fd.h"

extern char** environ;

namespace {

// The processes started and not yet reaped.
std::vector<int>& Started() {
    static std::vector<int> pids;
    return pids;
}

// Starts argv with the file actions given (and every other descriptor above lowestClosed
// closed; destroys them), default signal handling and, with ownGroup, in a process group of its
// own, with env (this program's environment when null). The process id, or -1 with errno set.
int Spawn(const std::vector<std::string>& argv, posix_spawn_file_actions_t* actions, bool ownGroup,
          int lowestClosed = 3, char* const* env = nullptr) {
    posix_spawn_file_actions_addclosefrom_np(actions, lowestClosed);
    if (argv.empty() || argv[0].empty()) {
        posix_spawn_file_actions_destroy(actions);
        errno = EINVAL;
        return -1;
    }
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    if (ownGroup) {
        posix_spawnattr_setpgroup(&attr, 0);
        flags |= POSIX_SPAWN_SETPGROUP;
    }
    posix_spawnattr_setflags(&attr, flags);
    pid_t pid = -1;
    int rc = posix_spawnp(&pid, args[0], actions, &attr, args.data(), env ? env : environ);
    posix_spawn_file_actions_destroy(actions);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) {
        errno = rc;
        return -1;
    }
    return pid;
}

// Waits for pid's end: its exit status, 128 + signal, or -1.
int WaitFor(int pid) {
    int status = 0;
    pid_t r;
    do {
        r = waitpid(pid, &status, 0);
    } while (r < 0 && errno == EINTR);
    if (r < 0) return -1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

}  // namespace

int OsProcessStart(const std::vector<std::string>& argv) {
    OsProcessReap();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    int pid = Spawn(argv, &actions, true);
    if (pid > 0) Started().push_back(pid);
    return pid;
}

int OsProcessStartKeeping(const std::vector<std::string>& argv, int keepFd,
                          const std::string& envEntry) {
    OsProcessReap();
    // An entry of the same name already here would hide the new one.
    const std::string_view name(envEntry.c_str(), envEntry.find('=') + 1);
    std::vector<char*> env;
    for (char** e = environ; e && *e; ++e)
        if (std::string_view(*e).substr(0, name.size()) != name) env.push_back(*e);
    env.push_back(const_cast<char*>(envEntry.c_str()));
    env.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, keepFd, 3);
    int pid = Spawn(argv, &actions, true, 4, env.data());
    if (pid > 0) Started().push_back(pid);
    return pid;
}

int OsProcessWait(int pid) {
    int status = WaitFor(pid);
    auto& pids = Started();
    pids.erase(std::remove(pids.begin(), pids.end(), pid), pids.end());
    return status;
}

void OsProcessReap() {
    auto& pids = Started();
    pids.erase(std::remove_if(pids.begin(), pids.end(),
                              [](int pid) {
                                  int status;
                                  pid_t r = waitpid(pid, &status, WNOHANG);
                                  return r == pid || (r < 0 && errno == ECHILD);
                              }),
               pids.end());
}

namespace {

// Where a run's standard output goes: kept in *text (at most max bytes kept), or only counted in
// *count (the program killed once the count passes max); with neither, this program's own.
struct RunOutput {
    std::string* text = nullptr;
    unsigned long long* count = nullptr;
    unsigned long long max = 0;
    bool mergeErrors = false;  // its standard error joins the text
    bool dropErrors = false;   // its standard error goes to /dev/null
};

int Run(const std::vector<std::string>& argv, const std::string& folder, const RunOutput& out) {
    bool piped = out.text || out.count;
    int pipeFds[2] = {-1, -1};
    if (out.text) out.text->clear();
    if (out.count) *out.count = 0;
    if (piped && pipe2(pipeFds, O_CLOEXEC) != 0) return -1;
    OsFd readEnd(pipeFds[0]);
    OsFd writeEnd(pipeFds[1]);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (piped) posix_spawn_file_actions_adddup2(&actions, writeEnd.fd, 1);
    if (piped && out.mergeErrors) posix_spawn_file_actions_adddup2(&actions, writeEnd.fd, 2);
    if (out.dropErrors) posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    int pid = Spawn(argv, &actions, false);
    if (pid < 0) return -1;
    if (piped) {
        close(writeEnd.release());  // the child holds the only writer: the read ends at its end
        char buf[65536];
        for (;;) {
            ssize_t n = read(readEnd.fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            if (out.count) {
                *out.count += static_cast<unsigned long long>(n);
                if (*out.count > out.max) {
                    kill(pid, SIGKILL);  // a stream without end is never read to its end
                    break;
                }
                continue;
            }
            size_t size = out.text->size();
            size_t room = out.max + 1 > size ? static_cast<size_t>(out.max + 1 - size) : 0;
            out.text->append(buf, std::min(room, static_cast<size_t>(n)));
        }
    }
    return WaitFor(pid);
}

}  // namespace

int OsProcessRun(const std::vector<std::string>& argv, const std::string& folder, std::string* out,
                 size_t outMax) {
    return Run(argv, folder, {.text = out, .max = outMax});
}

int OsProcessRunCapture(const std::vector<std::string>& argv, std::string* out, size_t outMax) {
    return Run(argv, "", {.text = out, .max = outMax, .mergeErrors = true});
}

int OsProcessRunCounted(const std::vector<std::string>& argv, const std::string& folder,
                        unsigned long long limit, unsigned long long* count) {
    return Run(argv, folder, {.count = count, .max = limit, .dropErrors = true});
}

std::string OsFindProgram(const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos) return "";
    const char* path = getenv("PATH");
    std::string_view rest = path ? path : "";
    while (true) {
        size_t colon = rest.find(':');
        std::string folder(rest.substr(0, colon));
        // An empty entry (the working folder to the shell) is never searched: a program found
        // must not depend on where the editor was started.
        if (!folder.empty()) {
            std::string full = folder + "/" + name;
            struct stat st;
            if (stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
                access(full.c_str(), X_OK) == 0)
                return full;
        }
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
    }
    return "";
}

namespace {

// Makes pgrp the terminal's foreground group; SIGTTOU is held off so that a background caller
// may do it too.
void TerminalTo(int ttyFd, pid_t pgrp) {
    sigset_t block, old;
    sigemptyset(&block);
    sigaddset(&block, SIGTTOU);
    sigprocmask(SIG_BLOCK, &block, &old);
    tcsetpgrp(ttyFd, pgrp);
    sigprocmask(SIG_SETMASK, &old, nullptr);
}

}  // namespace

int OsProcessRunForeground(const std::vector<std::string>& argv, int ttyFd) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int pid = Spawn(argv, &actions, true);
    if (pid < 0) return -1;
    pid_t own = getpgrp();
    bool tty = isatty(ttyFd) != 0;
    if (tty) TerminalTo(ttyFd, pid);
    int status = 0;
    int result = -1;
    for (;;) {
        pid_t r = waitpid(pid, &status, WUNTRACED);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) break;
        if (WIFSTOPPED(status)) {
            // Stopped reading or writing before it had the terminal, or by a suspend key.
            if (tty) TerminalTo(ttyFd, pid);
            kill(-pid, SIGCONT);
            continue;
        }
        if (WIFEXITED(status)) result = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) result = 128 + WTERMSIG(status);
        break;
    }
    if (tty) TerminalTo(ttyFd, own);
    return result;
}

bool OsProgramFound(const std::string& name) {
    if (name.find('/') == std::string::npos) return !OsFindProgram(name).empty();
    struct stat st;
    return stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(name.c_str(), X_OK) == 0;
}
