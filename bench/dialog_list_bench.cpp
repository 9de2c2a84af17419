// A panel dialog's LIST of 100,000 entries with SORT YES, headless on an 80 x 24 panel: the first
// show (sorting every entry) and one DOWN. Compare with `LC_ALL=C sort -f` on the same lines
// (bench/compare.sh-style whole-program figure, about 0.07-0.10 s here).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "bench/bench_panel.h"
#include "core/session/command.h"
#include "core/session/frame.h"
#include "core/session/frontend.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "panel/dialog_names.h"
#include "panel/frames.h"
#include "panel/general_commands.h"
#include "panel/options.h"
#include "panel/panelstate.h"
#include "panel/winproc.h"
#include "platform/ui/headless/headless.h"
#include "platform/ui/ui.h"

namespace {

constexpr int kEntries = 100000;

// The entries, in the order the dialog's opener writes them: random names, some equal when
// upper-cased.
std::vector<std::string> Entries() {
    std::vector<std::string> out;
    std::mt19937 rng(7);
    for (int i = 0; i < kEntries; ++i) {
        std::string name = "file";
        for (int k = 0; k < 8; ++k) name += static_cast<char>((rng() % 2 ? 'a' : 'A') + rng() % 26);
        out.push_back(name + ".txt");
    }
    return out;
}

Session* Shared() {
    static Session* s = [] {
        Session* out = BenchPanelSession(80, 24);
        PanelDialogsInstall(out);
        out->hooks.generalDispatch = PanelGeneralCommandDispatch;
        std::string dir = (std::filesystem::temp_directory_path() / "vekbench_dlg").string();
        std::filesystem::create_directories(dir);
        std::ofstream(dir + "/modfiles.dlg")
            << "DIALOG { TITLE=Files }\nOBJ { TYPE=LIST VAR=&List ROW=2 SORT=YES }\n";
        VarSet(out, "ZPATH.DIALOGS", dir);
        // The same lines for `LC_ALL=C sort -f`.
        std::ofstream lines(dir + "/entries.txt");
        for (const std::string& e : Entries()) lines << e << '\n';
        return out;
    }();
    return s;
}

void FillList(Session* s, const std::vector<std::string>& entries) {
    for (int i = 0; i < kEntries; ++i)
        VarSet(s, "MODFILES.LIST." + std::to_string(i + 1), entries[static_cast<size_t>(i)]);
    VarSet(s, "MODFILES.LIST.0", std::to_string(kEntries));
    VarSet(s, "MODFILES.LIST.TOP", "0");
}

void BM_ListFirstShowSorted(benchmark::State& state) {
    Session* s = Shared();
    static const std::vector<std::string> entries = Entries();
    for (auto _ : state) {
        state.PauseTiming();
        FillList(s, entries);
        DisplayFramePopAll(s);
        state.ResumeTiming();
        PrimaryCommandRun(s, "DIALOG MODFILES");
    }
    const DisplayFrame* top = DisplayFrameTop(s);
    if (!top || top->name != "MODFILES") state.SkipWithError("the dialog did not show");
    HeadlessClearShown();
}
BENCHMARK(BM_ListFirstShowSorted)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ListDown(benchmark::State& state) {
    Session* s = Shared();
    static const std::vector<std::string> entries = Entries();
    FillList(s, entries);
    DisplayFramePopAll(s);
    PrimaryCommandRun(s, "DIALOG MODFILES");
    for (auto _ : state) {
        PrimaryCommandRun(s, "DOWN");
        if (std::atoi(VarGet(s, "MODFILES.LIST.TOP").c_str()) > kEntries - 100)
            VarSet(s, "MODFILES.LIST.TOP", "0");
    }
    HeadlessClearShown();
}
BENCHMARK(BM_ListDown)->Unit(benchmark::kMicrosecond);

}  // namespace
