// XX over every entry of a panel file list, headless on an 80 x 24 panel: the block typed on the
// first file and closed on the last, then Enter (pairing, queueing, excluding, one recount and a
// repaint). Linear in the entries: 100,000 take about ten times as long as 10,000.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_panel.h"
#include "core/files/dirlist.h"
#include "core/files/flist.h"
#include "core/session/frontend.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "panel/fixedrows.h"
#include "panel/flist.h"
#include "panel/flist_enter.h"
#include "panel/frames.h"
#include "panel/general_commands.h"
#include "panel/options.h"
#include "panel/panel.h"
#include "panel/panelstate.h"
#include "panel/winproc.h"
#include "platform/ui/headless/headless.h"
#include "platform/ui/ui.h"

namespace {

// One session serves every size and is built on the first call; nothing here destroys it, so lists
// opened by one run are still there for the next.
Session* Shared() {
    static Session* s = [] {
        Session* out = BenchPanelSession(80, 24, PanelFlistHooksFill);
        out->hooks.generalDispatch = PanelGeneralCommandDispatch;
        PanelFlistInstall(out);
        PanelFlistEnterInstall(out);
        PanelOptionsFileListRead(out);
        // Above the largest run, 100,000 files.
        VarSet(out, "ZFLOPTION.MAXENTRIES", "200000");
        return out;
    }();
    return s;
}

// Returns a folder of empty files f0.txt, f1.txt and so on, with its own name for each count, left
// in place for later runs.
std::string Folder(int files) {
    std::string dir =
        (std::filesystem::temp_directory_path() / ("vekbench_flistx_" + std::to_string(files)))
            .string();
    // The done file is written last, so a folder whose filling was cut short lacks it and is
    // filled again.
    if (!std::filesystem::exists(dir + "/done")) {
        std::filesystem::create_directories(dir);
        for (int i = 0; i < files; ++i) std::ofstream(dir + "/f" + std::to_string(i) + ".txt");
        std::ofstream(dir + "/done");
    }
    return dir;
}

void BM_FlistExcludeAll(benchmark::State& state) {
    Session* s = Shared();
    const int files = static_cast<int>(state.range(0));
    const std::string dir = Folder(files);
    while (FlistCurrent(s)) FlistEnd(s);
    if (PanelFlistCreate(s, dir, "*.*") != 0) {
        state.SkipWithError("no list");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        FlistWindow* list = FlistCurrent(s);
        std::vector<DirEntry*>& all = list->listing->files;
        // The previous iteration left every entry hidden; show them, recount and repaint from the
        // top, all untimed, so each Enter starts from the same full list.
        for (DirEntry* e : all) e->hidden = false;
        FlistCountShown(s);
        list->topRow = 0;
        PanelFlistPaint(s);
        PanelFlist* pf = PanelFlistCurrent(s);
        DirEntry* last = nullptr;
        for (DirEntry* e : all)
            if (!e->isMarker) last = e;
        // The last file lies far below the 24-row panel, so its XX goes straight into the entry,
        // while the opening XX is set in a panel field as if typed.
        std::strcpy(last->lineCmd.data(), "XX");
        // Only the first row holding a real file gets the XX; empty rows, markers and folders are
        // passed over.
        for (size_t n = 0; n < pf->rows.size(); ++n)
            if (pf->rows[n] && !pf->rows[n]->isMarker && !pf->rows[n]->isDir) {
                PanelObjectSetValue(SessionGetPanel(s), PanelFlistLcmdField(s, static_cast<int>(n)),
                                    "XX");
                break;
            }
        state.ResumeTiming();
        PanelFlistEnter(s);
        if (list->filesShown != 0) state.SkipWithError("not all excluded");
    }
    // The file count is the N against which Complexity() fits the growth of the times over the
    // three sizes.
    state.SetComplexityN(files);
}
BENCHMARK(BM_FlistExcludeAll)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
