// SAVE of a 1,000,000-line RECFM V file (64-byte records, 65 MB) loaded from disk, after every
// line was changed, and SAVEAS of it: only the save is timed.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_files.h"
#include "core/edit/line.h"
#include "core/edit/task.h"
#include "core/edit/tasklife.h"
#include "core/files/filesave.h"
#include "core/files/saveas.h"
#include "core/session/session.h"
#include "core/session/var.h"

namespace {

// The 1,000,000-line file written in a folder of its own and opened for edit; null (the state
// told why) when that fails.
struct BigFile {
    std::string dir;
    Session* s = nullptr;
    Task* task = nullptr;
    ~BigFile() {
        if (task) TaskDestroy(task);
        if (s) SessionDestroy(s);
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
};

bool BigFileOpen(benchmark::State& state, const char* prefix, int n, BigFile* big) {
    big->dir = BenchFolder(prefix);
    if (big->dir.empty()) {
        state.SkipWithError("no temporary folder");
        return false;
    }
    const std::string path = big->dir + "/big.txt";
    {
        std::ofstream out(path, std::ios::binary);
        std::string l;
        for (int i = 0; i < n; ++i) {
            l = "record " + std::to_string(i) + " ";
            l.resize(64, 'x');
            l += '\n';
            out << l;
        }
    }
    big->s = BenchFileSession(big->dir, big->dir + "/rw");
    big->task = TaskNew(big->s, path, 'E');
    if (!big->task) state.SkipWithError("load failed");
    return big->task != nullptr;
}

void BM_Save1MLines(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    BigFile big;
    if (!BigFileOpen(state, "veksave", n, &big)) return;
    Task* task = big.task;
    int64_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (LineRecord* l = task->first; l; l = l->next)
            if (l->kind == LineKind::DATA) l->text[0] = l->text[0] == 'r' ? 'R' : 'r';
        task->modified = true;
        task->quietSave = true;
        state.ResumeTiming();
        if (FileSave(task, 0) != 0) state.SkipWithError("save failed");
        bytes += 65 * static_cast<int64_t>(n);
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_Save1MLines)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);

// SAVEAS of the same file: two names in turn, each save writing a file of its own as a user's
// SAVEAS does.
void BM_SaveAs1MLines(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    BigFile big;
    if (!BigFileOpen(state, "veksaveas", n, &big)) return;
    int round = 0;
    int64_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string target = big.dir + (round++ % 2 ? "/copy1.txt" : "/copy2.txt");
        std::error_code ec;
        std::filesystem::remove(target, ec);
        big.task->quietSave = true;
        state.ResumeTiming();
        if (SaveAsApply(big.task, target) != 0) state.SkipWithError("save failed");
        bytes += 65 * static_cast<int64_t>(n);
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_SaveAs1MLines)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
