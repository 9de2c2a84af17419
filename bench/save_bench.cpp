// SAVE of a 1,000,000-line RECFM V file (64-byte records, 65 MB) loaded from disk, after every
// line was changed: only the save is timed.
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
#include "core/session/session.h"
#include "core/session/var.h"

namespace {

void BM_Save1MLines(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string tmpl = BenchFolder("veksave");
    if (tmpl.empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string path = tmpl + "/big.txt";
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
    Session* s = BenchFileSession(tmpl, tmpl + "/rw");
    Task* task = TaskNew(s, path, 'E');
    if (!task) {
        state.SkipWithError("load failed");
        return;
    }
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
    TaskDestroy(task);
    SessionDestroy(s);
    std::error_code ec;
    std::filesystem::remove_all(tmpl, ec);
}
BENCHMARK(BM_Save1MLines)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
