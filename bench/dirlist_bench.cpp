// Directory lists of a folder of 100,000 files: the scan, and each field sort of its entries.
// Compare the scan with: find DIR -maxdepth 1 -printf '%f %s %T@\n' >/dev/null
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/files/dirlist.h"
#include "core/files/dirsort.h"
#include "core/session/session.h"
#include "core/session/var.h"

namespace {

constexpr int kFiles = 100000;

// The folder, made once per run (VEK_BENCH_DIR names one to keep between runs).
const std::string& Folder() {
    // The static initializer runs at the first call and later calls return the same folder, so
    // each benchmark lists the same files.
    static std::string dir = [] {
        std::string d;
        if (const char* keep = getenv("VEK_BENCH_DIR")) {
            d = keep;
        } else {
            std::string tmpl =
                (std::filesystem::temp_directory_path() / "vekdirlist.XXXXXX").string();
            if (!mkdtemp(tmpl.data())) abort();
            d = tmpl;
        }
        // Needed for a named folder that does not exist yet; one from mkdtemp is already there.
        std::filesystem::create_directories(d);
        static const char* const kExt[] = {".c", ".h", ".txt", ".TXT", "", ".cpp", ".log"};
        for (int i = 0; i < kFiles; ++i) {
            // 7919 shares no factor with 100,000, so each number from 0 to 99,999 comes up once,
            // but out of order: i = 1 gives 7919 and i = 13 gives 2947. The largest product, about
            // 792 million, still fits an int.
            std::string name = d + "/f" + std::to_string((i * 7919) % kFiles) + kExt[i % 7];
            // A kept folder already has its files from an earlier run, and they are left as they
            // are.
            if (access(name.c_str(), F_OK) == 0) continue;
            int fd = open(name.c_str(), O_WRONLY | O_CREAT, 0644);
            if (fd < 0) abort();
            // Sets a size without writing data. Sizes run from 0 to 4999 and repeat, so the size
            // sort meets equal keys: i = 200 gives 6200 % 5000 = 1200.
            if (ftruncate(fd, (i * 31) % 5000) != 0) abort();
            close(fd);
        }
        return d;
    }();
    return dir;
}

Session* BenchSession() {
    static Session* s = [] {
        Session* n = SessionCreate();
        n->edition = "Lumira";
        n->batch = true;  // no title progress
        VarSet(n, "ZFLIST.MAXENTRIES", "200000");
        return n;
    }();
    return s;
}

void BM_DirList100k(benchmark::State& state) {
    // Called before the loop, so that creating the files is not timed.
    const std::string& dir = Folder();
    Session* s = BenchSession();
    for (auto _ : state) {
        DirListRoot* r = DirList(s, nullptr, dir, "*.*", "", false, true, false);
        benchmark::DoNotOptimize(r->totalCount);
        // Freed inside the timed part, so the figure covers the release of the entries as well as
        // the scan.
        DirListFree(r);
    }
}
BENCHMARK(BM_DirList100k)->Unit(benchmark::kMillisecond);

// Scans once and then sorts that one list in each pass; params is the sort order handed to
// DirListSort.
void BM_DirListSort100k(benchmark::State& state, const char* params) {
    Session* s = BenchSession();
    DirListRoot* r = DirList(s, nullptr, Folder(), "*.*", "", false, true, false);
    for (auto _ : state) {
        state.PauseTiming();
        // Copies just the pointers, in scan order; the entries themselves stay with the list.
        std::vector<DirEntry*> scan = r->files;
        state.ResumeTiming();
        DirListSort(s, r, params);
        state.PauseTiming();
        // Without this, each pass after the first would sort a list that is already in order and
        // measure something else.
        r->files = scan;
        state.ResumeTiming();
    }
    DirListFree(r);
}
// The second argument becomes part of the benchmark's name, here BM_DirListSort100k/name, and the
// third is passed as params.
BENCHMARK_CAPTURE(BM_DirListSort100k, name, "NAME")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DirListSort100k, ext, "EXT")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DirListSort100k, size, "SIZE")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DirListSort100k, date, "DATE D")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DirListSort100k, attr, "ATTR")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DirListSort100k, action, "ACTION")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DirListSort100k, path, "PATH")->Unit(benchmark::kMillisecond);

}  // namespace
