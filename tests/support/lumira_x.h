// The Lumira program driven on a real X display (under xvfb-run) as a user drives it: started on a
// read/write root of its own, its main window found by the program's process, keys, clicks and
// the wheel sent with xdotool, the screen read back by region from a screenshot.
#pragma once

// After gtest: Xlib's None macro would break its headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/os/files.h"
#include "tests/support/harness.h"
#include "tests/support/xvfb.h"

namespace lumirax {

// The program under test: VEK_LUMIRA_PROGRAM when set (an older build, to see a test fail on
// it), else the one built with the tests.
inline std::string ProgramPath() {
    const char* other = std::getenv("VEK_LUMIRA_PROGRAM");
    return other && *other ? other : std::string(VEK_BIN_DIR) + "/LumiraEdition";
}

inline std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

// The first window of that exact name, waiting up to tries tenths of a second; "" when none came.
inline std::string WaitWindow(const std::string& name, int tries = 100) {
    for (int i = 0; i < tries; ++i) {
        std::string id = Shell("xdotool search --name '^" + name + "$' 2>/dev/null");
        if (!id.empty()) return FirstLine(id);
        usleep(100000);
    }
    return "";
}

// The program's main window: its shown window that is neither a message box nor a dialog (the
// title names the file shown, so it is found by the process); "" when none came.
inline std::string MainWindow(pid_t pid, int tries = 100) {
    for (int i = 0; i < tries; ++i) {
        std::string ids =
            Shell("xdotool search --onlyvisible --pid " + std::to_string(pid) + " 2>/dev/null");
        size_t at = 0;
        while (at < ids.size()) {
            size_t end = ids.find('\n', at);
            std::string id = ids.substr(at, end == std::string::npos ? end : end - at);
            at = end == std::string::npos ? ids.size() : end + 1;
            if (id.empty()) continue;
            std::string name = FirstLine(Shell("xdotool getwindowname " + id + " 2>/dev/null"));
            if (!name.empty() && name != "VEK Message" && name != "VEK Dialog") return id;
        }
        usleep(100000);
    }
    return "";
}

inline std::string WindowName(const std::string& id) {
    return FirstLine(Shell("xdotool getwindowname " + id + " 2>/dev/null"));
}

// Asks the window to close as a window manager does.
inline void CloseWindow(const std::string& id) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return;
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

// Answers every message box with Enter until none comes for a second and a half; how many.
inline int AnswerBoxes() {
    int answered = 0;
    for (;;) {
        std::string box = WaitWindow("VEK Message", 15);
        if (box.empty()) return answered;
        Shell("xdotool windowfocus --sync " + box + " key Return");
        ++answered;
        for (int i = 0; i < 50 && Shell("xdotool search --name '^VEK Message$'").find(box) == 0;
             ++i)
            usleep(100000);
    }
}

inline pid_t Start(const std::string& rw, const std::string& file = "") {
    pid_t pid = fork();
    if (pid == 0) {
        setenv("VEKLE70RW", rw.c_str(), 1);
        setenv("VEK_UI", "fltk", 1);
        std::string program = ProgramPath();
        if (file.empty())
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        else
            execl(program.c_str(), program.c_str(), file.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

inline int WaitExit(pid_t pid) {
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

// Closes the window, answering the boxes that come before and after; the program's exit status.
inline int CloseAnswering(const std::string& id, pid_t pid) {
    AnswerBoxes();
    CloseWindow(id);
    AnswerBoxes();
    return WaitExit(pid);
}

// A read/write root for the program, the user's profile in it holding these lines; its path.
inline std::string RootWithProfile(TestSession& t, const std::string& profile) {
    std::string rw = t.root() + "/lumira";
    std::string user = FirstLine(Shell("id -un"));
    t.WriteFile("lumira/System/" + user + "/VEKRQ.prf", profile);
    OsMakeDirs(rw + "/Temp/" + user, 0700);
    return rw;
}

// The program started on a file, its boxes answered, its window at 100,100 and width x height
// (the menu bar's 25 pixels included); the window's id, "" when none came.
inline std::string StartPlaced(const std::string& rw, const std::string& file, pid_t* pid,
                               int width = 640, int height = 480) {
    *pid = Start(rw, file);
    std::string id = MainWindow(*pid);
    if (id.empty()) return id;
    AnswerBoxes();
    Shell("xdotool windowmove --sync " + id + " 100 100 windowsize --sync " + id + " " +
          std::to_string(width) + " " + std::to_string(height));
    usleep(800000);
    return id;
}

struct Geometry {
    int x = 0, y = 0, w = 0, h = 0;
};

inline Geometry WindowGeometry(const std::string& id) {
    Geometry g;
    std::string text = Shell("xdotool getwindowgeometry " + id);
    size_t at = text.find("Position: ");
    if (at != std::string::npos) std::sscanf(text.c_str() + at, "Position: %d,%d", &g.x, &g.y);
    at = text.find("Geometry: ");
    if (at != std::string::npos) std::sscanf(text.c_str() + at, "Geometry: %dx%d", &g.w, &g.h);
    return g;
}

// xdotool commands (keys, typing, clicks) sent with the focus on the window; each is given
// 0.3 s.
inline void Keys(const std::string& id, const std::string& what) {
    Shell("xdotool windowfocus --sync " + id + " " + what);
    usleep(300000);
}

// A click at (x, y) of the window's client pixels below the menu bar.
inline void Click(const std::string& id, int x, int y, int button = 1) {
    Shell("xdotool mousemove --window " + id + " " + std::to_string(x) + " " +
          std::to_string(y + 25) + " click " + std::to_string(button));
    usleep(300000);
}

// The screen's pixels in a rectangle as 0xRRGGBB, by row, then column, read straight from the
// display (a few milliseconds, so that a test can watch the screen change).
class Shot {
   public:
    Shot(int left, int top, int width, int height) : w_(width), h_(height) {
        pixels_.assign(
            static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)), 0);
        Display* d = XOpenDisplay(nullptr);
        if (!d || width <= 0 || height <= 0) {
            if (d) XCloseDisplay(d);
            return;
        }
        XImage* image = XGetImage(d, DefaultRootWindow(d), left, top, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
        if (image) {
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width) +
                            static_cast<size_t>(x)] =
                        static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF;
            XDestroyImage(image);
        }
        XCloseDisplay(d);
    }
    // The pixel at (x, y) of the shot; 0 outside.
    uint32_t At(int x, int y) const {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return 0;
        return pixels_[static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)];
    }
    // Pixels of the rectangle (shot coordinates) for which pred holds.
    template <typename Pred>
    int Count(int x, int y, int w, int h, Pred pred) const {
        int n = 0;
        for (int row = y; row < y + h; ++row)
            for (int col = x; col < x + w; ++col)
                if (row >= 0 && col >= 0 && row < h_ && col < w_ && pred(At(col, row))) ++n;
        return n;
    }
    int Dark(int x, int y, int w, int h) const {
        return Count(x, y, w, h, [](uint32_t p) { return Dark(p); });
    }
    int Exactly(int x, int y, int w, int h, uint32_t rgb) const {
        return Count(x, y, w, h, [rgb](uint32_t p) { return p == rgb; });
    }
    static bool Dark(uint32_t p) {
        return ((p >> 16) & 0xFF) < 0x60 && ((p >> 8) & 0xFF) < 0x60 && (p & 0xFF) < 0x60;
    }
    // Neither the grey of the window's face nor white nor black: a picture's colours.
    static bool Coloured(uint32_t p) {
        const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        return std::max({r, g, b}) - std::min({r, g, b}) > 40;
    }

   private:
    int w_, h_;
    std::vector<uint32_t> pixels_;
};

}  // namespace lumirax
