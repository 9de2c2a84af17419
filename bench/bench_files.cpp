/*
 * Sets up the sessions, scratch folders and counters that the benchmarks share. Both session
 * makers create a session, install the edit commands and size the edit window, but just the
 * headless one selects a screen backend, so a caller of the other that needs a screen has to
 * select one itself. The print sink adds to one global pair of counters that nothing here resets,
 * so a caller clears them before a measured run. Folders and sessions are handed over to the
 * caller to dispose of.
 */
#include "bench/bench_files.h"

#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/commands/edit_commands.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/print/pagesink.h"
#include "platform/print/printsetup.h"
#include "platform/ui/headless/headless.h"
#include "platform/ui/ui.h"

std::string BenchFolder(std::string_view prefix) {
    std::string folder =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + ".XXXXXX")).string();
    // mkdtemp rewrites the six X's in place, so the string itself then carries the real name. Test
    // the result for "" before building paths on it: "" + "/big.txt" would name a file in the root
    // folder.
    return mkdtemp(folder.data()) ? folder : std::string();
}

Session* BenchHeadlessSession(const char* edition, int rows, int columns) {
    UiBackendRegister(HeadlessBackend());
    UiBackendSet(HeadlessBackend());
    Session* s = SessionCreate();
    EditCommandsInstall(s);
    s->edition = edition;
    s->edit.rows = rows;
    s->edit.columns = columns;
    s->edit.charWidth = 8;
    s->edit.lineHeight = 16;
    return s;
}

Session* BenchFileSession(const std::string& folder, const std::string& rwRoot, int rows,
                          int columns) {
    Session* s = SessionCreate();
    EditCommandsInstall(s);
    s->rwRoot = rwRoot;
    s->edit.rows = rows;
    s->edit.columns = columns;
    VarSet(s, "ZPATH.FILEPROFILES", folder);
    return s;
}

long BenchStatusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    // For "VmRSS:" n is 6, so the number is read from offset 7, after the separator; atol skips
    // further blanks and stops at the unit.
    size_t n = std::strlen(field);
    while (std::getline(in, line))
        if (line.compare(0, n, field) == 0) return std::atol(line.c_str() + n + 1);
    return -1;
}

BenchPrintCounts gBenchPrintCounts;

PageSink* BenchCountingSinkOpen(Session*, const PrintSetup& setup, std::string*, std::string*) {
    auto* sink = new PageSink;
    sink->pageWidth = setup.paperWidth;
    sink->pageHeight = setup.paperHeight;
    // Each font request gets the same metrics, so the layout does not vary with the fonts of the
    // machine.
    sink->setFont = [](PageSink*, const PrintFontRequest&, PrintFontMetrics* m) {
        *m = PrintFontMetrics{11.33, 6.0};
        return true;
    };
    sink->startDoc = [](PageSink*, std::string_view) { return true; };
    sink->startPage = [](PageSink*) {
        ++gBenchPrintCounts.pages;
        return true;
    };
    sink->text = [](PageSink*, double, double, std::string_view, PrintRgb, PrintRgb, bool) {
        ++gBenchPrintCounts.texts;
    };
    sink->rule = [](PageSink*, double, double, double) {};
    sink->endPage = [](PageSink*) { return true; };
    sink->endDoc = [](PageSink*) { return true; };
    // Pairs with the new above: the sink is gone after close, which must be called once.
    sink->close = [](PageSink* p) { delete p; };
    return sink;
}
