// Printed pages go to a page sink: a document of pages, each holding runs of text at a position in
// a fixed-pitch font with a text and a background colour, and thin horizontal rules (the two lines
// an underscore cell is drawn as). Positions are device units from the top left of the page
// (points, 1/72 inch, for a PDF). Text is bytes in the font's display character set: ISO 8859-1, or
// code page 437 for an OEM font, so that all 256 values print.
//
// A sink is a plain record of functions over its own state: the PDF sink prints, the recording
// sink (recordsink.h) keeps what was drawn for tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct PrintRgb {
    uint8_t r = 0, g = 0, b = 0;
};

struct PrintFontRequest {
    std::string face;   // empty or missing: "monospace"
    int points = 10;    // height = points * dpiY / 72 device units
    bool bold = false;  // weight 700, else 400
    bool oem = false;   // bytes drawn through code page 437, else ISO 8859-1
};

struct PrintFontMetrics {
    double lineHeight = 0;  // character height plus external leading
    double charWidth = 0;   // average (for a fixed-pitch font: every) character's width
};

struct PageSink {
    void* state = nullptr;
    double pageWidth = 0, pageHeight = 0;  // the physical page, device units
    double dpiY = 72;                      // device units per inch, vertically
    // Selects the font for the following text and gives its metrics; false when none can be made.
    bool (*setFont)(PageSink* sink, const PrintFontRequest& font, PrintFontMetrics* out) = nullptr;
    bool (*startDoc)(PageSink* sink, std::string_view name) = nullptr;
    bool (*startPage)(PageSink* sink) = nullptr;
    // The bytes from (x, y), the top left of the first cell; opaque fills each cell with bg first.
    void (*text)(PageSink* sink, double x, double y, std::string_view bytes, PrintRgb fg,
                 PrintRgb bg, bool opaque) = nullptr;
    // A horizontal line one device unit thick from x1 to x2 at y, in black.
    void (*rule)(PageSink* sink, double x1, double x2, double y) = nullptr;
    bool (*endPage)(PageSink* sink) = nullptr;
    // Finishes the document (the file is complete once this returns true).
    bool (*endDoc)(PageSink* sink) = nullptr;
    // Frees the sink and its state; a document not ended is dropped.
    void (*close)(PageSink* sink) = nullptr;
};

inline void PageSinkClose(PageSink* sink) {
    if (sink && sink->close) sink->close(sink);
}
