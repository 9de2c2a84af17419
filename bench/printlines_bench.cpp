// PrintLines laying out 100,000 lines of 72 bytes with the shipped DEFAULT style's header, footer
// and form feeds (A4 at 10 points) on a sink that only counts what it is given: the layout's own
// cost, without the PDF. Pages are handed on as they are made, so memory stays flat whatever the
// line count.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_files.h"
#include "core/commands/edit_commands.h"
#include "core/edit/printlines.h"
#include "core/edit/task.h"
#include "core/edit/tasklife.h"
#include "core/session/session.h"
#include "core/session/var.h"

namespace {

constexpr int kLines = 100000;

void BM_PrintLines100k(benchmark::State& state) {
    std::vector<std::string> lines;
    for (int i = 0; i < kLines; ++i) {
        std::string text = "    record " + std::to_string(i) + " of the printed file ";
        text.resize(72, 'x');
        lines.push_back(std::move(text));
    }
    Session* s = SessionCreate();
    EditCommandsInstall(s);
    const std::string folder = BenchFolder("vekprint");
    {
        std::ofstream style(folder + "/BENCH.pstl");
        style << "HdrShow=TRUE\nFtrShow=TRUE\nFormFeed=TRUE\n";
    }
    VarSet(s, "ZPATH.PRINTSTYLES", folder);
    VarSet(s, "ZPRNSTYLE", "BENCH");
    VarSet(s, "ZDATEFORMAT", "ISO");
    s->edit.print.open = BenchCountingSinkOpen;
    Task* task = TaskNewFromLines(s, lines);
    for (auto _ : state) {
        gBenchPrintCounts = BenchPrintCounts{};
        PrintLines(s, 0, task->first, task->last, "/bench/printed.txt", PRINT_ALL);
    }
    state.counters["pages"] = static_cast<double>(gBenchPrintCounts.pages);
    state.counters["texts"] = static_cast<double>(gBenchPrintCounts.texts);
    TaskRecordFree(task);
    SessionDestroy(s);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PrintLines100k)->Unit(benchmark::kMillisecond);

}  // namespace
