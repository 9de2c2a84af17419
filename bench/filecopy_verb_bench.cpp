// COPY..., DELETE and MOVE... of a tree of 10,000 files (100 folders of 100 files of 1 KB), as a
// file list runs them (the target known, so no dialog; no questions). Compare with
//   cp -r SRC DST   and   rm -rf DST   on the same tree (bench/compare.sh prints the folder).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_files.h"
#include "core/files/filecopy_verb.h"
#include "core/files/filedelete.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/ui/headless/headless.h"
#include "platform/ui/ui.h"

namespace {

namespace fs = std::filesystem;

struct TreeBench {
    std::string root = BenchFolder("vekcopytree");
    std::string src = root + "/src";
    Session* s = nullptr;

    TreeBench() {
        std::string block(1024, 'x');
        for (int d = 0; d < 100; ++d) {
            std::string folder = src + "/d" + std::to_string(d);
            fs::create_directories(folder);
            for (int f = 0; f < 100; ++f)
                std::ofstream(folder + "/f" + std::to_string(f) + ".txt") << block;
        }
        UiBackendRegister(HeadlessBackend());
        UiBackendSet(HeadlessBackend());
        fs::create_directories(root + "/rw");
        s = BenchFileSession(root, root + "/rw");
        // The Tolmar edition without confirmation asks nothing before a folder's deletion.
        s->edition = "Tolmar";
        VarSet(s, "ZFLOPTION.CONFIRMDELETE", "FALSE");
        VarSet(s, "ZCOPY.OVERWRITE", "ALWAYS");
    }
    // A fresh empty target folder; the next file of an operation goes there without the dialog.
    std::string Target() {
        std::string t = root + "/t";
        fs::remove_all(t);
        fs::create_directories(t);
        VarSet(s, "ZCOPY.TO", t);
        VarSet(s, "ZCOPY.TODONE", "TRUE");
        return t;
    }
};

TreeBench& Tree() {
    static TreeBench tree;
    return tree;
}

void BM_CopyTree10k(benchmark::State& state) {
    TreeBench& b = Tree();
    for (auto _ : state) {
        state.PauseTiming();
        b.Target();
        HeadlessClearShown();
        state.ResumeTiming();
        FileCopyVerb(b.s, b.src);
    }
}
BENCHMARK(BM_CopyTree10k)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DeleteTree10k(benchmark::State& state) {
    TreeBench& b = Tree();
    for (auto _ : state) {
        state.PauseTiming();
        std::string copy = b.root + "/gone";
        fs::remove_all(copy);
        fs::copy(b.src, copy, fs::copy_options::recursive);
        state.ResumeTiming();
        FileDelete(b.s, copy);
    }
}
BENCHMARK(BM_DeleteTree10k)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MoveTree10k(benchmark::State& state) {
    TreeBench& b = Tree();
    for (auto _ : state) {
        state.PauseTiming();
        std::string moving = b.root + "/moving";
        fs::remove_all(moving);
        fs::copy(b.src, moving, fs::copy_options::recursive);
        b.Target();
        HeadlessClearShown();
        state.ResumeTiming();
        FileMoveVerb(b.s, moving);
    }
}
BENCHMARK(BM_MoveTree10k)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
