// Block line commands on a 1,000,000-line file of 80-byte records numbered in columns 73-80 (each
// target: under 0.5 s): CC/A of 100,000 lines (the copies numbered between their neighbours, the
// lines after them renumbered once), DD of 500,000 lines, and the UNDO of the copy. The argument
// says whether undo is on.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/commands/edit_commands.h"
#include "core/edit/line.h"
#include "core/edit/linecmd.h"
#include "core/edit/linelist.h"
#include "core/edit/task.h"
#include "core/edit/undo.h"
#include "core/session/session.h"

namespace {

constexpr int kLines = 1000000;

// Records numbered 10, 20, 30 ... in columns 73-80; with step 1 every gap is used up, so the
// copies push the numbers of every following line up once.
std::vector<std::string> MakeLines(int step) {
    std::vector<std::string> lines;
    lines.reserve(kLines);
    char num[16];
    for (int i = 1; i <= kLines; ++i) {
        std::string text = "       MOVE WS-FIELD-" + std::to_string(i) + " TO OUT-RECORD.";
        text.resize(72, ' ');
        std::snprintf(num, sizeof num, "%08d", i * step);
        text += num;
        lines.push_back(std::move(text));
    }
    return lines;
}

Session* BenchSession() {
    static Session* s = [] {
        Session* session = SessionCreate();
        EditCommandsInstall(session);
        session->edition = "Lumira";
        session->edit.rows = 50;
        session->edit.columns = 88;
        return session;
    }();
    return s;
}

Task* NumberedTask(const std::vector<std::string>& lines, bool undo) {
    Task* task = TaskNewFromLines(BenchSession(), lines);
    TaskProfileFields& p = task->prof;
    p.maxRecLen = 80;
    p.boundsRight = 80;
    p.numberType = 2;  // STANDARD
    p.numberAuto = 2;  // Incr
    p.numberColStart = 73;
    p.numberColEnd = 80;
    p.numberIncrement = 10;
    if (undo) UndoNew(task);
    return task;
}

struct Typed {
    int line;
    const char* text;
};

// Times one Enter over a fresh task with the commands typed (or, with timeUndo, the UNDO that
// follows it); the task must end with `expect` data lines.
void TimeEnter(benchmark::State& state, const std::vector<std::string>& lines, bool undo,
               const std::vector<Typed>& typed, int expect, bool timeUndo = false) {
    for (auto _ : state) {
        state.PauseTiming();
        Task* task = NumberedTask(lines, undo);
        for (const Typed& t : typed) {
            LineRecord* line = TaskGetDataLine(task, t.line);
            LineCmdFieldSet(task, line, t.text);
            TaskLineCmdAdd(task, line);
        }
        if (!timeUndo) state.ResumeTiming();
        LineCmdProcess(task);
        if (timeUndo) {
            state.ResumeTiming();
            UndoExecute(task);
        }
        state.PauseTiming();
        if (TaskGetDataLineCount(task) != expect) state.SkipWithError("unexpected line count");
        TaskRecordFree(task);
        state.ResumeTiming();
    }
}

const std::vector<Typed> kCopy = {{1, "CC"}, {100000, "CC"}, {500000, "A"}};

void BM_CopyBlockNumbersWithRoom(benchmark::State& state) {
    TimeEnter(state, MakeLines(10), state.range(0) != 0, kCopy, kLines + 100000);
}
BENCHMARK(BM_CopyBlockNumbersWithRoom)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_CopyBlockRenumbersTheRest(benchmark::State& state) {
    TimeEnter(state, MakeLines(1), state.range(0) != 0, kCopy, kLines + 100000);
}
BENCHMARK(BM_CopyBlockRenumbersTheRest)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_DeleteBlock(benchmark::State& state) {
    TimeEnter(state, MakeLines(10), state.range(0) != 0, {{200001, "DD"}, {700000, "DD"}},
              kLines - 500000);
}
BENCHMARK(BM_DeleteBlock)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_UndoCopyBlock(benchmark::State& state) {
    TimeEnter(state, MakeLines(10), true, kCopy, kLines, true);
}
BENCHMARK(BM_UndoCopyBlock)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
