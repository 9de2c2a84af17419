// The variable store with a dialog list's worth of variables: 20,000 set, then read back.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/session/session.h"
#include "core/session/var.h"

namespace {

std::vector<std::string> RowNames(int n) {
    std::vector<std::string> names;
    names.reserve(static_cast<size_t>(n));
    for (int i = 1; i <= n; ++i) names.push_back("VarsList.List." + std::to_string(i));
    return names;
}

void BM_VarSetAndGet20000(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<std::string> names = RowNames(n);
    for (auto _ : state) {
        Session* s = SessionCreate();
        for (int i = 0; i < n; ++i) VarSet(s, names[static_cast<size_t>(i)], "row value text");
        size_t total = 0;
        for (int i = 0; i < n; ++i) total += VarGet(s, names[static_cast<size_t>(i)]).size();
        benchmark::DoNotOptimize(total);
        SessionDestroy(s);
    }
    state.SetItemsProcessed(state.iterations() * n * 2);
}
BENCHMARK(BM_VarSetAndGet20000)->Arg(20000)->Unit(benchmark::kMillisecond);

// A lookup of an existing option among many variables, as nearly every command makes.
void BM_VarGetExisting(benchmark::State& state) {
    Session* s = SessionCreate();
    for (const std::string& name : RowNames(20000)) VarSet(s, name, "x");
    VarSet(s, "ZEDIT.UNDO", "TRUE");
    for (auto _ : state) benchmark::DoNotOptimize(VarGet(s, "ZEDIT.UNDO"));
    SessionDestroy(s);
}
BENCHMARK(BM_VarGetExisting);

}  // namespace
