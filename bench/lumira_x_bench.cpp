// The Lumira program on a 1,000,000-line file under a real X display (DISPLAY set, as under
// xvfb-run): a wheel notch and a Page Down or Page Up key sent through XTest, each timed from the
// event to the moment the data window's rows on the screen show the new lines: the X round trip,
// the command and the repaint, as a user waits for them. Without a display the benchmarks say so.
#include <benchmark/benchmark.h>

#ifdef VEK_BENCH_X
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/xvfb.h"

namespace {

constexpr int kLines = 1000000;
constexpr int kWidth = 1000, kHeight = 800;  // the window, its menu bar included

struct Program {
    Display* display = nullptr;
    pid_t pid = 0;
    int left = 0, top = 0;  // the window's client area on the screen
    std::string folder;
    std::string error;

    ~Program() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (display) XCloseDisplay(display);
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }

    // The data window's rows as they are on the screen now.
    std::vector<unsigned long> Rows() const {
        std::vector<unsigned long> px;
        XImage* image = XGetImage(display, DefaultRootWindow(display), left + 60, top + 110, 400,
                                  80, AllPlanes, ZPixmap);
        if (!image) return px;
        px.reserve(400 * 80);
        for (int y = 0; y < 80; y += 2)
            for (int x = 0; x < 400; ++x) px.push_back(XGetPixel(image, x, y));
        XDestroyImage(image);
        return px;
    }

    // Sends the event and waits until the rows change; the milliseconds it took (-1: they did
    // not within two seconds).
    template <typename Send>
    double Timed(Send send) const {
        const std::vector<unsigned long> before = Rows();
        const auto start = std::chrono::steady_clock::now();
        send();
        XFlush(display);
        for (;;) {
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            if (Rows() != before) return ms;
            if (ms > 2000) return -1;
        }
    }
};

Program& Shared() {
    static Program p = [] {
        Program out;
        out.display = XOpenDisplay(nullptr);
        if (!out.display) {
            out.error = "no X display: run under xvfb-run";
            return out;
        }
        char pattern[] = "/tmp/vek_lumira_x_XXXXXX";
        out.folder = mkdtemp(pattern) ? pattern : "";
        const std::string file = out.folder + "/big.txt";
        {
            std::ofstream text(file);
            for (int i = 1; i <= kLines; ++i)
                text << "       MOVE WS-FIELD-" << i << " TO OUT-RECORD.\n";
        }
        const std::string user = Shell("id -un").substr(0, Shell("id -un").find('\n'));
        std::filesystem::create_directories(out.folder + "/rw/System/" + user);
        std::filesystem::create_directories(out.folder + "/rw/Temp/" + user);
        std::ofstream(out.folder + "/rw/System/" + user + "/VEKRQ.prf")
            << "ZENTERKEYFIRSTTIME=TRUE\nZENTER.STYLE=Windows\n";
        out.pid = fork();
        if (out.pid == 0) {
            setenv("VEKLE70RW", (out.folder + "/rw").c_str(), 1);
            setenv("VEK_UI", "fltk", 1);
            const std::string program = std::string(VEK_BIN_DIR) + "/LumiraEdition";
            execl(program.c_str(), program.c_str(), file.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        std::string id;
        for (int i = 0; i < 300 && id.empty(); ++i) {
            id = Shell("xdotool search --onlyvisible --pid " + std::to_string(out.pid) +
                       " 2>/dev/null");
            if (id.empty()) usleep(100000);
        }
        if (id.empty()) {
            out.error = "the program showed no window";
            return out;
        }
        id = id.substr(0, id.find('\n'));
        Shell("xdotool windowmove --sync " + id + " 0 0 windowsize --sync " + id + " " +
              std::to_string(kWidth) + " " + std::to_string(kHeight));
        usleep(500000);
        out.left = 0;
        out.top = 25;
        // The pointer over the data window, a click there for the keys.
        XTestFakeMotionEvent(out.display, -1, out.left + 300, out.top + 300, CurrentTime);
        XTestFakeButtonEvent(out.display, 1, True, CurrentTime);
        XTestFakeButtonEvent(out.display, 1, False, CurrentTime);
        XSync(out.display, False);
        usleep(300000);
        return out;
    }();
    return p;
}

void Record(benchmark::State& state, double ms) {
    if (ms < 0) {
        state.SkipWithError("the rows did not change");
        return;
    }
    state.SetIterationTime(ms / 1000.0);
}

// A notch down, then one up: the first rows show other lines each time.
void BM_LumiraXWheelNotch(benchmark::State& state) {
    Program& p = Shared();
    if (!p.error.empty()) {
        state.SkipWithError(p.error.c_str());
        return;
    }
    int button = 5;
    for (auto _ : state) {
        Record(state, p.Timed([&] {
            XTestFakeButtonEvent(p.display, static_cast<unsigned>(button), True, CurrentTime);
            XTestFakeButtonEvent(p.display, static_cast<unsigned>(button), False, CurrentTime);
        }));
        button = button == 5 ? 4 : 5;
    }
    state.counters["lines"] = kLines;
}
BENCHMARK(BM_LumiraXWheelNotch)->UseManualTime()->Unit(benchmark::kMillisecond);

// Page Down, then Page Up: a whole window of other lines each time.
void BM_LumiraXPageKey(benchmark::State& state) {
    Program& p = Shared();
    if (!p.error.empty()) {
        state.SkipWithError(p.error.c_str());
        return;
    }
    bool down = true;
    for (auto _ : state) {
        const KeyCode key = XKeysymToKeycode(p.display, down ? XK_Next : XK_Prior);
        Record(state, p.Timed([&] {
            XTestFakeKeyEvent(p.display, key, True, CurrentTime);
            XTestFakeKeyEvent(p.display, key, False, CurrentTime);
        }));
        down = !down;
    }
    state.counters["lines"] = kLines;
}
BENCHMARK(BM_LumiraXPageKey)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

#else

namespace {

void BM_LumiraXWheelNotch(benchmark::State& state) {
    state.SkipWithError("built without X11 and XTest");
}
BENCHMARK(BM_LumiraXWheelNotch);

}  // namespace

#endif
