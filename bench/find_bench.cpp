// The search commands on a 1,000,000-line, 64 MB edit task held in memory, run as the user types
// them (the handlers of FIND, CHANGE and EXCLUDE with everything they do to the lines: marks,
// shown lines, journal, counts): FIND of a string on the last line, FIND ALL of a word found in
// every line, CHANGE ALL of that word (1,000,000 changes), CHANGE ALL of one character and
// EXCLUDE ALL; and a file of those lines opened and changed (the load, then CHANGE ALL with the
// undo journal on). bench/compare.sh runs the whole open, CHANGE ALL, SAVE, END against other
// tools.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/bench_files.h"
#include "core/commands/edit_commands.h"
#include "core/edit/find_cmd.h"
#include "core/edit/line.h"
#include "core/edit/linelist.h"
#include "core/edit/rows.h"
#include "core/edit/task.h"
#include "core/edit/tasklife.h"
#include "core/edit/undo.h"
#include "core/files/filesave.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/ui/headless/headless.h"
#include "platform/ui/ui.h"

namespace {

constexpr int kLines = 1000000;

// Lines of 63 bytes (64 with the terminator) ending in ".": filler words with "data" once in
// each line at a place that moves from line to line, "needle" only in the last line. The same shape
// as the file bench/compare.sh writes.
const std::vector<std::string>& BigLines() {
    static const std::vector<std::string> lines = [] {
        static const char* const kWords[] = {"alpha", "bravo", "gamma", "delta", "echo", "foxtrot",
                                             "golf",  "hotel", "india", "kilo",  "lima", "mike"};
        std::vector<std::string> out;
        out.reserve(kLines);
        for (int i = 0; i < kLines; ++i) {
            std::string line;
            const int at = i % 7;  // the word "data" is the at-th word
            for (int w = 0; line.size() < 63; ++w) {
                line += w == at ? "data" : kWords[(i + w * 5) % 12];
                line += ' ';
            }
            line.resize(62);
            line += '.';
            out.push_back(std::move(line));
        }
        out.back().replace(0, 6, "needle");
        return out;
    }();
    return lines;
}

struct BigTask {
    Session* s = SessionCreate();
    Task* task = nullptr;

    BigTask() {
        EditCommandsInstall(s);
        s->edit.rows = 40;
        s->edit.columns = 80;
        VarSet(s, "ZEDIT.FIND.VERBOSE", "TRUE");
        VarSet(s, "ZEDIT.LINEPOSAFTERFIND", "2");
        Fresh();
    }
    ~BigTask() {
        TaskRecordFree(task);
        SessionDestroy(s);
    }
    void Fresh(bool undo = false) {
        if (task) UndoFree(task);
        TaskRecordFree(task);
        task = TaskNewFromLines(s, BigLines(), 'E', "/tmp/big.txt");
        task->prof.maxRecLen = 80;
        task->prof.boundsRight = 80;
        if (undo) UndoNew(task);
    }
    // The cursor back on the command line at the top of the file.
    void Home() {
        TaskSetTopLine(task, task->first);
        TaskSetCursorRow(task, 0);
    }
};

// Argument 0: a plain string (either case), 1: C'..' (exact).
void BM_TaskFindLastLine(benchmark::State& state) {
    BigTask big;
    const char* ops = state.range(0) ? "C'needle'" : "needle";
    for (auto _ : state) {
        big.Home();
        FindCommand(big.s, big.task, ops);
    }
    if (TaskGetFindStringCount(big.task) != 1) state.SkipWithError("needle not found");
}
BENCHMARK(BM_TaskFindLastLine)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_TaskFindAll(benchmark::State& state) {
    BigTask big;
    for (auto _ : state) FindCommand(big.s, big.task, "data ALL");
    state.counters["matches"] = TaskGetFindStringCount(big.task);
}
BENCHMARK(BM_TaskFindAll)->Unit(benchmark::kMillisecond);

// First argument 0: "data" by "info" (the general path), 1: "a" by "o" (one character, the fast
// path); second: the undo journal off (0) or on (1).
void BM_TaskChangeAll(benchmark::State& state) {
    BigTask big;
    const char* ops = state.range(0) ? "a o ALL" : "data info ALL";
    for (auto _ : state) {
        state.PauseTiming();
        big.Fresh(state.range(1) != 0);
        state.ResumeTiming();
        ChangeCommand(big.s, big.task, ops);
    }
    state.counters["changes"] = TaskGetFindStringCount(big.task);
}
BENCHMARK(BM_TaskChangeAll)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The file of the same lines opened (a full load under a RECFM V profile of 80-byte records),
// changed with the undo journal on, saved and ended: the editor's "open, CHANGE ALL, SAVE, END"
// without a screen.
void BM_FileOpenChangeAll(benchmark::State& state) {
    UiBackendRegister(HeadlessBackend());
    UiBackendSet(HeadlessBackend());
    const std::string folder = BenchFolder("vekfind");
    if (folder.empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string path = folder + "/big.txt";
    std::string text;
    for (const std::string& l : BigLines()) text.append(l).append(1, '\n');
    std::ofstream(folder + "/FINDB.fp") << "Recfm=VARIABLE\nMaxRecLen=80\nBounds=1,80\nTabsIn=0\n"
                                           "TrailingBlanksOption=Keep\nCapsMode=OFF\nBackup=NONE\n";
    Session* s = BenchFileSession(folder, folder);
    s->edition = "Tolmar";
    VarSet(s, "ZPROFILE", "FINDB");
    VarSet(s, "ZEDIT.VIRTUALLOAD", "FALSE");
    SessionSetUndoOn(s, true);
    int changes = 0;
    bool saved = true;
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(text.data(), static_cast<std::streamsize>(text.size()));
        state.ResumeTiming();
        Task* task = TaskNew(s, path, 'E');
        if (!task || TaskGetDataLineCount(task) != kLines) {
            state.SkipWithError("the file did not load");
            break;
        }
        ChangeCommand(s, task, "data info ALL");
        changes = TaskGetFindStringCount(task);
        saved = saved && FileSave(task, 1) == 0;
        TaskDestroy(task);
    }
    std::string back;
    {
        std::ifstream in(path, std::ios::binary);
        back.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (!saved || back.size() != text.size() || back.find("data") != std::string::npos)
        state.SkipWithError("the file was not saved changed");
    state.counters["changes"] = changes;
    SessionDestroy(s);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_FileOpenChangeAll)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TaskExcludeAllFlip(benchmark::State& state) {
    BigTask big;
    for (auto _ : state) {
        ExcludeCommand(big.s, big.task, "data ALL");
        FlipCommand(big.s, big.task, "");
        FlipCommand(big.s, big.task, "");
        state.PauseTiming();
        big.Fresh();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TaskExcludeAllFlip)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
