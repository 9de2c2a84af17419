// The Tolmar edition's file list over a folder of 100,000 files, headless: the whole showing of
// the list (scan, stat, sort, fields, paint), and a page down with its paint at the top of the
// list and at its bottom (the two must be alike).
// Compare the showing with: ls -l DIR >/dev/null
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "bench/bench_files.h"
#include "bench/bench_panel.h"
#include "core/commands/edit_commands.h"
#include "core/files/flist.h"
#include "core/files/flist_commands.h"
#include "core/session/frame.h"
#include "core/session/frontend.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "panel/flist.h"
#include "panel/frames.h"
#include "panel/options.h"
#include "panel/painter.h"
#include "panel/panel.h"
#include "panel/panelstate.h"
#include "panel/winproc.h"
#include "platform/ui/headless/headless.h"
#include "platform/ui/ui.h"

namespace {

constexpr int kFiles = 100000;

const std::string& Folder() {
    static std::string dir = [] {
        std::string d = getenv("VEK_BENCH_DIR") ? getenv("VEK_BENCH_DIR") : BenchFolder("vekflist");
        if (d.empty()) abort();
        for (int i = 0; i < kFiles; ++i) {
            std::string name = d + "/file" + std::to_string((i * 7919) % kFiles) + ".txt";
            if (access(name.c_str(), F_OK) == 0) continue;
            int fd = open(name.c_str(), O_WRONLY | O_CREAT, 0644);
            if (fd < 0 || ftruncate(fd, (i * 31) % 5000) != 0) abort();
            close(fd);
        }
        return d;
    }();
    return dir;
}

Session* Shared() {
    static Session* s = BenchFlistSession(132, 60);
    return s;
}

void EndLists(Session* s) {
    while (FlistCurrent(s)) FlistEnd(s);
}

// The list shown from nothing: scan, stat, sort, fields, the screen composed and painted.
void BM_FlistShow100k(benchmark::State& state) {
    Session* s = Shared();
    const std::string& dir = Folder();
    for (auto _ : state) {
        if (PanelFlistCreate(s, dir, "*.*") != 0) abort();
        PanelPaint(s);
        state.PauseTiming();
        EndLists(s);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FlistShow100k)->Unit(benchmark::kMillisecond);

// DOWN PAGE and its paint, from the top of the list or from near its bottom.
void BM_FlistPageDown(benchmark::State& state) {
    Session* s = Shared();
    if (PanelFlistCreate(s, Folder(), "*.*") != 0) abort();
    FlistWindow* list = FlistCurrent(s);
    const int start = state.range(0) == 0 ? 0 : list->rowCount - 200 * list->rowsShown;
    list->topRow = start;
    int pages = 0;
    for (auto _ : state) {
        if (++pages > 100) {
            list->topRow = start;
            pages = 0;
        }
        PcmdFlistDown(s, "PAGE");
        PanelPaint(s);
    }
    HeadlessClearShown();
    EndLists(s);
}
BENCHMARK(BM_FlistPageDown)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
