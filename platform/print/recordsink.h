// A page sink that records what is drawn, for tests: one entry per call, with the page it fell on.
// Its page and font sizes are set by the caller, so that a test can count rows and columns.
#pragma once

#include <string>
#include <vector>

#include "platform/print/pagesink.h"

struct RecordedDraw {
    enum Kind { DOC_START, PAGE_START, TEXT, RULE, PAGE_END, DOC_END } kind = TEXT;
    int page = 0;  // 1-based page of the document; 0 before the first page
    double x = 0, y = 0, x2 = 0;
    std::string text;
    PrintRgb fg, bg;
    bool opaque = false;
};

struct RecordSinkState {
    std::vector<RecordedDraw> draws;
    PrintFontRequest font;  // the last font asked for
    PrintFontMetrics metrics{1, 1};
    int pages = 0;
    bool docStarted = false;
    // Failures to simulate: the n-th call (1-based) fails; 0 never.
    int failStartDoc = 0, failStartPage = 0, failEndPage = 0;
    int startPageCalls = 0, endPageCalls = 0;
};

// A recording sink with the given page size and font metrics (the default, one unit a cell and a
// row, makes positions read as columns and rows). The state belongs to the caller and must outlive
// the sink; close frees only the sink.
PageSink* RecordSinkCreate(RecordSinkState* state, double pageWidth, double pageHeight,
                           PrintFontMetrics metrics = {1, 1});
