// The file-list FIND and CHANGE over a list of 10,000 files of 100 lines, 1,000 of which hold the
// string: each file loaded whole into a hidden task, searched (or changed and saved) and ended.
// Compared with grep -l -r and sed -i over the same files by bench/flist_compare.sh.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_files.h"
#include "core/files/flist.h"
#include "core/files/flist_multi.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/ui/headless/headless.h"

namespace {

constexpr int kFiles = 10000;
constexpr int kLines = 100;
constexpr int kHolding = 10;  // one file in this many holds the string

struct ListFolder {
    std::string root, dir;
    Session* s = nullptr;
};

// The folder of files (VEK_BENCH_DIR keeps it between runs) and a session over it.
ListFolder& Folder() {
    static ListFolder f = [] {
        ListFolder n;
        n.root = BenchFolder("vekflist");
        n.dir = n.root + "/files";
        std::filesystem::create_directories(n.dir);
        for (int i = 0; i < kFiles; ++i) {
            std::ofstream out(n.dir + "/f" + std::to_string(i) + ".txt");
            for (int l = 0; l < kLines; ++l) {
                out << "line " << l << " of file " << i << " alpha bravo charlie delta";
                if (i % kHolding == 0 && l == kLines / 2) out << " needle";
                out << '\n';
            }
        }
        UiBackendRegister(HeadlessBackend());
        UiBackendSet(HeadlessBackend());
        n.s = BenchFileSession(n.root, n.root);
        n.s->edition = "Lumira";
        VarSet(n.s, "ZFLIST.MAXENTRIES", "20000");
        VarSet(n.s, "ZOPEN.SHOW.FILES", "TRUE");
        VarSet(n.s, "ZBACKUP", "NONE");
        return n;
    }();
    return f;
}

void BM_FlistFind10k(benchmark::State& state) {
    ListFolder& f = Folder();
    int found = 0;
    for (auto _ : state) {
        FlistOpen(f.s, f.dir, "*.*");
        found = PcmdFlistFind(f.s, "needle");
        while (FlistCurrent(f.s)) FlistEnd(f.s);
    }
    state.counters["found"] = found;
}
BENCHMARK(BM_FlistFind10k)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Each run changes the string there and back, so every run changes 1,000 files.
void BM_FlistChange10k(benchmark::State& state) {
    ListFolder& f = Folder();
    int changed = 0;
    bool forth = true;
    for (auto _ : state) {
        FlistOpen(f.s, f.dir, "*.*");
        HeadlessSetAnswers("YES");
        changed = PcmdFlistChange(f.s, forth ? "needle pin" : "pin needle");
        forth = !forth;
        while (FlistCurrent(f.s)) FlistEnd(f.s);
    }
    state.counters["changed"] = changed;
}
BENCHMARK(BM_FlistChange10k)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace
