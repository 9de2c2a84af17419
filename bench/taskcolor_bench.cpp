// Colouring a 1,000,000-line C source of 80-byte lines through its edit task, as COLORMAP and
// RECOLOR do: every line in order, colour buffers made on the first pass (target: under 0.5 s),
// then again over the buffers already there.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/csource.h"
#include "core/commands/edit_commands.h"
#include "core/edit/color_task.h"
#include "core/edit/line.h"
#include "core/edit/task.h"
#include "core/edit/taskprofile.h"
#include "core/profiles/profile.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/os/env.h"
#include "platform/os/files.h"

namespace {

constexpr int kLines = 1000000;
constexpr size_t kWidth = 80;

Task* MakeTask(Session* s) {
    std::vector<std::string> lines;
    lines.reserve(kLines);
    for (int i = 0; i < kLines; ++i) lines.push_back(CSourceLine(static_cast<size_t>(i), kWidth));
    Task* task = TaskNewFromLines(s, lines, 'E', "/tmp/big.c");
    TaskProfileAttach(task, FileProfileRead(s, "C"));
    return task;
}

struct BigTask {
    Session* s = nullptr;
    Task* task = nullptr;
    BigTask() {
        s = SessionCreate();
        EditCommandsInstall(s);
        s->installFolder = OsDirName(OsProgramPath()) + "/../share/vek/Tolmar";
        VarSet(s, "ZPATH.COLORIZATION", s->installFolder + "/Profiles");
        VarSet(s, "ZPATH.FILEPROFILES", s->installFolder + "/Profiles");
        s->edit.rows = 40;
        s->edit.columns = 80;
        task = MakeTask(s);
    }
    ~BigTask() {
        TaskRecordFree(task);
        SessionDestroy(s);
    }
};

// Every line coloured afresh: its colour buffer is made too.
void BM_TaskColorFresh(benchmark::State& state) {
    BigTask big;
    if (!TaskClrDef(big.task)) state.SkipWithError("the C colorization was not loaded");
    for (auto _ : state) {
        state.PauseTiming();
        for (LineRecord* l = big.task->first; l; l = l->next)
            if (LineColorBuf(l)) LineColorBufFree(big.task, l);
        state.ResumeTiming();
        TaskRecolor(big.task);
    }
}
BENCHMARK(BM_TaskColorFresh)->Unit(benchmark::kMillisecond)->Iterations(3);

// RECOLOR over colour buffers already there.
void BM_TaskRecolor(benchmark::State& state) {
    BigTask big;
    if (!TaskClrDef(big.task)) state.SkipWithError("the C colorization was not loaded");
    TaskRecolor(big.task);
    for (auto _ : state) TaskRecolor(big.task);
}
BENCHMARK(BM_TaskRecolor)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
