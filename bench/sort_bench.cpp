// SORT 1 10 of 1,000,000 lines of 64 bytes in memory: random, already sorted and reversed input
// cost the same (the records are ordered by index, not by an unbalanced tree). Only the SORT
// command is timed; the task is built again before each run: from the lines in memory, and
// loaded from a file (its records and texts lie in memory as the loader leaves them).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_files.h"
#include "core/commands/edit_commands.h"
#include "core/edit/sort_command.h"
#include "core/edit/task.h"
#include "core/edit/tasklife.h"
#include "core/session/session.h"
#include "core/session/var.h"

namespace {

constexpr int kLines = 1000000;
constexpr int kLineBytes = 64;

enum Shape { RANDOM = 0, SORTED = 1, REVERSED = 2 };

std::vector<std::string> MakeLines(int shape) {
    std::vector<std::string> lines;
    lines.reserve(kLines);
    std::mt19937 rng(20);
    for (int i = 0; i < kLines; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "%010u", static_cast<unsigned>(rng() % 4000000000u));
        std::string text = std::string(key) + " record " + std::to_string(i) + " ";
        text.resize(kLineBytes, 'x');
        lines.push_back(std::move(text));
    }
    if (shape == SORTED) std::sort(lines.begin(), lines.end());
    if (shape == REVERSED) std::sort(lines.rbegin(), lines.rend());
    return lines;
}

void BM_Sort1MLines(benchmark::State& state) {
    const std::vector<std::string> lines = MakeLines(static_cast<int>(state.range(0)));
    Session* s = SessionCreate();
    EditCommandsInstall(s);
    s->edition = "Tolmar";
    s->edit.rows = 50;
    s->edit.columns = 88;
    for (auto _ : state) {
        state.PauseTiming();
        Task* task = TaskNewFromLines(s, lines);
        state.ResumeTiming();
        if (TaskSort(task, "1 10") != 0) state.SkipWithError("sort failed");
        state.PauseTiming();
        TaskRecordFree(task);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kLines);
    SessionDestroy(s);
}
BENCHMARK(BM_Sort1MLines)
    ->Arg(RANDOM)
    ->Arg(SORTED)
    ->Arg(REVERSED)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_SortLoaded1MLines(benchmark::State& state) {
    const std::vector<std::string> lines = MakeLines(RANDOM);
    const std::string tmpl = BenchFolder("veksort");
    if (tmpl.empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string path = tmpl + "/big.txt";
    {
        std::ofstream out(path, std::ios::binary);
        for (const std::string& l : lines) out << l << '\n';
    }
    Session* s = BenchFileSession(tmpl, tmpl + "/rw", 50, 88);
    s->edition = "Tolmar";
    for (auto _ : state) {
        state.PauseTiming();
        Task* task = TaskNew(s, path, 'E');
        if (!task) {
            state.SkipWithError("load failed");
            break;
        }
        s->edit.files.loadRest(task);
        state.ResumeTiming();
        if (TaskSort(task, "1 10") != 0) state.SkipWithError("sort failed");
        state.PauseTiming();
        task->modified = false;
        TaskDestroy(task);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kLines);
    SessionDestroy(s);
    std::filesystem::remove_all(tmpl);
}
BENCHMARK(BM_SortLoaded1MLines)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
