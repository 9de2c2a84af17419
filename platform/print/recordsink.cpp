/*
 * Implements the page sink functions by appending entries to a RecordSinkState that the caller can
 * read at any time. Entries appear in call order, stamped with the number of pages started so far.
 * SetFont adds no entry: it keeps the request and answers with the metrics given at creation. The
 * order of calls is not checked.
 */
#include "platform/print/recordsink.h"

namespace {

RecordSinkState* StateOf(PageSink* sink) {
    return static_cast<RecordSinkState*>(sink->state);
}

void Add(PageSink* sink, RecordedDraw::Kind kind) {
    RecordedDraw d;
    d.kind = kind;
    d.page = StateOf(sink)->pages;
    StateOf(sink)->draws.push_back(std::move(d));
}

bool SetFont(PageSink* sink, const PrintFontRequest& font, PrintFontMetrics* out) {
    StateOf(sink)->font = font;
    *out = StateOf(sink)->metrics;
    return true;
}

bool StartDoc(PageSink* sink, std::string_view) {
    RecordSinkState* s = StateOf(sink);
    if (s->failStartDoc == 1) return false;
    s->docStarted = true;
    Add(sink, RecordedDraw::DOC_START);
    return true;
}

bool StartPage(PageSink* sink) {
    RecordSinkState* s = StateOf(sink);
    // The call counts even when it fails, but pages rises only on success. With failStartPage at
    // 2, the second call records nothing and leaves pages at 1, and a third call would start page
    // 2. The count is at least 1 here, so 0 never matches.
    if (++s->startPageCalls == s->failStartPage) return false;
    ++s->pages;
    Add(sink, RecordedDraw::PAGE_START);
    return true;
}

void Text(PageSink* sink, double x, double y, std::string_view bytes, PrintRgb fg, PrintRgb bg,
          bool opaque) {
    RecordedDraw d;
    d.kind = RecordedDraw::TEXT;
    d.page = StateOf(sink)->pages;
    d.x = x;
    d.y = y;
    // Copies the bytes, since the caller's buffer may be gone when the entry is read.
    d.text.assign(bytes);
    d.fg = fg;
    d.bg = bg;
    d.opaque = opaque;
    StateOf(sink)->draws.push_back(std::move(d));
}

void Rule(PageSink* sink, double x1, double x2, double y) {
    RecordedDraw d;
    d.kind = RecordedDraw::RULE;
    d.page = StateOf(sink)->pages;
    d.x = x1;
    d.x2 = x2;
    d.y = y;
    StateOf(sink)->draws.push_back(std::move(d));
}

bool EndPage(PageSink* sink) {
    RecordSinkState* s = StateOf(sink);
    // A simulated failure leaves the page's PAGE_START without a PAGE_END.
    if (++s->endPageCalls == s->failEndPage) return false;
    Add(sink, RecordedDraw::PAGE_END);
    return true;
}

bool EndDoc(PageSink* sink) {
    Add(sink, RecordedDraw::DOC_END);
    StateOf(sink)->docStarted = false;
    return true;
}

void Close(PageSink* sink) {
    delete sink;
}

}  // namespace

PageSink* RecordSinkCreate(RecordSinkState* state, double pageWidth, double pageHeight,
                           PrintFontMetrics metrics) {
    // Only the metrics are overwritten: failures set beforehand stay in force, and a reused state
    // keeps its draws and counts.
    state->metrics = metrics;
    auto* sink = new PageSink;
    sink->state = state;
    sink->pageWidth = pageWidth;
    sink->pageHeight = pageHeight;
    sink->setFont = SetFont;
    sink->startDoc = StartDoc;
    sink->startPage = StartPage;
    sink->text = Text;
    sink->rule = Rule;
    sink->endPage = EndPage;
    sink->endDoc = EndDoc;
    sink->close = Close;
    return sink;
}
