// MERGEMSG of 10,000 messages and LABELS RESTORE of 10,000 labels into a task of 1,000,000
// lines: each line is found by its ordinal, so neither walks the file once per item.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_files.h"
#include "core/edit/mergemsg.h"
#include "core/edit/task.h"
#include "core/files/labelfile.h"
#include "core/session/session.h"
#include "platform/os/files.h"
#include "platform/os/tempfile.h"

namespace {

constexpr int kLines = 1000000;
constexpr int kItems = 10000;

struct Fixture {
    std::string folder = BenchFolder("vekmerge");
    Session* s = BenchFileSession(folder, folder + "/rw", 40, 80);
    std::vector<std::string> lines;
    Fixture() {
        lines.reserve(kLines);
        for (int i = 0; i < kLines; ++i)
            lines.push_back("       MOVE WS-FIELD-" + std::to_string(i));
        std::string messages = "big.c\n";
        std::string labels;
        for (int i = 0; i < kItems; ++i) {
            int line = 1 + i * (kLines / kItems);
            messages += "big.c(" + std::to_string(line) + ",5) : warning number " +
                        std::to_string(i) + "\n";
            // .A .. .Y, then two letters and more: no name starts with Z.
            std::string name;
            for (int n = i;; n = n / 25 - 1) {
                name.insert(name.begin(), static_cast<char>('A' + n % 25));
                if (n < 25) break;
            }
            labels += "." + name + " = " + std::to_string(line) + "\n";
        }
        OsWriteFileWhole(folder + "/msgs.err", messages);
        OsMakeDirs(folder + "/$LabelFiles", 0700);
        OsWriteFileWhole(folder + "/$LabelFiles/big.c.vekl", labels);
    }
    Task* NewTask() { return TaskNewFromLines(s, lines, 'E', folder + "/big.c"); }
};

Fixture& Shared() {
    static Fixture f;
    return f;
}

// Each run on a fresh task; only the work itself is timed.
template <typename Work>
void OnFreshTasks(benchmark::State& state, Work work) {
    Fixture& f = Shared();
    for (auto _ : state) {
        state.PauseTiming();
        Task* task = f.NewTask();
        state.ResumeTiming();
        work(f, task);
        state.PauseTiming();
        TaskRecordFree(task);
        state.ResumeTiming();
    }
}

void BM_MergeMsg10kInto1M(benchmark::State& state) {
    OnFreshTasks(state, [&state](Fixture& f, Task* task) {
        int before = task->lineCount;
        benchmark::DoNotOptimize(MergeMessages(*f.s, *task, f.folder + "/msgs.err"));
        state.counters["notes"] = task->lineCount - before;
    });
}
BENCHMARK(BM_MergeMsg10kInto1M)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LabelsRestore10kInto1M(benchmark::State& state) {
    OnFreshTasks(
        state, [&state](Fixture&, Task* task) { state.counters["labels"] = LabelsRestore(task); });
}
BENCHMARK(BM_LabelsRestore10kInto1M)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
