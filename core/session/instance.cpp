/*
 * Builds the argument vector for another run of the program and chooses how to launch it from the
 * UI backend and the environment. InstanceStart makes the arguments, InstanceStartArgs adds the
 * error message, and InstanceLaunch makes the choice. The first case that fits wins: headless or
 * no backend, a pixel UI, tmux, an X terminal, and finally the foreground. The processes are
 * started through the function pointers in s->processCalls.
 */
#include "core/session/instance.h"

#include <cstring>

#include "core/session/cmdtables.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "platform/os/env.h"
#include "platform/os/process.h"
#include "platform/ui/ui.h"

namespace {

// tmux split-window or new-window running args, with the variables that pick the UI and the
// edition's folders passed on (a new pane takes the tmux server's environment, not ours).
std::vector<std::string> TmuxArgs(Session* s, InstancePlace place,
                                  const std::vector<std::string>& args, const char* ui) {
    std::vector<std::string> argv{"tmux"};
    if (place == InstancePlace::Window) {
        argv.push_back("new-window");
    } else {
        argv.push_back("split-window");
        // In tmux -h puts the new pane beside the old one and -v puts it below.
        argv.push_back(place == InstancePlace::SideBySide ? "-h" : "-v");
        std::string pane = OsGetEnv("TMUX_PANE");
        // Names the pane this program runs in, so that one is split even if the user has since
        // moved to another.
        if (!pane.empty()) argv.insert(argv.end(), {"-t", pane});
    }
    std::string folder = OsCurrentFolder();
    // Starts the new instance in the current folder, so relative file names keep their meaning.
    if (!folder.empty()) argv.insert(argv.end(), {"-c", folder});
    static const char* const kTolmarVars[] = {"VEKRQ70", "VEKRQ70RW"};
    static const char* const kLumiraVars[] = {"VEKLE70", "VEKLE70RW"};
    argv.insert(argv.end(), {"-e", std::string("VEK_UI=") + ui});
    for (const char* name : SessionIsTolmar(s) ? kTolmarVars : kLumiraVars) {
        std::string value = OsGetEnv(name);
        if (!value.empty()) argv.insert(argv.end(), {"-e", std::string(name) + "=" + value});
    }
    // Ends tmux's own options; what follows is the command to run, including its -B and -S
    // arguments.
    argv.push_back("--");
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

}  // namespace

std::vector<std::string> InstanceArgs(Session* s, std::string_view browseFile,
                                      std::string_view commands) {
    std::vector<std::string> args{s->programPath};
    // Option and value form one argument, so blanks need no quoting: browsing "a b.txt" without
    // commands gives the program and "-Ba b.txt".
    if (!browseFile.empty()) args.push_back("-B" + std::string(browseFile));
    if (!commands.empty()) args.push_back("-S" + std::string(commands));
    return args;
}

int InstanceStart(Session* s, InstancePlace place, std::string_view browseFile,
                  std::string_view commands) {
    return InstanceStartArgs(s, place, InstanceArgs(s, browseFile, commands));
}

int InstanceStartArgs(Session* s, InstancePlace place, const std::vector<std::string>& args) {
    if (InstanceLaunch(s, place, args, false) != 0) {
        ShowMsg(s, "OS5", "Unable to create process for: %s", s->programPath.c_str());
        return -1;
    }
    return 0;
}

int InstanceLaunch(Session* s, InstancePlace place, const std::vector<std::string>& args,
                   bool waitReady) {
    const UiBackend* ui = UiBackendGet();
    const char* name = ui && ui->name ? ui->name : "";
    bool failed;
    // Tested before the environment, so a headless run opens no pane or terminal even inside tmux.
    // Only a negative result of foreground counts as failure, whereas start and quiet fail on any
    // nonzero value.
    if (!ui || std::strcmp(name, "headless") == 0) {
        // No screen of its own: its output follows this one's.
        failed = s->processCalls.foreground(args) < 0;
    } else if (ui->pixel) {
        // Waiting needs both the request and an installed startReady; otherwise the plain start is
        // used.
        auto* start = waitReady && s->processCalls.startReady ? s->processCalls.startReady
                                                              : s->processCalls.start;
        failed = start(args) != 0;
    } else if (!OsGetEnv("TMUX").empty() && OsProgramFound("tmux")) {
        // TMUX set without a tmux program to be found falls through to the next case. Only this
        // branch uses place.
        failed = s->processCalls.quiet(TmuxArgs(s, place, args, name)) != 0;
    } else if (!OsGetEnv("DISPLAY").empty() && OsProgramFound("x-terminal-emulator")) {
        std::vector<std::string> argv{"x-terminal-emulator", "-e"};
        argv.insert(argv.end(), args.begin(), args.end());
        failed = s->processCalls.start(argv) != 0;
    } else {
        failed = s->processCalls.foreground(args) < 0;
    }
    return failed ? -1 : 0;
}
