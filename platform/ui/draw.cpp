/*
 * Keeps the table of fonts and passes drawing calls on to the pixel backend. A UiFont is an index
 * into that table, which only grows, so a number keeps its meaning for the life of the process.
 * Without a pixel backend, or where it lacks the call, drawing does nothing and fonts get fixed
 * cell metrics.
 */
#include "platform/ui/draw.h"

#include <vector>

#include "platform/ui/window.h"

namespace {

struct FontEntry {
    UiFontSpec request;
    UiFontMetrics metrics;
};

std::vector<FontEntry>& Fonts() {
    // Font 0: the backend's default, a fixed-pitch face of 10 points.
    static std::vector<FontEntry> fonts = {
        {UiFontSpec{"Courier", 10, 400, UI_CHARSET_DEFAULT}, {}}};
    return fonts;
}

// Without a screen every font has 8 x 16 cells, so a drawing maps to a character grid.
UiFontMetrics CellMetrics(const UiFontSpec& request) {
    UiFontMetrics m;
    m.height = 16;
    m.ascent = 13;
    m.averageWidth = 8;
    m.maxWidth = 8;
    m.face = request.face;
    return m;
}

bool SameSpec(const UiFontSpec& a, const UiFontSpec& b) {
    return a.face == b.face && a.points == b.points && a.weight == b.weight &&
           a.charset == b.charset;
}

}  // namespace

UiFont UiFontCreate(const UiFontSpec& request) {
    std::vector<FontEntry>& fonts = Fonts();
    // Starts at 1: a request equal to font 0 still gets its own entry, so that the backend is
    // asked to make it.
    for (size_t i = 1; i < fonts.size(); ++i)
        if (SameSpec(fonts[i].request, request)) return static_cast<UiFont>(i);
    UiFont font = static_cast<UiFont>(fonts.size());
    FontEntry entry{request, CellMetrics(request)};
    const UiPixelBackend* p = UiPixel();
    // A failed call may have filled in part of the metrics, so they are set afresh.
    if (p && p->fontCreate && !p->fontCreate(font, request, &entry.metrics))
        entry.metrics = CellMetrics(request);
    fonts.push_back(entry);
    return font;
}

// Unknown numbers fall back to font 0, whose metrics are filled in on first use. The reference
// points into the table's vector, so it holds only until a new font is added.
const UiFontMetrics& UiFontGetMetrics(UiFont font) {
    std::vector<FontEntry>& fonts = Fonts();
    if (font <= 0 || font >= static_cast<UiFont>(fonts.size())) {
        if (fonts[0].metrics.height == 0) fonts[0].metrics = CellMetrics(fonts[0].request);
        return fonts[0].metrics;
    }
    return fonts[static_cast<size_t>(font)].metrics;
}

const UiFontSpec& UiFontGetSpec(UiFont font) {
    std::vector<FontEntry>& fonts = Fonts();
    if (font <= 0 || font >= static_cast<UiFont>(fonts.size())) return fonts[0].request;
    return fonts[static_cast<size_t>(font)].request;
}

int UiPointsToPixels(int points) {
    const UiPixelBackend* p = UiPixel();
    int dpi = p && p->dpi ? p->dpi() : 96;
    // Adding 36, half of 72, rounds to nearest: 8 points at 96 dpi is 804 / 72, so 11.
    return (points * dpi + 36) / 72;
}

void UiFill(UiWindow window, const UiRect& rect, int color) {
    const UiPixelBackend* p = UiPixel();
    if (p && p->fill) p->fill(window, rect, color);
}

void UiTextRun(UiWindow window, int x, int y, std::string_view bytes, UiFont font, int fg, int bg) {
    const UiPixelBackend* p = UiPixel();
    if (p && p->textRun) p->textRun(window, x, y, bytes, font, fg, bg);
}

void UiLine(UiWindow window, int x1, int y1, int x2, int y2, int color) {
    const UiPixelBackend* p = UiPixel();
    if (p && p->line) p->line(window, x1, y1, x2, y2, color);
}

void UiInvalidate(UiWindow window, const UiRect& rect) {
    const UiPixelBackend* p = UiPixel();
    if (!p || !p->invalidate) return;
    UiRect r = rect;
    // An empty rectangle becomes the whole client area here, so the backend gets real bounds.
    if (r.w <= 0 || r.h <= 0) {
        int w = 0, h = 0;
        UiClientSize(window, &w, &h);
        r = {0, 0, w, h};
    }
    p->invalidate(window, r);
}
