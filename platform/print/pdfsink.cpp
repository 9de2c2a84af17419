#include "platform/print/pdfsink.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/os/files.h"
#include "platform/print/cairoload.h"
#include "platform/ui/charset.h"

namespace {

struct PdfState {
    const CairoApi* api = nullptr;
    int fd = -1;
    bool writeFailed = false;
    int writeErrno = 0;
    std::vector<unsigned char> out;  // bytes waiting for the next write
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    cairo_font_face_t* face = nullptr;
    std::string family;
    double ascent = 0;
    PrintFontMetrics metrics;
    // The glyph each byte is drawn with in the current font and character set; 0 draws nothing.
    std::array<unsigned long, 256> glyphs{};
    // Glyphs drawn on the page but not yet handed to cairo, one group a text colour: cairo's
    // cost is mostly per call, so a page goes out in a few calls instead of one a run.
    struct Group {
        PrintRgb fg;
        std::vector<cairo_glyph_t> glyphs;
    };
    std::vector<Group> pending;
    struct Box {
        double x1, y1, x2, y2;
    };
    std::vector<Box> pendingBoxes;  // the cells of the pending runs
    bool ended = false;
    bool complete = false;  // the document ended and reached the file whole
    std::string dropPath;   // removed on close unless complete
};

constexpr size_t kOutBuffer = 1 << 16;
// Glyphs of one colour handed to cairo in one call: fewer calls cost less, but cairo's cost per
// glyph rises again with very long calls (measured: 512 is about the best).
constexpr size_t kGlyphBatch = 512;

PdfState* StateOf(PageSink* sink) {
    return static_cast<PdfState*>(sink->state);
}

bool Flush(PdfState* st) {
    if (st->writeFailed) return false;
    if (!st->out.empty() && OsWriteFull(st->fd, st->out.data(), st->out.size()) != 0) {
        st->writeFailed = true;
        st->writeErrno = errno;
        return false;
    }
    st->out.clear();
    return true;
}

cairo_status_t Write(void* closure, const unsigned char* data, unsigned int length) {
    auto* st = static_cast<PdfState*>(closure);
    if (st->writeFailed) return CAIRO_STATUS_WRITE_ERROR;
    if (st->out.size() + length > kOutBuffer && !Flush(st)) return CAIRO_STATUS_WRITE_ERROR;
    if (length >= kOutBuffer) {
        if (OsWriteFull(st->fd, data, length) != 0) {
            st->writeFailed = true;
            st->writeErrno = errno;
            return CAIRO_STATUS_WRITE_ERROR;
        }
        return CAIRO_STATUS_SUCCESS;
    }
    st->out.insert(st->out.end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// True when one of the pattern's families is name, without regard to case.
bool HasFamily(const CairoApi* api, FcPattern* pattern, const std::string& name) {
    FcChar8* family = nullptr;
    for (int i = 0; api->FcPatternGetString(pattern, FC_FAMILY, i, &family) == FcResultMatch; ++i)
        if (api->FcStrCmpIgnoreCase(family, reinterpret_cast<const FcChar8*>(name.c_str())) == 0)
            return true;
    return false;
}

// The system's best font for family at the weight, or null.
FcPattern* MatchFont(const CairoApi* api, const std::string& family, bool bold, double size) {
    FcPattern* pattern = api->FcPatternCreate();
    if (!pattern) return nullptr;
    api->FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    api->FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    api->FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    api->FcPatternAddDouble(pattern, FC_PIXEL_SIZE, size);
    api->FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    api->FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = api->FcFontMatch(nullptr, pattern, &result);
    api->FcPatternDestroy(pattern);
    return match;
}

// Draws the pending glyphs (they are in the current font: before the font changes, a fill that
// would cover them, and the page's end).
void FlushGlyphs(PdfState* st) {
    for (PdfState::Group& g : st->pending) {
        if (g.glyphs.empty()) continue;
        st->api->cairo_set_source_rgb(st->cr, g.fg.r / 255.0, g.fg.g / 255.0, g.fg.b / 255.0);
        st->api->cairo_show_glyphs(st->cr, g.glyphs.data(), static_cast<int>(g.glyphs.size()));
        g.glyphs.clear();
    }
    st->pendingBoxes.clear();
}

void DropFace(PdfState* st) {
    if (st->face) st->api->cairo_font_face_destroy(st->face);
    st->face = nullptr;
}

bool SetFont(PageSink* sink, const PrintFontRequest& font, PrintFontMetrics* out) {
    PdfState* st = StateOf(sink);
    if (!st->cr) return false;  // the document has ended
    double size = font.points * sink->dpiY / 72.0;
    if (size <= 0) return false;
    // A face the system lacks would come back as whatever fontconfig likes best, often a
    // proportional font: the fixed-pitch default stands in for it instead.
    FcPattern* match = nullptr;
    if (!font.face.empty()) {
        match = MatchFont(st->api, font.face, font.bold, size);
        if (match && !HasFamily(st->api, match, font.face)) {
            st->api->FcPatternDestroy(match);
            match = nullptr;
        }
    }
    if (!match) match = MatchFont(st->api, "monospace", font.bold, size);
    if (!match) return false;
    FcChar8* family = nullptr;
    st->family = st->api->FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch
                     ? reinterpret_cast<const char*>(family)
                     : "";
    cairo_font_face_t* face = st->api->cairo_ft_font_face_create_for_pattern(match);
    st->api->FcPatternDestroy(match);
    if (st->api->cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
        st->api->cairo_font_face_destroy(face);
        return false;
    }
    FlushGlyphs(st);
    DropFace(st);
    st->face = face;
    st->api->cairo_set_font_face(st->cr, face);
    st->api->cairo_set_font_size(st->cr, size);
    cairo_scaled_font_t* scaled = st->api->cairo_get_scaled_font(st->cr);
    if (st->api->cairo_scaled_font_status(scaled) != CAIRO_STATUS_SUCCESS) return false;
    cairo_font_extents_t fe;
    st->api->cairo_scaled_font_extents(scaled, &fe);
    cairo_text_extents_t te;
    st->api->cairo_scaled_font_text_extents(scaled, "M", &te);
    st->ascent = fe.ascent;
    st->metrics.lineHeight = fe.height;
    st->metrics.charWidth = te.x_advance > 0 ? te.x_advance : fe.max_x_advance;
    // Each byte's glyph, once: runs then need no conversion to UTF-8 and no lookup.
    int charset = font.oem ? UI_CHARSET_OEM : UI_CHARSET_DEFAULT;
    for (int b = 0; b < 256; ++b) {
        std::string utf8;
        UiAppendUtf8(UiGlyph(charset, static_cast<unsigned char>(b)), &utf8);
        cairo_glyph_t* glyphs = nullptr;
        int count = 0;
        st->glyphs[b] = 0;
        if (b != ' ' &&
            st->api->cairo_scaled_font_text_to_glyphs(
                scaled, 0, 0, utf8.data(), static_cast<int>(utf8.size()), &glyphs, &count, nullptr,
                nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
            count == 1)
            st->glyphs[b] = glyphs[0].index;
        st->api->cairo_glyph_free(glyphs);
    }
    *out = st->metrics;
    return true;
}

bool StartDoc(PageSink* sink, std::string_view name) {
    PdfState* st = StateOf(sink);
    if (!st->surface) return false;
    std::string title(name);
    st->api->cairo_pdf_surface_set_metadata(st->surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
    st->api->cairo_pdf_surface_set_metadata(st->surface, CAIRO_PDF_METADATA_CREATOR, "VEK");
    return st->api->cairo_surface_status(st->surface) == CAIRO_STATUS_SUCCESS;
}

bool StartPage(PageSink* sink) {
    PdfState* st = StateOf(sink);
    return st->cr && st->api->cairo_status(st->cr) == CAIRO_STATUS_SUCCESS && !st->writeFailed;
}

void Text(PageSink* sink, double x, double y, std::string_view bytes, PrintRgb fg, PrintRgb bg,
          bool opaque) {
    PdfState* st = StateOf(sink);
    if (bytes.empty() || !st->face || !st->cr) return;
    const double cw = st->metrics.charWidth;
    const double x2 = x + cw * static_cast<double>(bytes.size());
    const double y2 = y + st->metrics.lineHeight;
    if (opaque) {
        // The fill goes under this run but over any pending text it covers: that text first.
        for (const PdfState::Box& b : st->pendingBoxes) {
            if (b.x1 < x2 && x < b.x2 && b.y1 < y2 && y < b.y2) {
                FlushGlyphs(st);
                break;
            }
        }
        st->api->cairo_set_source_rgb(st->cr, bg.r / 255.0, bg.g / 255.0, bg.b / 255.0);
        st->api->cairo_rectangle(st->cr, x, y, x2 - x, y2 - y);
        st->api->cairo_fill(st->cr);
    }
    PdfState::Group* group = nullptr;
    for (PdfState::Group& g : st->pending)
        if (g.fg.r == fg.r && g.fg.g == fg.g && g.fg.b == fg.b) group = &g;
    if (!group) {
        st->pending.push_back({fg, {}});
        group = &st->pending.back();
    }
    // Each byte at its own cell, so that columns line up whatever the font's advances.
    const double baseline = y + st->ascent;
    for (size_t i = 0; i < bytes.size(); ++i) {
        unsigned long glyph = st->glyphs[static_cast<unsigned char>(bytes[i])];
        if (glyph) group->glyphs.push_back({glyph, x + cw * static_cast<double>(i), baseline});
    }
    st->pendingBoxes.push_back({x, y, x2, y2});
    if (group->glyphs.size() >= kGlyphBatch) FlushGlyphs(st);
}

void Rule(PageSink* sink, double x1, double x2, double y) {
    PdfState* st = StateOf(sink);
    if (x2 <= x1 || !st->cr) return;
    st->api->cairo_set_source_rgb(st->cr, 0, 0, 0);
    st->api->cairo_rectangle(st->cr, x1, y, x2 - x1, 1);
    st->api->cairo_fill(st->cr);
}

bool EndPage(PageSink* sink) {
    PdfState* st = StateOf(sink);
    if (!st->cr) return false;
    FlushGlyphs(st);
    st->api->cairo_show_page(st->cr);
    return st->api->cairo_status(st->cr) == CAIRO_STATUS_SUCCESS && !st->writeFailed;
}

void Release(PdfState* st) {
    if (st->cr) st->api->cairo_destroy(st->cr);
    st->cr = nullptr;
    if (st->surface) {
        st->api->cairo_surface_finish(st->surface);
        st->api->cairo_surface_destroy(st->surface);
    }
    st->surface = nullptr;
    DropFace(st);
}

bool EndDoc(PageSink* sink) {
    PdfState* st = StateOf(sink);
    if (st->ended) return false;
    st->ended = true;
    FlushGlyphs(st);
    st->api->cairo_surface_finish(st->surface);
    bool ok = st->api->cairo_surface_status(st->surface) == CAIRO_STATUS_SUCCESS && Flush(st);
    Release(st);
    if (OsFileClose(st->fd) != 0) ok = false;
    st->fd = -1;
    st->complete = ok;
    return ok;
}

void Close(PageSink* sink) {
    PdfState* st = StateOf(sink);
    Release(st);
    if (st->fd >= 0) OsFileClose(st->fd);
    if (!st->complete && !st->dropPath.empty()) OsRemoveFile(st->dropPath);
    delete st;
    delete sink;
}

}  // namespace

PageSink* PdfSinkCreate(int fd, double pageWidth, double pageHeight, std::string* error,
                        const std::string& dropPath) {
    std::string why;
    const CairoApi* api = CairoApiLoad(&why);
    auto* st = new PdfState;
    st->api = api;
    st->fd = fd;
    st->dropPath = dropPath;
    if (api) {
        st->out.reserve(kOutBuffer);
        st->surface = api->cairo_pdf_surface_create_for_stream(Write, st, pageWidth, pageHeight);
        if (api->cairo_surface_status(st->surface) == CAIRO_STATUS_SUCCESS)
            st->cr = api->cairo_create(st->surface);
        if (!st->cr || api->cairo_status(st->cr) != CAIRO_STATUS_SUCCESS)
            why = api->cairo_status_to_string(api->cairo_surface_status(st->surface));
    }
    if (!why.empty()) {
        *error = "the PDF document cannot be made: " + why;
        if (api) Release(st);
        OsFileClose(fd);
        if (!dropPath.empty()) OsRemoveFile(dropPath);
        delete st;
        return nullptr;
    }
    auto* sink = new PageSink;
    sink->state = st;
    sink->pageWidth = pageWidth;
    sink->pageHeight = pageHeight;
    sink->dpiY = 72;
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

std::string PdfSinkFontFamily(const PageSink* sink) {
    return static_cast<const PdfState*>(sink->state)->family;
}
