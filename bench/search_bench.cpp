// FIND and CHANGE over the lines of a 1,000,000-line, 64 MB file held in memory: a string found
// only on the last line, every occurrence of a frequent word, and CHANGE ALL of that word
// (about one change per line). Measures the per-line matching and changing, not the line list.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/commands/edit_commands.h"
#include "core/edit/change_line.h"
#include "core/edit/find_match.h"
#include "core/edit/find_parms.h"
#include "core/session/session.h"
#include "core/session/var.h"

namespace {

constexpr int kLines = 1000000;

// Lines of 63 bytes (64 with the record terminator) made of words; "data" appears about once
// per line, "needle" only in the last line.
const std::vector<std::string>& Lines() {
    static const std::vector<std::string> lines = [] {
        const char* words[] = {"alpha", "beta",  "gamma",  "delta", "epsilon", "zeta", "theta",
                               "iota",  "kappa", "lambda", "MOVE",  "PERFORM", "IF",   "END-IF"};
        std::mt19937 rng(1);
        std::vector<std::string> out;
        out.reserve(kLines);
        for (int i = 0; i < kLines; ++i) {
            std::string line;
            line.reserve(64);
            bool data = false;
            while (line.size() < 63) {
                if (!data && rng() % 6 == 0) {
                    line += "data ";
                    data = true;
                } else {
                    line += words[rng() % 14];
                    line += ' ';
                }
            }
            line.resize(63);
            out.push_back(std::move(line));
        }
        out.back().replace(20, 6, "needle");
        return out;
    }();
    return lines;
}

struct Parsed {
    Session* s = SessionCreate();
    FindParms p;
    FindMatcher m;
    explicit Parsed(const char* operands, int expected, int kind) {
        EditCommandsInstall(s);
        FindParseEnv env;
        env.boundsRight = 80;
        env.maxRecLen = 80;
        FindParseParms(s, &p, operands, expected, kind, true, env);
        FindMatcherInit(&m, p, false, 0, false);
    }
    ~Parsed() { SessionDestroy(s); }
};

// Argument 0: a plain string (either case), 1: C'..' (exact).
void BM_FindOnLastLine(benchmark::State& state) {
    const auto& lines = Lines();
    Parsed parsed(state.range(0) ? "C'needle'" : "needle", 1, FIND_PARSE_SEARCH);
    for (auto _ : state) {
        int found = -1;
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string& l = lines[i];
            if (FindLineNext(parsed.m, l.data(), static_cast<int>(l.size()), 1, parsed.p.colStart,
                             parsed.p.colEnd)) {
                found = static_cast<int>(i);
                break;
            }
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kLines) * 64);
}
BENCHMARK(BM_FindOnLastLine)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FindAllFrequentWord(benchmark::State& state) {
    const auto& lines = Lines();
    Parsed parsed("data ALL", 1, FIND_PARSE_SEARCH);
    std::vector<int> cols;
    int64_t matches = 0;
    for (auto _ : state) {
        matches = 0;
        for (const std::string& l : lines) {
            cols.clear();
            matches += FindLineAll(parsed.m, l.data(), static_cast<int>(l.size()), 1,
                                   parsed.p.colStart, parsed.p.colEnd, &cols);
        }
        benchmark::DoNotOptimize(matches);
    }
    state.counters["matches"] = static_cast<double>(matches);
}
BENCHMARK(BM_FindAllFrequentWord)->Unit(benchmark::kMillisecond);

void BM_ChangeAllFrequentWord(benchmark::State& state) {
    Parsed parsed("data info ALL", 2, FIND_PARSE_CHANGE);
    ChangeLineCtx ctx;
    ctx.rightBound = 80;
    ctx.maxRecLen = 80;
    ChangeLineResult r;
    std::vector<int> cols;
    int64_t changes = 0;
    std::vector<std::string> lines;
    for (auto _ : state) {
        state.PauseTiming();
        lines = Lines();  // a fresh copy, made and freed outside the timing
        state.ResumeTiming();
        changes = 0;
        for (std::string& l : lines) {
            cols.clear();
            if (!FindLineAll(parsed.m, l.data(), static_cast<int>(l.size()), 1, parsed.p.colStart,
                             parsed.p.colEnd, &cols))
                continue;
            r.Reset();
            ChangeLineApply(parsed.s, parsed.p, ctx, &l, cols, &r);
            changes += r.changes;
        }
        benchmark::DoNotOptimize(changes);
    }
    state.counters["changes"] = static_cast<double>(changes);
}
BENCHMARK(BM_ChangeAllFrequentWord)->Unit(benchmark::kMillisecond);

// For comparison: one memchr per line, the least a scan of these lines can cost.
void BM_ScanFloorMemchr(benchmark::State& state) {
    const auto& lines = Lines();
    for (auto _ : state) {
        size_t hits = 0;
        for (const std::string& l : lines) hits += std::memchr(l.data(), 'n', l.size()) != nullptr;
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_ScanFloorMemchr)->Unit(benchmark::kMillisecond);

}  // namespace
