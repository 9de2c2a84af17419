// Macros driving the editor through VEKSERVICE on a 100,000-line task: a walk that moves down a
// line, reads it, upper-cases it and sets it back on every line (undo off and on); and QUERY
// LINE_LABEL and XSTATUS of every line by its number, which must not walk from the first line.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_files.h"
#include "core/edit/task.h"
#include "core/edit/tasklife.h"
#include "core/edit/undo.h"
#include "core/session/command.h"
#include "core/session/frame.h"
#include "core/session/session.h"
#include "core/session/tasklist.h"
#include "platform/os/tempfile.h"

namespace {

constexpr int kLines = 100000;

// QUERY and SET give no line number, so both act on the line that DOWN 1 has just moved to; i only
// counts the passes, 0 to n - 1, which makes n moves.
const char* kWalk =
    "int i; int n; char *t;\nvoid main(void)\n{\n"
    "  n = VEKSERVICE(\"QUERY\", \"LINE_COUNT\");\n"
    "  i = 0;\n"
    "  while (i < n) {\n"
    "    VEKSERVICE(\"CMD\", \"DOWN 1\");\n"
    "    t = VEKSERVICE(\"QUERY\", \"LINE_DATA\");\n"
    "    STRUPR(t);\n"
    "    VEKSERVICE(\"SET\", \"LINE_DATA\", t);\n"
    "    i++;\n"
    "  }\n}\n";

// Here i is the line number itself, so it runs from 1 to n inclusive, and nothing moves the
// current line.
const char* kByNumber =
    "int i; int n; int hidden; char *t;\nvoid main(void)\n{\n"
    "  n = VEKSERVICE(\"QUERY\", \"LINE_COUNT\");\n"
    "  i = 1;\n"
    "  while (i <= n) {\n"
    "    t = VEKSERVICE(\"QUERY\", \"LINE_LABEL\", i);\n"
    "    if (STRCMP(VEKSERVICE(\"QUERY\", \"XSTATUS\", i), \"TRUE\") == 0) hidden++;\n"
    "    i++;\n"
    "  }\n}\n";

struct Fixture {
    std::string folder = BenchFolder("vekservice");
    Session* s = nullptr;
    std::vector<std::string> lines;

    Fixture(const char* name, const char* source) {
        OsWriteFileWhole(folder + "/" + name, source);
        s = BenchFileSession(folder, folder + "/rw");
        DisplayFramePush(s, "task", "big");
        for (int i = 1; i <= kLines; ++i) lines.push_back("line " + std::to_string(i) + " of it");
    }
    // Tasks go before the session they are found through; the loop ends only because TaskDestroy
    // takes each task off the list that TaskFirst reads.
    ~Fixture() {
        while (Task* t = TaskFirst(s)) TaskDestroy(t);
        SessionDestroy(s);
        std::error_code ec;
        // The error_code form reports a failure in ec instead of throwing out of the destructor.
        std::filesystem::remove_all(folder, ec);
    }
    // Destroys the tasks left by the previous call, so a returned pointer holds only until the
    // next Open or the end of the fixture.
    Task* Open(bool undo) {
        while (Task* t = TaskFirst(s)) TaskDestroy(t);
        Task* task = TaskNewFromLines(s, lines, 'E', folder + "/big.txt");
        if (undo) UndoNew(task);
        return task;
    }
};

void BM_MacroWalkUpperCasingEveryLine(benchmark::State& state) {
    Fixture fx("WALK.C", kWalk);
    const bool undo = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The walk rewrites the text, so each run needs a new task: a second pass over the old one
        // would find its lines already in upper case.
        Task* task = fx.Open(undo);
        state.ResumeTiming();
        // The macro is named by its path without the .C that the fixture wrote it with.
        PrimaryCommandRun(fx.s, fx.folder + "/WALK");
        benchmark::DoNotOptimize(task->modified);
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_MacroWalkUpperCasingEveryLine)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_MacroQueryEveryLineByNumber(benchmark::State& state) {
    Fixture fx("BYNUM.C", kByNumber);
    // One task serves every iteration, since this macro only queries and leaves the lines as they
    // were.
    fx.Open(false);
    for (auto _ : state) PrimaryCommandRun(fx.s, fx.folder + "/BYNUM");
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_MacroQueryEveryLineByNumber)->Unit(benchmark::kMillisecond);

}  // namespace
