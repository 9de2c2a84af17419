// File services on generated files: compare of two 100,000-line files (1,000 lines changed, and
// no line in common), CRLFTOLF and CS_ISO8859_TO_EBCDIC of a 100 MB file, FILESCAN of a 100 MB
// file. bench/files_compare.sh runs the common tools on the same shapes.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/dialogs/compdir.h"
#include "core/files/convert.h"
#include "core/files/filecompare.h"
#include "core/files/fileconvert.h"
#include "core/files/filescan.h"
#include "core/session/session.h"
#include "core/session/var.h"

namespace {

// A folder of its own for the generated files, removed at the end.
struct BenchFolder {
    std::string path;
    BenchFolder() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "vekfiles.XXXXXX").string();
        if (mkdtemp(tmpl.data())) path = tmpl;
    }
    ~BenchFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

// Lines of about 60 bytes: "line <n>" and filler words. With a salt every line is changed;
// else, with every > 0, each line whose multiplicative hash falls on 0 modulo every (scattered,
// about one in every), or with every < 0, each -every-th line (runs of equal lines one shorter
// than the search's early stop at 100, its slowest shape).
bool Changed(long i, int every) {
    if (every > 0) return (static_cast<uint64_t>(i) * 2654435761ULL) % 4294967296ULL % every == 0;
    return every < 0 && i % -every == -every / 2;
}

std::string CompareLines(int n, const std::string& salt, int every) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        std::string l = "line " + std::to_string(i) + " alpha bravo charlie delta echo foxtrot";
        if (!salt.empty() || Changed(i, every)) l += " " + salt + "changed";
        out += l + "\n";
    }
    return out;
}

void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
}

Session* NewSession(const std::string& folder) {
    Session* s = SessionCreate();
    s->rwRoot = folder + "/rw";
    VarSet(s, "ZPATH.TEMP", folder);
    VarSet(s, "ZCOMP.MAXRECLEN", "256");
    VarSet(s, "ZCOMP.TERMINATORS", "TRUE");
    VarSet(s, "ZCOMP.MODE", "Full");
    return s;
}

void Compare(benchmark::State& state, bool disjoint, int every) {
    BenchFolder dir;
    const int n = static_cast<int>(state.range(0));
    Write(dir.path + "/old.txt", CompareLines(n, "", 0));
    Write(dir.path + "/new.txt", disjoint ? CompareLines(n, "x", 0) : CompareLines(n, "", every));
    Session* s = NewSession(dir.path);
    for (auto _ : state)
        if (FileCompare(s, dir.path + "/old.txt", dir.path + "/new.txt", 1, 80) != 0)
            state.SkipWithError("compare failed");
    SessionDestroy(s);
}

void BM_Compare1000Changed(benchmark::State& state) {
    Compare(state, false, 100);
}
BENCHMARK(BM_Compare1000Changed)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_Compare1000ChangedEvery100th(benchmark::State& state) {
    Compare(state, false, -100);
}
BENCHMARK(BM_Compare1000ChangedEvery100th)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_CompareNoLineInCommon(benchmark::State& state) {
    Compare(state, true, 0);
}
BENCHMARK(BM_CompareNoLineInCommon)->Arg(100000)->Unit(benchmark::kMillisecond);

// 100 MB of 64-byte CR LF lines.
std::string CrLfText(size_t bytes) {
    std::string line(62, 'x');
    std::string out;
    out.reserve(bytes);
    for (size_t i = 0; out.size() + 64 <= bytes; ++i) {
        std::string num = std::to_string(i);
        std::copy(num.begin(), num.end(), line.begin());
        out += line;
        out += "\r\n";
    }
    return out;
}

// One conversion of a 100 MB CR LF file.
template <typename Convert>
void ConvertBench(benchmark::State& state, Convert convert) {
    BenchFolder dir;
    const std::string in = dir.path + "/in.txt", out = dir.path + "/out.txt";
    const auto size = static_cast<size_t>(state.range(0)) << 20;
    Write(in, CrLfText(size));
    Session* s = NewSession(dir.path);
    for (auto _ : state)
        if (convert(s, in, out) != 0) state.SkipWithError("failed");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
    SessionDestroy(s);
}

void BM_ConvertCrLfToLf(benchmark::State& state) {
    ConvertBench(state, [](Session* s, const std::string& in, const std::string& out) {
        return ConvertTerminators(s, in, out, "\r\n", "\n");
    });
}
BENCHMARK(BM_ConvertCrLfToLf)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ConvertIsoToEbcdic(benchmark::State& state) {
    ConvertBench(state, [](Session* s, const std::string& in, const std::string& out) {
        return ConvertCharset(s, in, out, "CS_ISO8859_TO_EBCDIC");
    });
}
BENCHMARK(BM_ConvertIsoToEbcdic)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FileScan(benchmark::State& state) {
    BenchFolder dir;
    const std::string in = dir.path + "/in.txt";
    const auto size = static_cast<size_t>(state.range(0)) << 20;
    Write(in, CrLfText(size));
    for (auto _ : state) {
        FileScanCounts counts;
        if (FileScanCount(in, &counts) != 0) state.SkipWithError("failed");
        benchmark::DoNotOptimize(counts);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_FileScan)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(5);

// The Tolmar conversion dialogs' converters on the same 100 MB file.
void BM_TolmarConvert1CrLfToLf(benchmark::State& state) {
    ConvertBench(state, [](Session* s, const std::string& in, const std::string& out) {
        return FileConvertTerminator(s, in, out, "\r\n", "\n");
    });
}
BENCHMARK(BM_TolmarConvert1CrLfToLf)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TolmarConvert5EbcdicToIso(benchmark::State& state) {
    ConvertBench(state, [](Session* s, const std::string& in, const std::string& out) {
        return FileConvertCharset(s, in, out, kConvertEbcdic, kConvertIso8859);
    });
}
BENCHMARK(BM_TolmarConvert5EbcdicToIso)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

// COMPDIR of two folders of n small files each: the same names, every tenth file one byte
// different at the same size, every hundredth of another size.
void BM_CompDir(benchmark::State& state) {
    BenchFolder dir;
    const int n = static_cast<int>(state.range(0));
    std::filesystem::create_directories(dir.path + "/A");
    std::filesystem::create_directories(dir.path + "/B");
    for (int i = 0; i < n; ++i) {
        const std::string name = "/file" + std::to_string(i) + ".txt";
        const std::string text = "content of file " + std::to_string(i) + "\n";
        Write(dir.path + "/A" + name, text);
        Write(dir.path + "/B" + name, i % 100 == 0  ? text + "x"
                                      : i % 10 == 0 ? "X" + text.substr(1)
                                                    : text);
    }
    Session* s = NewSession(dir.path);
    std::string report;
    for (auto _ : state)
        if (DirCompareFolders(s, dir.path + "/A", dir.path + "/B", "*.*", &report) != 0)
            state.SkipWithError("failed");
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * n);
    SessionDestroy(s);
}
BENCHMARK(BM_CompDir)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
