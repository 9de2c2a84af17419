// TAGFIND of the key on the last line of a 1,000,000-line tag file (the tag names a line of the
// file being edited, so the search runs in place and no second instance starts).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_files.h"
#include "core/edit/line.h"
#include "core/edit/rows.h"
#include "core/edit/tagfind.h"
#include "core/edit/task.h"
#include "core/edit/tasklife.h"
#include "core/session/session.h"
#include "core/session/var.h"

namespace {

void BM_TagFindLastOf1MTags(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string dir = BenchFolder("vektags");
    if (dir.empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string source = dir + "/b.c";
    {
        std::ofstream out(source, std::ios::binary);
        out << "int lastkey(void) {\n    return 0;\n}\n";
        std::ofstream tags(dir + "/tags", std::ios::binary);
        std::string l;
        for (int i = 0; i < n - 1; ++i) {
            l = "name" + std::to_string(i) + "\tsrc/file" + std::to_string(i % 977) +
                ".c\t/^static int name" + std::to_string(i) + "(void) {$/;\"\tf\n";
            tags << l;
        }
        tags << "lastkey\tb.c\t/^int lastkey(void) {$/;\"\tf\n";
    }
    Session* s = BenchFileSession(dir, dir + "/rw");
    VarSet(s, "ZCTAGSACTION", "browse");
    VarSet(s, "ZCTAGSFILE", dir + "/tags");
    Task* task = TaskNew(s, source, 'E');
    if (!task) {
        state.SkipWithError("load failed");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        // The cursor on "lastkey" of the first line.
        FrameRebuild(task);
        task->cursorRow = 1;
        while (task->cursorRow < 4 &&
               (!TaskGetFrameLine(task, task->cursorRow) ||
                TaskGetFrameLine(task, task->cursorRow)->kind != LineKind::DATA))
            ++task->cursorRow;
        task->cursorCol = TaskGetLcmdWidth(task) + 6;
        state.ResumeTiming();
        if (TagFindCommand(s, task, "f") != 0) state.SkipWithError("tag not found");
    }
    TaskDestroy(task);
    SessionDestroy(s);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_TagFindLastOf1MTags)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
