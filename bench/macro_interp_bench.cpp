// The macro interpreter on the loops of its comparison with the common interpreters
// (bench/macro_compare.sh): 10,000,000 rounds of arithmetic on int variables, 100,000 calls of a
// small function of two arguments, and STRCAT building 1,000,000 digits with the text started
// again at 1,000 characters. Then STRPARSE of n words into one array followed by a loop reading
// every element from both ends, at n of 25,000, 50,000 and 100,000: the time grows with n,
// element i is no walk through the element blocks. Each run compiles the macro too, as the
// user's command does; the compile is a few microseconds of it.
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

constexpr const char* kDigits =
    "int i; int d; char *t;\n"
    "void main(void)\n{\n  i = 0; t = \"\";\n"
    "  while (i < 1000000) {\n    d = i % 10;\n    STRCAT(t, d);\n"
    "    if (STRLEN(t) >= 1000) t = \"\";\n    i++;\n  }\n}\n";

// A text holds at most 1,023 characters, so the words come 500 to a STRPARSE call; each call's
// words are appended to w, which then holds them all and is read from both ends.
std::string ParseSource(int64_t words) {
    std::string text;
    for (int i = 0; i < 500; ++i) text += static_cast<char>('a' + i % 26) + std::string(" ");
    text.pop_back();
    return "int i; int j; int k; int m; int n; char *t; char *u; char *p[]; char *w[];\n"
           "void main(void)\n{\n  i = 0; k = 0;\n  while (i < " +
           std::to_string(words / 500) + ") {\n    m = STRPARSE(p, \"" + text +
           "\", \" \");\n"
           "    j = 0;\n    while (j < m) { w[k] = p[j]; j++; k++; }\n    i++;\n  }\n"
           "  n = k; i = 0;\n  while (i < n) { t = w[i]; u = w[n - i - 1]; i++; }\n}\n";
}

void RunMacro(benchmark::State& state, const char* name, const std::string& source) {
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

void BM_MacroStrcatDigits1M(benchmark::State& state) {
    RunMacro(state, "digits", kDigits);
}
BENCHMARK(BM_MacroStrcatDigits1M)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MacroStrparseRead(benchmark::State& state) {
    RunMacro(state, "parse", ParseSource(state.range(0)));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MacroStrparseRead)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
