// SAVE of a 1,000,000-line RECFM V file (64-byte records, 65 MB) after every line was changed:
// only the save is timed.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/edit/line.h"
#include "core/edit/task.h"
#include "core/edit/taskprofile.h"
#include "core/files/fileload.h"
#include "core/files/filesave.h"
#include "core/files/profile.h"
#include "core/session/session.h"
#include "core/session/var.h"

namespace {

void BM_Save1MLines(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::string tmpl = (std::filesystem::temp_directory_path() / "veksave.XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    Session* s = SessionCreate();
    s->rwRoot = tmpl + "/rw";
    s->edit.rows = 40;
    s->edit.columns = 80;
    std::vector<std::string> lines;
    lines.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        std::string l = "record " + std::to_string(i) + " ";
        l.resize(64, 'x');
        lines.push_back(std::move(l));
    }
    const std::string path = tmpl + "/big.txt";
    Task* task = TaskNewFromLines(s, lines, 'E', path);
    lines.clear();
    TaskProfileAttach(task, FileProfileRead(s, "TXT"));
    TaskFileReaderMake(task)->terminator = "LF";
    int64_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (LineRecord* l = task->first; l; l = l->next)
            if (l->kind == LineKind::DATA) l->text[0] = l->text[0] == 'r' ? 'R' : 'r';
        task->modified = true;
        task->quietSave = true;
        state.ResumeTiming();
        if (FileSave(task, 1) != 0) state.SkipWithError("save failed");
        bytes += 65 * static_cast<int64_t>(n);
    }
    state.SetBytesProcessed(bytes);
    TaskRecordFree(task);
    SessionDestroy(s);
    std::error_code ec;
    std::filesystem::remove_all(tmpl, ec);
}
BENCHMARK(BM_Save1MLines)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
