// What the benchmarks over real files share: a temporary folder of their own, and a session in
// it that opens files as the editor does (its profiles read from that folder).
#pragma once

#include <string>
#include <string_view>

struct Session;
struct PageSink;
struct PrintSetup;

// A new folder under the system's temporary folder, named from prefix; "" when none was made.
std::string BenchFolder(std::string_view prefix);

// A session with the edit commands installed, its read/write root in rwRoot, file profiles from
// folder, and an edit window of rows x columns.
Session* BenchFileSession(const std::string& folder, const std::string& rwRoot, int rows = 40,
                          int columns = 80);

// A session on the headless screen (made the current backend) with the edit commands installed,
// for that edition, and an edit window of rows x columns of 8 x 16 pixel cells.
Session* BenchHeadlessSession(const char* edition, int rows, int columns);

// A field of /proc/self/status in kB ("VmRSS:", "VmHWM:" ...); -1 when it is not there.
long BenchStatusKb(const char* field);

// What a counting print sink was given since the counts were last cleared.
struct BenchPrintCounts {
    long texts = 0, pages = 0;
};
extern BenchPrintCounts gBenchPrintCounts;
// A print sink (for s->edit.print.open) of the setup's paper that only counts pages and texts
// into gBenchPrintCounts: the layout's own cost, without the PDF.
PageSink* BenchCountingSinkOpen(Session* s, const PrintSetup& setup, std::string* pdfPath,
                                std::string* error);
