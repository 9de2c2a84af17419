// The macro interpreter on the two loops of its comparison with the common interpreters
// (bench/macro_compare.sh): 10,000,000 rounds of arithmetic on int variables, and 100,000 calls
// of a small function of two arguments. Each run compiles the macro too, as the user's command
// does; the compile is a few microseconds of it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/bench_files.h"
#include "core/macro/macro_run.h"
#include "core/session/session.h"
#include "platform/os/tempfile.h"

namespace {

constexpr const char* kLoop =
    "int i; int s;\n"
    "void main(void)\n{\n  i = 0; s = 0;\n"
    "  while (i < 10000000) { s = s + i % 7; i++; }\n}\n";

constexpr const char* kCalls =
    "int i; int s;\n"
    "void main(void)\n{\n  i = 0; s = 0;\n"
    "  while (i < 100000) { s = ADD(s, i); i++; }\n}\n"
    "int ADD(int p, int q)\n{\n  return p + q;\n}\n";

void RunMacro(benchmark::State& state, const char* name, const char* source) {
    const std::string folder = BenchFolder("vekinterp");
    OsWriteFileWhole(folder + "/" + name + ".c", source);
    Session* s = BenchFileSession(folder, folder + "/rw");
    for (auto _ : state)
        if (MacroRun(s, folder + "/" + name) != 0) state.SkipWithError("the macro failed");
    SessionDestroy(s);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

void BM_MacroLoop10M(benchmark::State& state) {
    RunMacro(state, "loop", kLoop);
}
BENCHMARK(BM_MacroLoop10M)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MacroCalls100k(benchmark::State& state) {
    RunMacro(state, "calls", kCalls);
}
BENCHMARK(BM_MacroCalls100k)->Unit(benchmark::kMillisecond);

}  // namespace
