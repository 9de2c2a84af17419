// The Lumira edition's program on a real X display (run under xvfb-run): its window titled "VEK",
// the profile and the placement written when it closes, the placement used when it starts again.
#include <gtest/gtest.h>

// After gtest: Xlib's None macro would break its headers.
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/harness.h"

namespace {

std::string Shell(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buf[256];
    while (fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
    return out;
}

// The first window of that exact name, waiting up to about ten seconds; "" when none came.
std::string WaitWindow(const std::string& name) {
    for (int i = 0; i < 100; ++i) {
        std::string id = Shell("xdotool search --name '^" + name + "$' 2>/dev/null");
        if (!id.empty()) return id.substr(0, id.find('\n'));
        usleep(100000);
    }
    return "";
}

// Asks the window to close as a window manager does.
void CloseWindow(const std::string& id) {
    Display* d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = std::stoul(id);
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, e.xclient.window, False, NoEventMask, &e);
    XFlush(d);
    XCloseDisplay(d);
}

pid_t Start(const std::string& rw) {
    pid_t pid = fork();
    if (pid == 0) {
        setenv("VEKLE70RW", rw.c_str(), 1);
        setenv("VEK_UI", "fltk", 1);
        std::string program = std::string(VEK_BIN_DIR) + "/LumiraEdition";
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

int WaitExit(pid_t pid) {
    for (int i = 0; i < 100; ++i) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        usleep(100000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -2;
}

}  // namespace

TEST(LumiraProgram, ShowsItsWindowAndKeepsItsPlaceAcrossRuns) {
    ASSERT_NE(getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    TestSession t;
    std::string rw = t.root() + "/lumira";
    std::string user = Shell("id -un");
    user = user.substr(0, user.find('\n'));

    pid_t pid = Start(rw);
    // A fresh root: the user's folders are made (options, then temporary files), a box says so
    // for each.
    for (int made = 0; made < 2; ++made) {
        std::string box = WaitWindow("VEK Message");
        ASSERT_FALSE(box.empty()) << made;
        Shell("xdotool windowfocus --sync " + box + " key Return");
        for (int i = 0; i < 50 && Shell("xdotool search --name '^VEK Message$'").find(box) == 0;
             ++i)
            usleep(100000);
    }
    std::string id = WaitWindow("VEK");
    ASSERT_FALSE(id.empty());
    Shell("xdotool windowmove --sync " + id + " 150 120 windowsize --sync " + id + " 500 400");
    usleep(300000);
    CloseWindow(id);
    ASSERT_EQ(WaitExit(pid), 0);

    std::string system = rw + "/System/" + user;
    std::string profile = t.ReadFile(system + "/VEKRQ.prf");
    EXPECT_NE(profile.find("ZOPEN.PATH.SIZE=10\n"), std::string::npos);
    std::string pos = t.ReadFile(system + "/VEKcurrent.pos");
    EXPECT_NE(pos.find("X_POS=150"), std::string::npos) << pos;
    EXPECT_NE(pos.find("Y_POS=120"), std::string::npos) << pos;
    EXPECT_NE(pos.find("X_EXTENT=500"), std::string::npos) << pos;
    EXPECT_NE(pos.find("Y_EXTENT=400"), std::string::npos) << pos;

    pid = Start(rw);
    id = WaitWindow("VEK");
    ASSERT_FALSE(id.empty());
    usleep(300000);
    std::string geometry = Shell("xdotool getwindowgeometry " + id);
    EXPECT_NE(geometry.find("Position: 150,120"), std::string::npos) << geometry;
    EXPECT_NE(geometry.find("Geometry: 500x400"), std::string::npos) << geometry;
    CloseWindow(id);
    EXPECT_EQ(WaitExit(pid), 0);
}
