// ENCRYPT at the end of an edit task and DECRYPT at the open, on a 1,000,000-line file of 64-byte
// text records (65 MB) held in a task: the transform of every line and, for ENCRYPT, the save.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_files.h"
#include "core/edit/task.h"
#include "core/edit/tasklife.h"
#include "core/files/crypt.h"
#include "core/files/fileencrypt.h"
#include "core/files/fileload.h"
#include "core/files/filesave.h"
#include "core/session/cryptkey.h"
#include "core/session/session.h"
#include "core/session/var.h"

namespace {

// One session and file for both runs: ENCRYPT's run leaves the encrypted file the open reads.
struct CryptBench {
    std::string folder, path;
    Session* s = nullptr;
};

CryptBench& Bench() {
    static CryptBench b;
    if (b.s) return b;
    b.folder = BenchFolder("vekcrypt");
    if (b.folder.empty()) return b;
    b.path = b.folder + "/big.txt";
    std::ofstream out(b.path, std::ios::binary);
    std::string l;
    for (int i = 0; i < 1000000; ++i) {
        l = "the record " + std::to_string(i) + " of all    lines, see it in the ";
        l.resize(64, 'x');
        out << l << '\n';
    }
    out.close();
    b.s = BenchFileSession(b.folder, b.folder + "/rw");
    b.s->edition = "Lumira";
    CryptRegister(b.s, b.path, "ABCDEFGHJKMN2345");
    return b;
}

// END after ENCRYPT: the transform and the save.
void BM_EncryptAndSave1M(benchmark::State& state) {
    CryptBench& b = Bench();
    for (auto _ : state) {
        state.PauseTiming();
        Task* task = b.s ? TaskNew(b.s, b.path, 'E') : nullptr;
        if (task) FileLoadRest(task);  // the file is read before its end, not by it
        state.ResumeTiming();
        if (!task || FileEncrypt(task) != 0 || FileSave(task, 1) != 0) {
            state.SkipWithError("encrypt failed");
            break;
        }
        state.PauseTiming();
        TaskDestroy(task);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EncryptAndSave1M)->Unit(benchmark::kMillisecond)->Iterations(1);

// The open of the encrypted file with its key registered: the load and the decryption.
void BM_OpenAndDecrypt1M(benchmark::State& state) {
    CryptBench& b = Bench();
    for (auto _ : state) {
        Task* task = b.s ? TaskNew(b.s, b.path, 'E') : nullptr;
        if (!task || task->encryptedNoKey) {
            state.SkipWithError("decrypt failed");
            break;
        }
        state.PauseTiming();
        TaskDestroy(task);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenAndDecrypt1M)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The cipher alone on the same lines, held as texts: what the transform costs apart from the task.
void BM_CipherEncrypt1M(benchmark::State& state) {
    std::vector<std::string> lines;
    std::string l;
    for (int i = 0; i < 1000000; ++i) {
        l = "the record " + std::to_string(i) + " of all    lines, see it in the ";
        l.resize(64, 'x');
        lines.push_back(l);
    }
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::string> work = lines;
        std::string header;
        state.ResumeTiming();
        CryptEncryptLines(CryptTablesBuiltIn(), "ABCDEFGHJKMN2345", &work, &header);
    }
}
BENCHMARK(BM_CipherEncrypt1M)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
