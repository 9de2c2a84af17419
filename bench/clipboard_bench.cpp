// The selection and the clipboard on a 1,000,000-line RECFM V file (61-byte records, 62 MB: the
// clipboard's limit of 64,000,000 bytes counts 2 more a line, so 64-byte records are refused
// with SELECT245): COPY of
// SELECT ALL, PASTE of that text into an empty task, CUT with one UNDO, EXPORT of every line (to
// set beside SAVE of them), and PASTE of 100,000 lines into a numbered file (NumberAuto Incr).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_files.h"
#include "core/edit/clipboard_commands.h"
#include "core/edit/line.h"
#include "core/edit/linelist.h"
#include "core/edit/rows.h"
#include "core/edit/select_command.h"
#include "core/edit/task.h"
#include "core/edit/tasklife.h"
#include "core/edit/undo.h"
#include "core/files/export_command.h"
#include "core/session/session.h"
#include "platform/ui/clipboard.h"

namespace {

constexpr int kLines = 1000000;

// Owns a scratch folder, the session over it and the task open on the generated file. A
// constructor that gives up early leaves the later members null, so each benchmark tests task
// before using it and the destructor tests each member.
struct BigFile {
    std::string folder;
    Session* s = nullptr;
    Task* task = nullptr;

    // width leaves out the newline: 61 gives 62 bytes a line on disk, and 63 a line by the
    // clipboard's count, so 63,000,000 for the full file, just under its limit.
    explicit BigFile(int lines, size_t width = 61) {
        folder = BenchFolder("vekclip");
        if (folder.empty()) return;
        const std::string path = folder + "/big.txt";
        {
            // The inner block ends the stream's life, so the last buffered lines are written out
            // before TaskNew opens the file.
            std::ofstream out(path, std::ios::binary);
            std::string l;
            for (int i = 0; i < lines; ++i) {
                l = "record " + std::to_string(i) + " ";
                // resize pads or cuts to one length: "record 7 " has 9 characters and gets 52 x's.
                l.resize(width, 'x');
                l += '\n';
                out << l;
            }
        }
        s = BenchFileSession(folder, folder + "/rw");
        task = TaskNew(s, path, 'E');
        // Loads what the open left unread, so that this cost stays out of the timed loops.
        if (task) s->edit.files.loadRest(task);
    }
    // The task goes before the session it belongs to, and the folder last. remove_all reports
    // through an error code because an exception must not leave a destructor.
    ~BigFile() {
        if (task) TaskDestroy(task);
        if (s) SessionDestroy(s);
        std::error_code ec;
        if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    }
};

void BM_CopyAll(benchmark::State& state) {
    BigFile f(kLines);
    if (!f.task) return state.SkipWithError("load failed");
    for (auto _ : state) {
        SelectAll(f.task);
        if (CopyCommand(f.task) != 0) {
            state.SkipWithError("copy failed");
            break;
        }
    }
}
// With a fixed count the library need not search for one by calling the function again with more
// passes; each such call would write and load the million-line file anew.
BENCHMARK(BM_CopyAll)->Unit(benchmark::kMillisecond)->Iterations(3);

// SELECT ALL alone, the part of the copy's time that is not the copy.
void BM_SelectAll(benchmark::State& state) {
    BigFile f(kLines);
    if (!f.task) return state.SkipWithError("load failed");
    for (auto _ : state) SelectAll(f.task);
}
BENCHMARK(BM_SelectAll)->Unit(benchmark::kMillisecond)->Iterations(3);

// The clipboard is filled once before the loop, and each pass pastes that same text into a new
// task.
void BM_PasteAllIntoEmptyTask(benchmark::State& state) {
    BigFile f(kLines);
    if (!f.task) return state.SkipWithError("load failed");
    SelectAll(f.task);
    CopyCommand(f.task);
    for (auto _ : state) {
        state.PauseTiming();
        Task* empty = TaskNewFromLines(f.s, {});
        state.ResumeTiming();
        if (PasteCommand(empty, "") != 0) {
            state.SkipWithError("paste failed");
            break;
        }
        state.PauseTiming();
        if (TaskGetDataLineCount(empty) != kLines) {
            state.ResumeTiming();
            state.SkipWithError("lines lost");
            break;
        }
        // UndoFree takes the task, so it has to come before the record is released.
        UndoFree(empty);
        TaskRecordFree(empty);
        // The session must not go on pointing at the freed task, so the file's own task is made
        // current again.
        f.s->currentTask = f.task;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PasteAllIntoEmptyTask)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CutAllAndUndo(benchmark::State& state) {
    BigFile f(kLines);
    if (!f.task) return state.SkipWithError("load failed");
    UndoNew(f.task);
    // The undo has to bring the cut lines back, or the next pass would have fewer to cut. The
    // count after the loop marks the run as failed if lines are missing.
    for (auto _ : state) {
        SelectAll(f.task);
        CutCommand(f.task);
        UndoExecute(f.task);
    }
    if (TaskGetDataLineCount(f.task) != kLines) state.SkipWithError("lines lost");
}
BENCHMARK(BM_CutAllAndUndo)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ExportAll(benchmark::State& state) {
    BigFile f(kLines);
    if (!f.task) return state.SkipWithError("load failed");
    const std::string out = f.folder + "/export.txt";
    for (auto _ : state) {
        SelectAll(f.task);
        // The name stays the same, so each pass after the first meets the file of the one before;
        // hence the replace mode.
        if (ExportSelection(f.task, out, EXPORT_REPLACE) != 0) {
            state.SkipWithError("failed");
            break;
        }
    }
    // 62 is the default width of 61 plus the newline, so it must change with that width. Five
    // passes make 310,000,000 bytes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 62 * kLines);
}
BENCHMARK(BM_ExportAll)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Paste100kNumbered(benchmark::State& state) {
    std::string clip;
    for (int i = 0; i < 100000; ++i) clip += "pasted line " + std::to_string(i) + "\r\n";
    BigFile f(1000);
    if (!f.task) return state.SkipWithError("load failed");
    f.task->prof.numberType = 2;
    // Columns 73 to 80 hold an eight-digit number and lie beyond the 61 characters of the
    // generated records.
    f.task->prof.numberColStart = 73;
    f.task->prof.numberColEnd = 80;
    f.task->prof.numberAuto = 2;
    // The pasted lines are not taken out again, so the file grows with each pass: the first pastes
    // into 1,000 lines, the second into 101,000, the third into 201,000.
    for (auto _ : state) {
        state.PauseTiming();
        UiClipboardSet(clip);
        // The view goes back to the same data line and the cursor to row 1, so that no pass starts
        // from where the last paste left them.
        TaskSetTopLine(f.task, TaskGetDataLine(f.task, 500));
        FrameRebuild(f.task);
        f.task->cursorRow = 1;
        state.ResumeTiming();
        if (PasteCommand(f.task, "") != 0) {
            state.SkipWithError("paste failed");
            break;
        }
    }
}
BENCHMARK(BM_Paste100kNumbered)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
