// A task of 1,000,000 lines of 80 bytes: what a line costs in memory, how long building the task
// takes, and that rebuilding the frame deep in the file and finding a line by its ordinal do not
// depend on where in the file they happen.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <random>
#include <string>
#include <vector>

#include "core/commands/edit_commands.h"
#include "core/edit/arena.h"
#include "core/edit/exclude.h"
#include "core/edit/line.h"
#include "core/edit/linelist.h"
#include "core/edit/rows.h"
#include "core/edit/task.h"
#include "core/session/session.h"

namespace {

constexpr int kLines = 1000000;
constexpr int kLineBytes = 80;

std::vector<std::string> MakeLines() {
    std::vector<std::string> lines;
    lines.reserve(kLines);
    for (int i = 0; i < kLines; ++i) {
        std::string text = "       MOVE WS-FIELD-" + std::to_string(i) + " TO OUT-RECORD.";
        text.resize(kLineBytes, ' ');
        lines.push_back(std::move(text));
    }
    return lines;
}

size_t HeapInUse() {
    struct mallinfo2 mi = mallinfo2();
    return mi.uordblks + mi.hblkhd;
}

Session* BenchSession() {
    static Session* s = [] {
        Session* session = SessionCreate();
        EditCommandsInstall(session);
        session->edition = "Tolmar";
        session->edit.rows = 50;
        session->edit.columns = 88;
        return session;
    }();
    return s;
}

// One task shared by the benchmarks that only read it.
Task* SharedTask() {
    static Task* task = [] {
        std::vector<std::string> lines = MakeLines();
        return TaskNewFromLines(BenchSession(), lines);
    }();
    return task;
}

void BM_BuildTask(benchmark::State& state) {
    std::vector<std::string> lines = MakeLines();
    Session* s = BenchSession();
    for (auto _ : state) {
        size_t before = HeapInUse();
        Task* task = TaskNewFromLines(s, lines);
        // The line records' chunks come from their own address range, not the heap.
        size_t after = HeapInUse() + task->pool->LineBytesReserved();
        const double perLine = static_cast<double>(after - before) / kLines;
        state.counters["bytes_per_line"] = perLine;
        state.counters["x_text"] = perLine / kLineBytes;
        state.counters["pool_bytes_per_line"] =
            static_cast<double>(task->pool->BytesReserved()) / kLines;
        state.counters["record_bytes"] = sizeof(LineRecord);
        state.PauseTiming();
        TaskRecordFree(task);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildTask)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FrameRebuildAt(benchmark::State& state) {
    Task* task = SharedTask();
    task->topLine = TaskGetDataLine(task, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        FrameRebuild(task);
        benchmark::DoNotOptimize(task->rows[49]);
    }
}
BENCHMARK(BM_FrameRebuildAt)->Arg(1)->Arg(500000)->Arg(999950);

void BM_DataLineByOrdinal(benchmark::State& state) {
    Task* task = SharedTask();
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> pick(1, kLines);
    for (auto _ : state) benchmark::DoNotOptimize(TaskGetDataLine(task, pick(rng)));
}
BENCHMARK(BM_DataLineByOrdinal);

// After an insert the ordinals are rebuilt once (one renumbering pass), then lookups are direct.
void BM_RenumberAfterInsert(benchmark::State& state) {
    Task* task = SharedTask();
    LineRecord* before = TaskGetDataLine(task, kLines / 2);
    for (auto _ : state) {
        LineRecord* line = LineNew(task, LineKind::DATA, "inserted");
        TaskLineInsert(task, before, line);
        benchmark::DoNotOptimize(TaskGetDataLine(task, kLines));
        state.PauseTiming();
        TaskLinesDelete(task, line, 1, true, true);
        TaskRenumber(task);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RenumberAfterInsert)->Unit(benchmark::kMillisecond);

// A frame whose second row is the marker of 999,000 hidden lines.
void BM_FrameRebuildOverHiddenRun(benchmark::State& state) {
    std::vector<std::string> lines = MakeLines();
    Task* task = TaskNewFromLines(BenchSession(), lines);
    for (int i = 10; i < 999010; ++i) LineExclude(task, TaskGetDataLine(task, i));
    ExcludedMarkersRebuild(task);
    task->topLine = TaskGetDataLine(task, 9);
    for (auto _ : state) {
        FrameRebuild(task);
        benchmark::DoNotOptimize(task->rows[49]);
    }
    TaskRecordFree(task);
}
BENCHMARK(BM_FrameRebuildOverHiddenRun);

void BM_ExcludedMarkersRebuild(benchmark::State& state) {
    std::vector<std::string> lines = MakeLines();
    Task* task = TaskNewFromLines(BenchSession(), lines);
    for (int i = 1; i <= kLines; i += 10) LineExclude(task, TaskGetDataLine(task, i));
    for (auto _ : state) ExcludedMarkersRebuild(task);
    TaskRecordFree(task);
}
BENCHMARK(BM_ExcludedMarkersRebuild)->Unit(benchmark::kMillisecond);

}  // namespace
