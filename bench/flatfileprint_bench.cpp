// FlatFilePrint of a 1,000,000-line 64 MB file straight from disk into a sink that only counts
// what it is given: reading, cutting into records and the layout, without the PDF.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_files.h"
#include "core/files/flatfileprint.h"
#include "core/session/session.h"
#include "core/session/var.h"

namespace {

void BM_FlatFilePrint1M(benchmark::State& state) {
    const std::string folder = BenchFolder("vekflatprint");
    const std::string path = folder + "/big.txt";
    {
        std::ofstream out(path, std::ios::binary);
        for (int i = 0; i < 1000000; ++i) {
            std::string text = "record " + std::to_string(i) + " of the flat file ";
            text.resize(63, 'x');
            out << text << '\n';
        }
        std::ofstream(folder + "/TXT.fp") << "Recfm=VARIABLE\nMaxRecLen=200\n";
        std::ofstream(folder + "/BENCH.pstl") << "HdrShow=TRUE\nFtrShow=TRUE\n";
    }
    Session* s = BenchFileSession(folder, folder + "/rw");
    VarSet(s, "ZPROFILE", "TXT");
    VarSet(s, "ZPATH.PRINTSTYLES", folder);
    VarSet(s, "ZPRNSTYLE", "BENCH");
    VarSet(s, "ZDATEFORMAT", "ISO");
    s->edit.print.open = BenchCountingSinkOpen;
    for (auto _ : state) {
        gBenchPrintCounts = BenchPrintCounts{};
        FlatFilePrint(s, path, path);
    }
    state.counters["texts"] = static_cast<double>(gBenchPrintCounts.texts);
    SessionDestroy(s);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FlatFilePrint1M)->Unit(benchmark::kMillisecond);

}  // namespace
