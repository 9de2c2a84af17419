// The variables list of a character screen over 20,000 variables of the user's, headless on an
// 80 x 24 panel: DIALOG VARS (every row built from the store and the list shown) and a VARFIND
// of the last of them (the rows built again, searched, and the list shown at that row). Each
// is to stay under 0.2 s.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_panel.h"
#include "core/session/command.h"
#include "core/session/frame.h"
#include "core/session/frontend.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "panel/dialog_names.h"
#include "panel/dialog_vars.h"
#include "panel/general_commands.h"
#include "platform/ui/headless/headless.h"

namespace {

constexpr int kVariables = 20000;

// The number is padded to five digits, so the names sort as text in number order: Name(7) is
// BENCHVAR00007 and Name(20000) is BENCHVAR20000, the last of them.
std::string Name(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "BENCHVAR%05d", i);
    return name;
}

// Built on the first call and shared by both benchmarks, so neither times the filling of the
// store.
Session* Shared() {
    static Session* s = [] {
        Session* out = BenchPanelSession(80, 24);
        PanelDialogsInstall(out);
        out->hooks.generalDispatch = PanelGeneralCommandDispatch;
        std::string dir = (std::filesystem::temp_directory_path() / "vekbench_vars").string();
        std::filesystem::create_directories(dir);
        // Each stream is a temporary that closes at the end of its statement, so both dialog files
        // are complete before ZPATH.DIALOGS names their folder.
        std::ofstream(dir + "/vars.dlg") << "DIALOG { TITLE=Variables }\n"
                                            "OBJ { TYPE=OUTPUT VAR=&Header ROW=1 COL=2 WIDTH=76 }\n"
                                            "OBJ { TYPE=LIST VAR=&List ROW=2 }\n";
        std::ofstream(dir + "/varfind.dlg")
            << "DIALOG { TITLE=Find }\n"
               "OBJ { TYPE=INPUT_TEXT VAR=&Find NAME=Find LABEL=\"Find:\" ROW=2 COL=4 WIDTH=40 }\n";
        VarSet(out, "ZPATH.DIALOGS", dir);
        for (int i = 1; i <= kVariables; ++i)
            VarSet(out, Name(i), "value of variable " + std::to_string(i) + " with  blanks");
        return out;
    }();
    return s;
}

bool VarsOnTop(Session* s) {
    const DisplayFrame* top = DisplayFrameTop(s);
    return top && top->name == "VARS";
}

void BM_VarsList(benchmark::State& state) {
    Session* s = Shared();
    for (auto _ : state) {
        // Frames left by the round before are popped with the clock stopped; only the DIALOG VARS
        // command is timed.
        state.PauseTiming();
        DisplayFramePopAll(s);
        state.ResumeTiming();
        PrimaryCommandRun(s, "DIALOG VARS");
    }
    // At least, not exactly, kVariables: the store holds other variables too, such as
    // ZPATH.DIALOGS.
    if (!VarsOnTop(s) || std::atoi(VarGet(s, "Vars.List.0").c_str()) < kVariables)
        state.SkipWithError("the list did not show every variable");
    HeadlessClearShown();
}
BENCHMARK(BM_VarsList)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_VarsFind(benchmark::State& state) {
    Session* s = Shared();
    DisplayFramePopAll(s);
    PrimaryCommandRun(s, "DIALOG VARS");
    for (auto _ : state) {
        // Every round starts from the top of the list with the find dialog open and its field
        // filled, all untimed; the apply alone is measured.
        state.PauseTiming();
        VarSet(s, "Vars.List.Top", "0");
        PrimaryCommandRun(s, "DIALOG VARFIND");
        VarSet(s, "VarFind.Find", Name(kVariables));
        state.ResumeTiming();
        PanelVarFindApply(s);
    }
    // Top was set to 0 before each find, so a value of 19,999 or more shows that the last search
    // moved the list.
    if (!VarsOnTop(s) || std::atoi(VarGet(s, "Vars.List.Top").c_str()) < kVariables - 1)
        state.SkipWithError("the list is not at the variable found");
    HeadlessClearShown();
}
BENCHMARK(BM_VarsFind)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
