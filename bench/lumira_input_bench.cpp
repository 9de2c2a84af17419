// Input in the Lumira edition's data window over a task of 1,000,000 lines on the headless pixel
// screen, through the window procedure and the message queue: a typed byte with its row repaint
// and caret, the vertical thumb dragged to the middle of the file, and wheel notches downwards
// with the repaint each one brings.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_files.h"
#include "core/edit/linelist.h"
#include "core/edit/rows.h"
#include "core/edit/task.h"
#include "core/session/frame.h"
#include "core/session/frontend.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/ui/caret.h"
#include "platform/ui/headless/headless.h"
#include "platform/ui/ui.h"
#include "platform/ui/window.h"
#include "windowed/datapaint.h"
#include "windowed/editframe.h"
#include "windowed/editinput.h"

namespace {

constexpr int kLines = 1000000;
constexpr int kRows = 60, kCols = 200;

// The data window as the frame makes it: its paint by the painter, the rest by EditWindowProc.
int DataProc(UiWindow window, const UiMsg& msg, void* data) {
    Session* s = static_cast<Session*>(data);
    if (msg.code == UI_PAINT) {
        DataWindowPaint(s, window, {msg.x, msg.y, msg.w, msg.h});
        return 0;
    }
    return EditWindowProc(window, msg, data);
}

struct Bench {
    Session* s = nullptr;
    Task* task = nullptr;
    UiWindow data = 0;
};

Bench& Shared() {
    static Bench b = [] {
        Bench out;
        out.s = BenchHeadlessSession("Lumira", kRows, kCols);
        static FrontendHooks hooks;
        EditFrameHooksFill(&hooks);
        FrontendSet(out.s, &hooks);
        std::vector<std::string> lines;
        lines.reserve(kLines);
        for (int i = 0; i < kLines; ++i)
            lines.push_back("       MOVE WS-FIELD-" + std::to_string(i) + " TO OUT-RECORD.");
        out.task = TaskNewFromLines(out.s, lines);
        DisplayFrameLink(out.s, "task", "BENCH");
        out.task->lcmdWidth = 7;
        UiWindowSpec ws;
        ws.className = "VEKEdit";
        ws.rect = {0, 0, kCols * 8 + 4, kRows * 16 + 4};
        ws.visible = true;
        out.data = UiWindowMake(ws, DataProc, out.s);
        EditFrameGet(out.s)->dataWindow = out.data;
        UiWindowFocus(out.data);
        UiPumpPosted();
        return out;
    }();
    return b;
}

// A byte typed at the middle of a page in the middle of the file: the record, its row
// repainted, the caret moved.
void BM_LumiraTypedByte(benchmark::State& state) {
    Bench& b = Shared();
    TaskSetTopLine(b.task, TaskGetDataLine(b.task, kLines / 2));
    FrameRebuild(b.task);
    b.s->insertMode = false;
    int typed = 0;
    for (auto _ : state) {
        if (typed++ % 100 == 0) {
            TaskSetCursorRow(b.task, 30);
            b.task->cursorCol = 8;
        }
        HeadlessType(b.data, "x");
        UiPumpPosted();
    }
    benchmark::DoNotOptimize(UiCaretGet(b.data, nullptr, nullptr));
}
BENCHMARK(BM_LumiraTypedByte)->Unit(benchmark::kMicrosecond);

// The vertical thumb dragged to the middle and back near the top: the line found by its share
// of the file and the window repainted.
void BM_LumiraThumbToMiddle(benchmark::State& state) {
    Bench& b = Shared();
    int position = 50;
    for (auto _ : state) {
        UiMsg m;
        m.window = b.data;
        m.code = UI_SCROLL;
        m.id = UI_SCROLL_THUMBTRACK;
        m.x = position;
        m.y = UI_SCROLLBAR_VERT;
        UiPost(std::move(m));
        UiPumpPosted();
        position = position == 50 ? 2 : 50;
    }
}
BENCHMARK(BM_LumiraThumbToMiddle)->Unit(benchmark::kMicrosecond);

// One wheel notch toward the user ("DOWN 3") and the repaint; back to the top every 100.
void BM_LumiraWheelNotch(benchmark::State& state) {
    Bench& b = Shared();
    VarSet(b.s, "ZMOUSEWHEEL.VSCROLL", "3");
    TaskSetTopLine(b.task, TaskGetDataLine(b.task, 1));
    int notches = 0;
    for (auto _ : state) {
        if (++notches > 100) {
            state.PauseTiming();
            TaskSetTopLine(b.task, TaskGetDataLine(b.task, 1));
            notches = 0;
            state.ResumeTiming();
        }
        HeadlessMouse(b.data, UI_WHEEL, 10, 10, 0, -120);
        UiPumpPosted();
    }
    HeadlessClearShown();
}
BENCHMARK(BM_LumiraWheelNotch)->Unit(benchmark::kMicrosecond);

}  // namespace
