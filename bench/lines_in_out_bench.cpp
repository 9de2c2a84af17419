// Lines in and out over a 1,000,000-line file of 64-byte records (64 MB): TF of the whole file as
// one paragraph to margin 72 (bench/textflow_compare.sh times `fmt -w 72` on the same text),
// IMPORT of the file into a two-line task, and CREATE of a CC block over every line. Only the
// command is timed; the tasks are made again while the clock is paused.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_files.h"
#include "core/edit/line.h"
#include "core/edit/linecmd.h"
#include "core/edit/linelist.h"
#include "core/edit/rows.h"
#include "core/edit/task.h"
#include "core/edit/tasklife.h"
#include "core/edit/textflow.h"
#include "core/files/create_replace.h"
#include "core/files/import_command.h"
#include "core/session/session.h"
#include "platform/os/files.h"

namespace {

constexpr int kLines = 1000000;

// One paragraph of prose: lines of 63 characters and a line feed, words of 2 to 9 letters.
void ParagraphWrite(const std::string& path) {
    static const char* const kWords[] = {
        "lorem",  "ipsum", "dolor",  "sit",    "amet", "tempor",  "incididunt", "ut",
        "labore", "magna", "aliqua", "veniam", "quis", "nostrud", "ullamco",    "laboris"};
    std::ofstream out(path, std::ios::binary);
    std::string line;
    size_t w = 0;
    for (int i = 0; i < kLines; ++i) {
        line.clear();
        while (line.size() < 63) {
            if (!line.empty()) line += ' ';
            line += kWords[w++ % (sizeof kWords / sizeof kWords[0])];
        }
        line.resize(63);
        if (line.back() == ' ') line.back() = 'x';
        line += '\n';
        out << line;
    }
}

struct Fixture {
    std::string folder;
    std::string big;
    Session* s = nullptr;
    bool Make(benchmark::State& state) {
        folder = BenchFolder("veklinesio");
        if (folder.empty()) {
            state.SkipWithError("no temporary folder");
            return false;
        }
        big = folder + "/big.txt";
        ParagraphWrite(big);
        // Records of the whole line length, not cut at a default record length.
        std::ofstream(folder + "/DEFAULT.fp") << "Recfm=VARIABLE\nMaxRecLen=64000\n";
        s = BenchFileSession(folder, folder + "/rw");
        return true;
    }
    ~Fixture() {
        if (s) SessionDestroy(s);
        std::error_code ec;
        if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    }
};

void BM_TextFlowParagraph(benchmark::State& state) {
    Fixture f;
    if (!f.Make(state)) return;
    for (auto _ : state) {
        state.PauseTiming();
        Task* task = TaskNew(f.s, f.big, 'E');
        if (!task) {
            state.SkipWithError("load failed");
            return;
        }
        LineRecord* first = TaskGetDataLine(task, 1);
        state.ResumeTiming();
        TextFlow(task, first, 72);
        state.PauseTiming();
        if (TaskGetDataLineCount(task) < kLines * 63 / 72) state.SkipWithError("not flowed");
        TaskDestroy(task);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kLines * 64);
}
BENCHMARK(BM_TextFlowParagraph)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Import64MB(benchmark::State& state) {
    Fixture f;
    if (!f.Make(state)) return;
    const std::string small = f.folder + "/small.txt";
    std::ofstream(small) << "a\nb\n";
    for (auto _ : state) {
        state.PauseTiming();
        Task* task = TaskNew(f.s, small, 'E');
        if (!task) {
            state.SkipWithError("load failed");
            return;
        }
        TaskSetCursorRow(task, 3);
        state.ResumeTiming();
        TaskImport(task, f.big);
        state.PauseTiming();
        if (TaskGetDataLineCount(task) != kLines + 2) state.SkipWithError("not imported");
        TaskDestroy(task);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kLines * 64);
}
BENCHMARK(BM_Import64MB)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CreateCcBlock(benchmark::State& state) {
    Fixture f;
    if (!f.Make(state)) return;
    Task* task = TaskNew(f.s, f.big, 'E');
    if (!task) {
        state.SkipWithError("load failed");
        return;
    }
    const std::string out = f.folder + "/out.txt";
    for (auto _ : state) {
        state.PauseTiming();
        OsRemoveFile(out);
        for (int n : {1, kLines}) {
            LineCmdFieldSet(task, TaskGetDataLine(task, n), "CC");
            TaskLineCmdAdd(task, TaskGetDataLine(task, n));
        }
        LineCmdProcess(task);  // no destination: the block waits
        state.ResumeTiming();
        CreateReplaceStart(task, out, 1);
        state.PauseTiming();
        OsFileInfo info;
        if (OsFileInfoGet(out, true, &info) != 0 || info.size < static_cast<uint64_t>(kLines) * 64)
            state.SkipWithError("not created");
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kLines * 64);
    TaskDestroy(task);
}
BENCHMARK(BM_CreateCcBlock)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
