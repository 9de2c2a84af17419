// Dynamic file lists: the rows of the open dialog over 2,000 definitions (each file listed and
// read for its description), and one definition read.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_files.h"
#include "core/dialogs/dynlist.h"
#include "core/files/dynlist.h"
#include "core/session/dialogs.h"
#include "core/session/session.h"
#include "core/session/var.h"

namespace {

constexpr int kDefinitions = 2000;

// Built once and shared by both benchmarks, so the definitions are written at the first call,
// before a timed loop starts.
Session* DefinitionsSession() {
    static Session* s = [] {
        std::string root = BenchFolder("vekdynlist");
        // One folder serves as both the profile folder and the read/write root.
        Session* n = BenchFileSession(root, root);
        n->edition = "Lumira";
        n->userName = "bench";
        // The path is worked out from the session, so the edition and user name are filled in
        // first.
        std::string user = UserFolderPath(n, "System");
        std::filesystem::create_directories(user);
        for (int i = 0; i < kDefinitions; ++i) {
            // The stream closes at the end of each turn, so each definition is complete on disk
            // before the lists are read.
            std::ofstream f(user + "/LIST-" + std::to_string(i) + ".dld");
            f << "Description=List number " << i << "\nPath=/src/" << i
              << "\nListStyle=FileList\nType=*.c\nShowFieldSize=TRUE\nShowFieldDate=TRUE\n"
                 "ShowFiles=TRUE\nOpenWith=Edit\nAttrArchive=Ignore\nAttrReadOnly=Ignore\n"
                 "AttrSystem=Ignore\nAttrHidden=Ignore\n";
        }
        DialogCalls calls;
        // Answers at once in place of a real dialog, so the timed call builds the rows and does
        // not wait for a user.
        calls.run = [](Session*, std::string_view) { return static_cast<int>(DLG_RETURN); };
        DialogCallsSet(n, &calls);
        return n;
    }();
    return s;
}

void BM_DynListOpenRows(benchmark::State& state) {
    Session* s = DefinitionsSession();
    for (auto _ : state) {
        DynListOpenDialog(s);
        benchmark::DoNotOptimize(VarGet(s, "DynListOpen.List.0"));
    }
    // One pass counts as 2,000 items, which makes the reported rate one per definition.
    state.SetItemsProcessed(state.iterations() * kDefinitions);
}
BENCHMARK(BM_DynListOpenRows)->Unit(benchmark::kMillisecond);

void BM_DynListRead(benchmark::State& state) {
    Session* s = DefinitionsSession();
    // Looked up outside the loop, which then reads the same definition again and again, so the
    // system's file cache will normally serve it.
    std::string user = UserFolderPath(s, "System");
    for (auto _ : state) benchmark::DoNotOptimize(DynListRead(s, user, "LIST-7"));
}
BENCHMARK(BM_DynListRead)->Unit(benchmark::kMicrosecond);

}  // namespace
