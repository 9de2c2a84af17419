// The Tolmar edition's edit view over a task of 1,000,000 lines, headless: what one page costs to
// compose and paint, at the top of the file and near its bottom (the two must be alike), and PF8
// (DOWN) through the window procedure at both ends.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/commands/edit_commands.h"
#include "core/edit/linelist.h"
#include "core/edit/rows.h"
#include "core/edit/task.h"
#include "core/session/frame.h"
#include "core/session/frontend.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "panel/editview.h"
#include "panel/fixedrows.h"
#include "panel/options.h"
#include "panel/painter.h"
#include "panel/panel.h"
#include "panel/panelstate.h"
#include "panel/winproc.h"
#include "platform/ui/headless/headless.h"
#include "platform/ui/ui.h"

namespace {

constexpr int kLines = 1000000;

struct Bench {
    Session* s = nullptr;
    Task* task = nullptr;
};

Bench& Shared() {
    static Bench b = [] {
        Bench out;
        UiBackendRegister(HeadlessBackend());
        UiBackendSet(HeadlessBackend());
        out.s = SessionCreate();
        EditCommandsInstall(out.s);
        out.s->edition = "Tolmar";
        PanelDisplayOptionsDefaults(out.s);
        static FrontendHooks hooks;
        EditViewHooksFill(&hooks);
        FrontendSet(out.s, &hooks);
        out.s->mainWindow = UiWindowCreate("VEK", PanelMainWindowProc, out.s);
        PanelResize(out.s, 132, 60);
        EditViewLayout(out.s);
        std::vector<std::string> lines;
        lines.reserve(kLines);
        for (int i = 0; i < kLines; ++i) {
            std::string text = "       MOVE WS-FIELD-" + std::to_string(i) + " TO OUT-RECORD.";
            text.resize(80, ' ');
            lines.push_back(std::move(text));
        }
        out.task = TaskNewFromLines(out.s, lines);
        DisplayFrameLink(out.s, "task", "BENCH");
        out.task->lcmdWidth = 7;
        VarSet(out.s, "ZPF08.MAP", "DOWN");
        EditViewRefresh(out.task);
        return out;
    }();
    return b;
}

// One page further from the given line each time, the view composed and painted.
void BM_PageRedraw(benchmark::State& state) {
    Bench& b = Shared();
    Panel* p = SessionGetPanel(b.s);
    const int start = static_cast<int>(state.range(0));
    const int page = b.s->edit.rows;
    int line = start;
    for (auto _ : state) {
        line += page;
        if (line > start + 100 * page) line = start;
        TaskSetTopLine(b.task, TaskGetDataLine(b.task, line));
        EditViewRefresh(b.task);
        PanelPaint(b.s);
        benchmark::DoNotOptimize(p->grid.cells.data());
    }
    state.counters["rows"] = page;
}
BENCHMARK(BM_PageRedraw)->Arg(1)->Arg(kLines - 20000)->Unit(benchmark::kMicrosecond);

// PF8 pressed through the window procedure, then the paint that follows.
void BM_Pf8(benchmark::State& state) {
    Bench& b = Shared();
    const int start = static_cast<int>(state.range(0));
    TaskSetTopLine(b.task, TaskGetDataLine(b.task, start));
    int pages = 0;
    UiMsg key;
    key.window = b.s->mainWindow;
    key.code = UI_KEY;
    key.key.code = UIK_F8;
    for (auto _ : state) {
        if (++pages > 100) {
            state.PauseTiming();
            TaskSetTopLine(b.task, TaskGetDataLine(b.task, start));
            pages = 0;
            state.ResumeTiming();
        }
        UiSend(key);
        PanelPaint(b.s);
    }
    HeadlessClearShown();
}
BENCHMARK(BM_Pf8)->Arg(1)->Arg(kLines - 20000)->Unit(benchmark::kMicrosecond);

}  // namespace
