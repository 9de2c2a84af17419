// C and M of a Tolmar file list on a folder of 10,000 files of 1 KB, headless, as the dialogs'
// completions run them once the user pressed Enter: the COPY dialog on the folder (a new
// sub-folder made in the target and the tree copied), and the COPYMANY dialog on all 10,000 files
// of a list of that folder (each copied, then the list read again once). Compare with
//   cp -r SRC DST   on the same folder (bench/tolmar_copy_compare.sh runs both).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_files.h"
#include "bench/bench_panel.h"
#include "core/files/dirlist.h"
#include "core/files/flist.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "panel/flist.h"
#include "panel/flist_copy.h"
#include "panel/flist_enter.h"
#include "panel/frames.h"
#include "platform/ui/headless/headless.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 10000;

struct CopyBench {
    std::string root;
    std::string src;
    Session* s = nullptr;

    CopyBench() {
        const char* dir = getenv("VEK_BENCH_DIR");
        root = dir ? dir : BenchFolder("vekflcopy");
        if (root.empty()) abort();
        src = root + "/src";
        fs::create_directories(src);
        const std::string block(1024, 'x');
        for (int i = 0; i < kFiles; ++i) {
            std::string name = src + "/f" + std::to_string(i) + ".txt";
            if (!fs::exists(name)) std::ofstream(name) << block;
        }
        s = BenchFlistSession(132, 60);
        VarSet(s, "ZFLOPTION.REFRESH", "TRUE");
        VarSet(s, "ZFLIST.LASTSORT", "NAME");
        VarSet(s, "ZCOPY.OVERWRITE", "ALWAYS");
    }
    // A fresh empty target folder.
    std::string Target() {
        std::string t = root + "/t";
        fs::remove_all(t);
        fs::create_directories(t);
        return t;
    }
};

CopyBench& Bench() {
    static CopyBench b;
    return b;
}

// The COPY dialog's completion on the folder: "Created directory" for t/src, then its tree.
void BM_FlistCopyFolder10k(benchmark::State& state) {
    CopyBench& b = Bench();
    for (auto _ : state) {
        state.PauseTiming();
        const std::string t = b.Target();
        VarSet(b.s, "ZCOPY.VERB", "COPY");
        VarSet(b.s, "Copy.From", b.src);
        VarSet(b.s, "ZCOPY.TO", t);
        VarSet(b.s, "ZCOPY.NEWEXT", "");
        VarSet(b.s, "ZCOPY.MANY", "TRUE");
        HeadlessClearShown();
        state.ResumeTiming();
        FileCopyMany(b.s);
        state.PauseTiming();
        VarSet(b.s, "ZCOPY.MANY", "FALSE");
        if (VarGet(b.s, "ZCOPY.MANY.RC") != "0" || !fs::exists(t + "/src/f9999.txt")) abort();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FlistCopyFolder10k)->Unit(benchmark::kMillisecond)->Iterations(5);

// The COPYMANY dialog's completion on every file of the list, then the list read again.
void BM_FlistCopyMany10k(benchmark::State& state) {
    CopyBench& b = Bench();
    if (PanelFlistCreate(b.s, b.src, "*.*") != 0) abort();
    for (auto _ : state) {
        state.PauseTiming();
        const std::string t = b.Target();
        PanelFlist* pf = PanelFlistCurrent(b.s);
        auto& queue = pf->pending[PFK_C];
        queue.clear();
        for (DirEntry* e : pf->list->listing->files)
            if (!e->isMarker && !e->hidden) queue.push_back(e);
        VarSet(b.s, "ZCOPY.VERB", "COPY");
        VarSet(b.s, "ZCOPY.TO", t);
        PanelDisplayFramePush(b.s, "dialog", "COPYMANY");
        HeadlessClearShown();
        state.ResumeTiming();
        PanelCopyManyApply(b.s);
        state.PauseTiming();
        if (!fs::exists(t + "/f9999.txt")) abort();
        state.ResumeTiming();
    }
    while (FlistCurrent(b.s)) FlistEnd(b.s);
}
BENCHMARK(BM_FlistCopyMany10k)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
