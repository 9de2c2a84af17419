// The macro compiler's first stages on a 5,000-line source that includes 20 files: read and split
// into lines, then tokenised, as every macro call does.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/bench_files.h"
#include "core/macro/compblk.h"
#include "core/macro/macro_area.h"
#include "core/macro/macro_var.h"
#include "core/macro/parse.h"
#include "core/macro/preprocess.h"
#include "core/macro/tokenise.h"
#include "core/session/session.h"
#include "platform/os/tempfile.h"

namespace {

// A line of ordinary macro code, varied by n.
std::string CodeLine(int n) {
    // Every five consecutive n give one whole cycle: the brace opened by case 1 is closed by case
    // 3, so 100 lines (20 cycles) and 2,980 lines (596 cycles) both end balanced. The other cases
    // bring in both comment styles, escaped quotes and a tab escape.
    switch (n % 5) {
        case 0:
            return "    count = count + " + std::to_string(n) + ";  // running total\n";
        case 1:
            return "    if (name == \"item" + std::to_string(n) + "\" && flag) {\n";
        case 2:
            return "        CMD(\"LOCATE " + std::to_string(n) + "\");\n";
        case 3:
            return "    }\n";
        default:
            return "    /* step */ text = text + \"\\t\" + argv[1];\n";
    }
}

// 20 includes of 100 lines each, and a source of 3,000 lines: 5,000 lines in all.
void WriteSources(const std::string& folder) {
    std::string source;
    for (int i = 0; i < 20; ++i) {
        std::string name = "INC" + std::to_string(i) + ".H";
        source += "#include \"" + name + "\"\n";
        std::string text;
        for (int n = 0; n < 100; ++n) text += CodeLine(n);
        OsWriteFileWhole(folder + "/" + name, text);
    }
    // The 20 include lines already written count towards the 3,000, which leaves 2,980 to generate
    // here.
    for (int n = 0; n < 3000 - 20; ++n) source += CodeLine(n);
    OsWriteFileWhole(folder + "/BIG.C", source);
}

void BM_MacroPreprocessAndTokenise(benchmark::State& state) {
    const std::string folder = BenchFolder("vekmacro");
    WriteSources(folder);
    Session* s = BenchFileSession(folder, folder + "/rw");
    size_t tokens = 0;
    for (auto _ : state) {
        // A new block each round keeps lines and tokens of the round before out of this one;
        // making and freeing it is part of the time measured.
        CompBlk* b = CompBlkNew();
        b->area = MacroAreaGet(s);
        b->folder = folder;
        Preprocess(b, "BIG.C");
        // This has to stand between the two calls: Preprocess fills sourceLines, and Tokenise is
        // started with curLine on the first of them.
        b->curLine = static_cast<SourceLine*>(b->sourceLines.first);
        Tokenise(b);
        // Read before CompBlkFree, since the list belongs to the block.
        tokens = static_cast<size_t>(b->tokens.count);
        CompBlkFree(b);
    }
    state.counters["tokens"] = static_cast<double>(tokens);
    SessionDestroy(s);
    // With an error code passed, a failed removal is ignored instead of thrown.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_MacroPreprocessAndTokenise)->Unit(benchmark::kMillisecond);

// A 5,000-line program of 250 functions in the shape of ordinary macros, compiled from its
// tokens as every call compiles its macro.
std::string ProgramSource() {
    std::string text = "int count; int flag; char *name; char *text; char *args[];\n";
    // Each function has 21 lines: 4 to open, three loops of 5 and 2 to close. 250 of them make
    // 5,250, plus the line of globals that their bodies refer to.
    for (int f = 0; f < 250; ++f) {
        text += "int F" + std::to_string(f) + "(int n)\n{\n  int i;\n  i = 0;\n";
        for (int n = 0; n < 3; ++n) {
            text += "  while (i < n && flag) {\n    count = count + " + std::to_string(n) + ";\n";
            text += "    if (name == \"item\" || count >= 10) text = text + \"x\";\n";
            text += "    i++;\n  }\n";
        }
        text += "  return count;\n}\n";
    }
    return text;
}

void BM_MacroParse(benchmark::State& state) {
    const std::string folder = BenchFolder("vekparse");
    OsWriteFileWhole(folder + "/PROG.C", ProgramSource());
    Session* s = BenchFileSession(folder, folder + "/rw");
    size_t lines = 0;
    for (auto _ : state) {
        CompBlk* b = CompBlkNew();
        b->area = MacroAreaGet(s);
        b->folder = folder;
        Preprocess(b, "PROG.C");
        b->curLine = static_cast<SourceLine*>(b->sourceLines.first);
        Tokenise(b);
        // SkipWithError only marks the run as failed and control goes on, so the block is still
        // freed below.
        if (!ParseProgram(b)) state.SkipWithError("the program did not compile");
        // The line curLine stands on after the parse, or 0 when it is null; taken before the block
        // is freed.
        lines = static_cast<size_t>(b->curLine ? b->curLine->lineNumber : 0);
        CompBlkFree(b);
    }
    state.counters["lines"] = static_cast<double>(lines);
    SessionDestroy(s);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_MacroParse)->Unit(benchmark::kMillisecond);

}  // namespace
