// Opening a 1,000,000-line, 64 MB RECFM V file: the first screen of a virtual load (target under
// 50 ms), a full load (under 0.4 s), and a whole-file run in a fresh child process that reports
// its wall time and the peak memory the load added (under twice the file size).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_files.h"
#include "core/commands/edit_commands.h"
#include "core/edit/linelist.h"
#include "core/edit/task.h"
#include "core/edit/tasklife.h"
#include "core/files/fileload.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/ui/headless/headless.h"
#include "platform/ui/ui.h"

namespace {

constexpr int kLines = 1000000;
constexpr size_t kFileBytes = 64000000;  // 64 bytes a line on average, terminator included

// Lines of 30 to 96 bytes of program-like text (63 on average) and an LF each.
std::string MakeFile(const std::string& folder) {
    std::string path = folder + "/big.txt";
    std::string text;
    text.reserve(kFileBytes);
    static const char kWords[] = "MOVE WS-FIELD TO OUT-RECORD ADD ONE GIVING TOTAL PERFORM LOOP ";
    uint32_t seed = 12345;
    size_t left = kFileBytes;
    for (int i = 0; i < kLines; ++i) {
        seed = seed * 1103515245u + 12345u;
        size_t len = 30 + (static_cast<size_t>(i) * 37) % 67;  // 30..96, 63 on average
        if (i == kLines - 1) len = left - 1;                   // the last line makes the size exact
        const size_t start = (seed >> 8) % 20;
        for (size_t k = 0; k < len; ++k) text += kWords[(start + k) % (sizeof kWords - 1)];
        text += '\n';
        left -= len + 1;
    }
    std::ofstream(path, std::ios::binary)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
    return path;
}

struct Fixture {
    std::string folder;
    std::string path;
    Session* session = nullptr;

    Fixture() {
        char tmpl[] = "/tmp/vekloadbench.XXXXXX";
        folder = mkdtemp(tmpl);
        path = MakeFile(folder);
        std::ofstream(folder + "/LOADB.fp") << "Recfm=VARIABLE\nMaxRecLen=1000\nTabsIn=0\n"
                                               "TrailingBlanksOption=Keep\nCapsMode=OFF\n";
        UiBackendRegister(HeadlessBackend());
        UiBackendSet(HeadlessBackend());
        session = SessionCreate();
        EditCommandsInstall(session);
        session->edition = "Tolmar";
        session->rwRoot = folder;
        session->edit.rows = 50;
        VarSet(session, "ZPATH.FILEPROFILES", folder);
        VarSet(session, "ZPROFILE", "LOADB");
        VarSet(session, "ZEDIT.WRITELOCK", "TRUE");
        SessionSetBatch(session, false);
    }
    ~Fixture() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

Fixture& Bench() {
    static Fixture f;
    return f;
}

Task* OpenTask(bool virtualLoad) {
    Fixture& f = Bench();
    VarSet(f.session, "ZEDIT.VIRTUALLOAD", virtualLoad ? "TRUE" : "FALSE");
    return TaskNew(f.session, f.path, 'E');
}

void BM_VirtualLoadFirstScreen(benchmark::State& state) {
    Bench();
    for (auto _ : state) {
        Task* t = OpenTask(true);
        benchmark::DoNotOptimize(t);
        state.PauseTiming();
        const bool ok = t && TaskGetDataLineCount(t) == kLoadChunkRecords;
        TaskDestroy(t);
        if (!ok) {
            state.SkipWithError("not 200 lines");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_VirtualLoadFirstScreen)->Unit(benchmark::kMillisecond);

void BM_FullLoad(benchmark::State& state) {
    Bench();
    for (auto _ : state) {
        Task* t = OpenTask(false);
        benchmark::DoNotOptimize(t);
        state.PauseTiming();
        const bool ok = t && TaskGetDataLineCount(t) == kLines;
        TaskDestroy(t);
        if (!ok) {
            state.SkipWithError("not all lines");
            break;
        }
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFileBytes);
}
BENCHMARK(BM_FullLoad)->Unit(benchmark::kMillisecond);

// The whole run in a fresh child: open with a virtual load, read the rest (as BOTTOM does), and
// report the wall times and the peak resident memory the task added.
void BM_WholeFileInChild(benchmark::State& state) {
    Bench();
    for (auto _ : state) {
        int fds[2];
        if (pipe(fds) != 0) {
            state.SkipWithError("pipe");
            return;
        }
        pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
            const long before = BenchStatusKb("VmRSS:");
            auto t0 = std::chrono::steady_clock::now();
            Task* t = OpenTask(true);
            auto t1 = std::chrono::steady_clock::now();
            FileLoadRest(t);
            auto t2 = std::chrono::steady_clock::now();
            const long peak = BenchStatusKb("VmHWM:");
            double out[4] = {std::chrono::duration<double, std::milli>(t1 - t0).count(),
                             std::chrono::duration<double, std::milli>(t2 - t0).count(),
                             static_cast<double>(peak - before) * 1024.0,
                             static_cast<double>(t ? TaskGetDataLineCount(t) : 0)};
            if (write(fds[1], out, sizeof out) != static_cast<ssize_t>(sizeof out)) _exit(1);
            _exit(0);
        }
        close(fds[1]);
        double in[4] = {};
        ssize_t got = read(fds[0], in, sizeof in);
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        if (got != static_cast<ssize_t>(sizeof in) || in[3] != kLines) {
            state.SkipWithError("child run failed");
            return;
        }
        state.counters["first_screen_ms"] = in[0];
        state.counters["full_load_ms"] = in[1];
        state.counters["peak_added_MB"] = in[2] / 1e6;
        state.counters["peak_per_file_size"] = in[2] / static_cast<double>(kFileBytes);
    }
}
BENCHMARK(BM_WholeFileInChild)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
