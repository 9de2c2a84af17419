// Colouring a whole file in order, as loading and RECOLOR do: 1,000,000 C source lines of 80
// bytes with the shipped C and COBOL definitions (target: under 0.5 s for the C file).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/csource.h"
#include "core/commands/edit_commands.h"
#include "core/edit/color_def.h"
#include "core/edit/color_line.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/os/env.h"
#include "platform/os/files.h"

namespace {

constexpr size_t kLines = 1000000;
constexpr size_t kWidth = 80;

struct Corpus {
    std::vector<char> text;       // kLines records of kWidth bytes
    std::vector<uint8_t> colors;  // one colour buffer per record
    Session* session = nullptr;

    Corpus() {
        text.resize(kLines * kWidth, ' ');
        colors.resize(kLines * kWidth);
        // CSourceLine returns exactly kWidth characters, so the copy fills record i completely,
        // with no terminator between records: record 3 starts at byte 240.
        for (size_t i = 0; i < kLines; ++i) CSourceLine(i, kWidth).copy(&text[i * kWidth], kWidth);
        session = SessionCreate();
        EditCommandsInstall(session);
        // The definitions are looked up from the program's own place: a benchmark in /a/bin reads
        // /a/bin/../share/vek/Tolmar/Profiles.
        session->installFolder = OsDirName(OsProgramPath()) + "/../share/vek/Tolmar";
        VarSet(session, "ZPATH.COLORIZATION", session->installFolder + "/Profiles");
    }
};

// Built at the first call and shared by both benchmarks, so the 80 MB of text is generated once
// and outside the timed loops.
Corpus& TheCorpus() {
    static Corpus corpus;
    return corpus;
}

void ColorWholeFile(benchmark::State& bs, const char* type) {
    Corpus& c = TheCorpus();
    // Read once before the loop, so the timing covers the colouring and not the parsing of the
    // definition.
    ClrDefPtr def(ClrDefRead(c.session, type));
    if (!def) {
        bs.SkipWithError("colorization definition not found");
        return;
    }
    for (auto _ : bs) {
        // Lives across the lines of one pass because a line's colours can depend on the line
        // before: the corpus has a comment that opens on its third line and closes on its fourth.
        // A new pass starts with a fresh state.
        ClrLineState state;
        for (size_t i = 0; i < kLines; ++i) {
            std::string_view text(&c.text[i * kWidth], kWidth);
            std::span<uint8_t> colors(&c.colors[i * kWidth], kWidth);
            ClrLineColorize(c.session, *def, state, &c.text[i * kWidth], text, colors, 0x03);
        }
        // Makes the compiler treat the colours as used, so it can't drop the writes.
        benchmark::DoNotOptimize(c.colors.data());
        benchmark::ClobberMemory();
    }
    bs.SetItemsProcessed(static_cast<int64_t>(bs.iterations() * kLines));
    bs.SetBytesProcessed(static_cast<int64_t>(bs.iterations() * kLines * kWidth));
}

void BM_ColorMillionCLines(benchmark::State& bs) {
    ColorWholeFile(bs, "C");
}
// Uses the same C text as the run above, so the two differ in the definition alone.
void BM_ColorMillionCLinesCaseFolded(benchmark::State& bs) {
    ColorWholeFile(bs, "COBOL");
}

BENCHMARK(BM_ColorMillionCLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColorMillionCLinesCaseFolded)->Unit(benchmark::kMillisecond);

}  // namespace
