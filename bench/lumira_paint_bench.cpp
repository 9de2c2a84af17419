// The Lumira edition's data window over a task of 1,000,000 lines on the headless pixel screen: a
// full repaint of 60 rows by 200 columns at the top of the file and near its bottom (the two must
// be alike), and DOWN (PF8) with the repaint that follows at both ends.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_files.h"
#include "core/edit/linelist.h"
#include "core/edit/rows.h"
#include "core/edit/task.h"
#include "core/session/command.h"
#include "core/session/frame.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/ui/headless/headless.h"
#include "platform/ui/ui.h"
#include "platform/ui/window.h"
#include "windowed/datapaint.h"

namespace {

constexpr int kLines = 1000000;
constexpr int kRows = 60, kCols = 200;

int NoProc(UiWindow, const UiMsg&, void*) {
    return 1;
}

struct Bench {
    Session* s = nullptr;
    Task* task = nullptr;
    DataPaintView view;
    UiRect all;
};

Bench& Shared() {
    static Bench b = [] {
        Bench out;
        out.s = BenchHeadlessSession("Lumira", kRows, kCols);
        std::vector<std::string> lines;
        lines.reserve(kLines);
        for (int i = 0; i < kLines; ++i) {
            std::string text = "       MOVE WS-FIELD-" + std::to_string(i) + " TO OUT-RECORD.";
            text.resize(250, ' ');
            lines.push_back(std::move(text));
        }
        out.task = TaskNewFromLines(out.s, lines);
        out.task->prof.maxRecLen = 255;
        DisplayFrameLink(out.s, "task", "BENCH");
        out.task->lcmdWidth = 7;
        UiWindowSpec ws;
        ws.className = "VEKData";
        ws.rect = {0, 0, kCols * 8 + 4, kRows * 16 + 4};
        ws.visible = true;
        out.view.window = UiWindowMake(ws, NoProc, nullptr);
        out.view.rows = kRows;
        out.view.cols = kCols;
        out.all = ws.rect;
        return out;
    }();
    return b;
}

// One page further from the given line each time, the whole window painted.
void BM_LumiraPageRepaint(benchmark::State& state) {
    Bench& b = Shared();
    const int start = static_cast<int>(state.range(0));
    int line = start;
    for (auto _ : state) {
        line += kRows;
        if (line > start + 100 * kRows) line = start;
        TaskSetTopLine(b.task, TaskGetDataLine(b.task, line));
        FrameRebuild(b.task);
        DataWindowPaint(b.s, b.task, b.view, b.all);
        benchmark::DoNotOptimize(HeadlessWindowGrid(b.view.window));
    }
    state.counters["rows"] = kRows;
    state.counters["cols"] = kCols;
}
BENCHMARK(BM_LumiraPageRepaint)->Arg(1)->Arg(kLines - 20000)->Unit(benchmark::kMicrosecond);

// DOWN a page (PF8), then the full repaint.
void BM_LumiraPf8(benchmark::State& state) {
    Bench& b = Shared();
    const int start = static_cast<int>(state.range(0));
    TaskSetTopLine(b.task, TaskGetDataLine(b.task, start));
    int pages = 0;
    for (auto _ : state) {
        if (++pages > 100) {
            state.PauseTiming();
            TaskSetTopLine(b.task, TaskGetDataLine(b.task, start));
            pages = 0;
            state.ResumeTiming();
        }
        PrimaryCommandRun(b.s, "DOWN");
        DataWindowPaint(b.s, b.task, b.view, b.all);
    }
    HeadlessClearShown();
}
BENCHMARK(BM_LumiraPf8)->Arg(1)->Arg(kLines - 20000)->Unit(benchmark::kMicrosecond);

}  // namespace
