// Printing 100,000 lines of 64 characters to the PDF sink (A4, 10-point monospace, a number run
// and a text run a line, about 1,500 pages): the time, and the peak resident memory the document
// added, which must not grow with the page count (pages go to the file as they end).
#include <benchmark/benchmark.h>
#include <fcntl.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_files.h"
#include "platform/print/pdfsink.h"

namespace {

void BM_PrintPdf(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    const std::string folder = BenchFolder("vekprint");
    if (folder.empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string path = folder + "/out.pdf";
    std::string text(58, ' ');
    for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i % 26);
    double peakMb = 0, fileMb = 0;
    for (auto _ : state) {
        std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
        const long before = BenchStatusKb("VmRSS:");
        int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        std::string error;
        PageSink* sink = PdfSinkCreate(fd, 595.28, 841.89, &error);
        if (!sink) {
            state.SkipWithError(error.c_str());
            break;
        }
        PrintFontMetrics m;
        sink->setFont(sink, {"", 10, false, false}, &m);
        sink->startDoc(sink, "bench");
        const int perPage = static_cast<int>((841.89 - 72) / m.lineHeight);
        char number[16];
        for (int i = 0; i < lines; ++i) {
            int row = i % perPage;
            if (row == 0) sink->startPage(sink);
            std::snprintf(number, sizeof number, "%06d", i + 1);
            double y = 36 + row * m.lineHeight;
            sink->text(sink, 36, y, number, {}, {255, 255, 255}, false);
            sink->text(sink, 36 + 6 * m.charWidth, y, text, {0, 0, 128}, {255, 255, 255}, false);
            if (row == perPage - 1 || i == lines - 1) sink->endPage(sink);
        }
        if (!sink->endDoc(sink)) state.SkipWithError("the document did not end");
        PageSinkClose(sink);
        peakMb = static_cast<double>(BenchStatusKb("VmHWM:") - before) / 1024.0;
        fileMb = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
    }
    state.counters["peak_added_MB"] = peakMb;
    state.counters["pdf_MB"] = fileMb;
    state.counters["lines"] = lines;
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_PrintPdf)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
