/*
 * Paints a data window row by row. DataWindowPaint resolves the colours, lays out the columns and
 * sizes two work buffers in a PaintState, then calls PaintRow for each row the dirty rectangle
 * touches. PaintRow draws the line-command area, the record text, the blank padding and then the
 * columns past the record end, which go over what is already there. These steps share the two
 * buffers, so each must draw its text before the next one overwrites it. The separator, the strip
 * under the rows and the caret come after the rows.
 */
#include "windowed/datapaint.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "core/edit/cursor.h"
#include "core/edit/find_marks.h"
#include "core/edit/line.h"
#include "core/edit/prefix.h"
#include "core/edit/rows.h"
#include "core/edit/rowtext.h"
#include "core/edit/task.h"
#include "core/session/color_selectors.h"
#include "core/session/editstate.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/ui/draw.h"
#include "platform/ui/window.h"
#include "windowed/profile.h"
#include "windowed/separator.h"

namespace {

// Widest line-command area that is painted, in columns; a larger lcmdWidth is cut to it.
constexpr int kPrefixMax = 9;
constexpr int kStripColor = 2;  // palette: the light grey of the window frame

struct Pair {
    int fg = 0, bg = 0;
    bool operator==(const Pair&) const = default;
};

Pair ElementPair(const Session* s, int element) {
    Pair p;
    ColorSelectorGet(s, element, &p.fg, &p.bg);
    return p;
}

// The high four bits are the foreground and the low four the background: 0x1F gives fg 1 and bg
// 15.
Pair FromByte(unsigned char b) {
    return {b >> 4, b & 15};
}

// What one paint keeps: the element colours resolved once, the row's text and colour work buffers
// (allocated once for the widest row).
struct PaintState {
    Session* s;
    Task* t;
    // Only a reference, so the view must live until the paint ends.
    const DataPaintView& v;
    std::array<Pair, CLR_ELEMENT_COUNT> element;
    std::string text;
    std::vector<Pair> colors;
    int prefix = 0;    // W
    int textX = 0;     // where the record text starts
    int textCols = 0;  // visible columns of the record text
    int beyond = 0;    // columns past the record end
    bool codes = true;
    int leadShift = 0;  // 1: the leading strips start one pixel further left
};

void Fill(const PaintState& p, int x, int y, int w, int h, int color) {
    if (w > 0 && h > 0) UiFill(p.v.window, {x, y, w, h}, color);
}

// The strip of line leading below a row's characters, from x for w pixels.
void LeadFill(const PaintState& p, int x, int y, int w, int color) {
    // With lineHeight 18 and charHeight 16 the strip is 2 pixels high and starts 16 below the
    // row's top.
    const int leading = p.v.lineHeight - p.v.charHeight;
    if (leading > 0) Fill(p, x - p.leadShift, y + p.v.charHeight, w, leading, color);
}

// Runs of equal colours drawn together.
void DrawRuns(const PaintState& p, int x, int y, int count) {
    // Colours 1 1 2 2 2 give two calls, for characters 0-1 and 2-4; a count of 0 draws nothing.
    for (int i = 0; i < count;) {
        int end = i + 1;
        while (end < count &&
               p.colors[static_cast<size_t>(end)] == p.colors[static_cast<size_t>(i)])
            ++end;
        const Pair c = p.colors[static_cast<size_t>(i)];
        UiTextRun(
            p.v.window, x + i * p.v.charWidth, y,
            std::string_view(p.text).substr(static_cast<size_t>(i), static_cast<size_t>(end - i)),
            p.v.font, c.fg, c.bg);
        i = end;
    }
}

// Columns count from 1. A start of 0 means no range, and an end of 0 means the range is open to
// the right: with start 3 and end 0, column 2 is outside and column 50 inside.
bool InRange(int column, int start, int end) {
    return start > 0 && column >= start && (end == 0 || column <= end);
}

// The colours of the text's characters (columns first+1 .. first+count) into p.colors.
void TextColorsFill(PaintState& p, LineRecord* line, int first, int count, Pair lineColors,
                    bool cursorText) {
    // The order below sets which colour wins: the line's own pair first, then FIND marks or the
    // colour buffer over it, and the selection over both.
    const Pair select = p.element[CLR_SELECT_TEXT], found = p.element[CLR_FOUND_TEXT];
    const int selStart = LineGetSelStart(line), selEnd = LineGetSelEnd(line);
    const unsigned char* buf = LineColorBuf(line);
    std::fill_n(p.colors.begin(), count, lineColors);
    if (!buf) {
        // FIND marks are column ranges: only the ones crossing the visible columns count.
        for (const FoundMark& m : FoundMarksOf(p.t, line)) {
            // m.col counts from 1 and first is the number of columns scrolled off. With first 10,
            // a mark at column 9 of length 5 gives from = max(-2, 0) = 0 and to = 3, so columns 11
            // to 13 are coloured. A mark outside the view gives from >= to and colours nothing.
            const int from = std::max(m.col - 1 - first, 0);
            const int to = std::min(m.col - 1 + m.len - first, count);
            for (int i = from; i < to; ++i) p.colors[static_cast<size_t>(i)] = found;
        }
    } else {
        const int cap = line->capacity;
        const unsigned char foundByte = static_cast<unsigned char>((found.fg << 4) | found.bg);
        for (int i = 0; i < count && first + i < cap; ++i) {
            const unsigned char b = buf[first + i];
            // The cursor row keeps its own colour: of the buffer's colours, just the bytes equal
            // to the FOUND TEXT pair show through.
            if (!cursorText)
                p.colors[static_cast<size_t>(i)] = FromByte(b);
            else if (b == foundByte)
                p.colors[static_cast<size_t>(i)] = found;
        }
    }
    if (selStart > 0)
        for (int i = 0; i < count; ++i)
            if (InRange(first + i + 1, selStart, selEnd)) p.colors[static_cast<size_t>(i)] = select;
}

void PaintRow(PaintState& p, int row) {
    Session* s = p.s;
    Task* t = p.t;
    const DataPaintView& v = p.v;
    const int cw = v.charWidth, lh = v.lineHeight;
    // Rows count from 1 and start 2 pixels down: at line height 16, row 3 is at y = 34.
    const int y = (row - 1) * lh + 2;
    // A row without a line is still painted, as blanks, so that old pixels do not stay.
    LineRecord* line = TaskGetFrameLine(t, row);
    const bool cursorRow = t->cursorRow == row;
    const bool cursorLcmd = cursorRow && s->edit.colorCursorLcmd;
    const bool cursorText = cursorRow && s->edit.colorCursorLine;

    // Must come before the row's text is read: a HEX row is filled here from the line that owns
    // it.
    if (line && LineIsHexRow(line)) HexRowFill(t, HexRowOwner(line), line);

    // The line-command area.
    if (p.prefix > 0) {
        const std::string prefix = line ? LinePrefixText(t, line, p.prefix)
                                        : std::string(static_cast<size_t>(p.prefix), ' ');
        const Pair c = cursorLcmd ? p.element[CLR_CURSOR_LINE]
                                  : p.element[static_cast<size_t>(LinePrefixElement(line))];
        LeadFill(p, 2, y, p.prefix * cw, c.bg);
        UiTextRun(v.window, 2, y, prefix, v.font, c.fg, c.bg);
    }

    // The record text.
    const TextColors tc = LineTextColors(t, line, line && line->inserted, cursorText);
    const Pair lineColors{tc.fg, tc.bg};
    LeadFill(p, p.textX, y, p.textCols * cw, lineColors.bg);
    int count = 0;
    if (line && (line->kind == LineKind::TOF || line->kind == LineKind::BOF)) {
        count = p.textCols;
        DataBannerFill(line->kind, p.text.data(), count);
        std::fill_n(p.colors.begin(), count, lineColors);
    } else if (line) {
        // Unshifted kinds start at column 1 whatever the horizontal offset, and take no FIND
        // marks, buffer colours or selection.
        const bool unshifted = LineTextUnshifted(line->kind);
        const int first = unshifted ? 0 : t->horzOffset;
        count = RowTextCopy(t, line, first, p.textCols, p.codes, p.text.data());
        if (unshifted)
            std::fill_n(p.colors.begin(), count, lineColors);
        else
            TextColorsFill(p, line, first, count, lineColors, cursorText);
    }
    DrawRuns(p, p.textX, y, count);

    // The rest of the row, then the columns past the record end.
    if (count < p.textCols) {
        const Pair rest = t->rulerOn ? p.element[CLR_LINE_NUMBER] : lineColors;
        // The strip already has the line's colour over the full text width, so it is redrawn just
        // where the padding differs.
        if (!(rest == lineColors))
            LeadFill(p, p.textX + count * cw, y, (p.textCols - count) * cw, rest.bg);
        std::fill_n(p.text.begin(), p.textCols - count, ' ');
        UiTextRun(v.window, p.textX + count * cw, y,
                  std::string_view(p.text).substr(0, static_cast<size_t>(p.textCols - count)),
                  v.font, rest.fg, rest.bg);
    }
    if (p.beyond > 0) {
        const Pair num = p.element[CLR_LINE_NUMBER];
        // Far scrolling can make beyond wider than the text area. With cols 80, prefix 8 and
        // beyond 75, at is 8 instead of 5, which keeps the line-command area intact.
        const int at = std::max(v.cols - p.beyond, p.prefix);
        std::fill_n(p.text.begin(), v.cols - at, ' ');
        UiTextRun(v.window, 2 + at * cw, y,
                  std::string_view(p.text).substr(0, static_cast<size_t>(v.cols - at)), v.font,
                  num.fg, num.bg);
        LeadFill(p, 2 + at * cw, y, (v.cols - at) * cw, num.bg);
    }

    // Drawn last, since the row's text and fills would cover the mark.
    if (line && t->hideExcluded && line->next && line->next->kind == LineKind::EXCLUDED)
        HiddenLinesMark(t, v, p.element[CLR_LINE_NUMBER].fg, row);
}

}  // namespace

DataPaintView DataPaintViewOf(Session* s, UiWindow window) {
    DataPaintView v;
    v.window = window;
    v.rows = s->edit.rows;
    v.cols = s->edit.columns;
    v.charWidth = std::max(s->edit.charWidth, 1);
    v.lineHeight = std::max(s->edit.lineHeight, 1);
    const LumiraProfile* l = LumiraProfileState(s);
    v.charHeight = l->charHeight;
    v.font = l->editFont;
    return v;
}

TextColors LineTextColors(const Task* t, const LineRecord* line, bool inserted, bool cursorRow) {
    int element = CLR_CURSOR_LINE;
    if (!cursorRow) {
        // A DATA line does not keep this element: an inserted one takes INSERT LINE, others the
        // browse or edit text by the task's mode.
        element = LineTextElement(t, line);
        if (line && line->kind == LineKind::DATA)
            element =
                inserted ? CLR_INSERT_LINE : (t->mode == 'B' ? CLR_BROWSE_TEXT : CLR_EDIT_TEXT);
    }
    TextColors c;
    ColorSelectorGet(t->session, element, &c.fg, &c.bg);
    return c;
}

void HiddenLinesMark(const Task* t, const DataPaintView& v, int color, int row) {
    const int w = std::min(t->lcmdWidth, kPrefixMax);
    if (w < 2) return;
    // With a width of 8 and 8-pixel characters, x2 is 57. For row 2 at line height 16 the mark is
    // at y = 30, or at 27 and 28 in HEX view.
    const int x2 = (w - 1) * v.charWidth + 1;
    const int y = row * v.lineHeight - (t->hexView ? 5 : 2);
    UiLine(v.window, 4, y, x2, y, color);
    if (t->hexView) UiLine(v.window, 4, y + 1, x2, y + 1, color);
}

void DataWindowPaint(Session* s, Task* t, const DataPaintView& v, const UiRect& dirty) {
    // Leaving here also skips the separator, the strip and the caret update.
    if (!s || !t || SessionGetBatch(s) || dirty.w <= 0 || dirty.h <= 0 || v.window == 0) return;
    const int lh = std::max(v.lineHeight, 1);
    // Every row the rectangle touches, so that no row is left half painted.
    const int firstRow = std::max((dirty.y - 2) / lh + 1, 1);
    // At line height 16, a rectangle with y 20 and h 20 gives rows 18 / 16 + 1 = 2 to 37 / 16 + 1
    // = 3. One below the last row gives lastRow < firstRow, and no row is painted.
    const int lastRow = std::min((dirty.y + dirty.h - 3) / lh + 1, v.rows);
    PaintState p{s, t, v, {}, {}, {}};
    for (int e = 0; e < CLR_ELEMENT_COUNT; ++e)
        p.element[static_cast<size_t>(e)] = ElementPair(s, e);
    // std::clamp needs its low bound not above its high one, hence the inner max for a negative
    // column count.
    p.prefix = std::clamp(t->lcmdWidth, 0, std::min(kPrefixMax, std::max(v.cols, 0)));
    p.textX = p.prefix * v.charWidth + 2;
    p.textCols = std::max(v.cols - p.prefix, 0);
    // With cols 80, a longest record of 60, prefix 8 and offset 5 this is 80 - 63 = 17 columns.
    p.beyond = std::max(v.cols - (TaskGetMaxRecLen(t) + p.prefix - t->horzOffset), 0);
    p.codes = DisplayCodesInEffect(s);
    const std::string font = VarGet(s, "ZFONT.DISPLAY");
    // Without a comma, find gives npos and the whole setting is taken as the face.
    const std::string face = font.substr(0, font.find(','));
    p.leadShift =
        face == "Courier" || face == "Fixedsys" || face == "IBM3270" || face == "Terminal" ? 0 : 1;
    // PaintRow relies on this size: no span it writes is wider than v.cols.
    p.text.assign(static_cast<size_t>(std::max(v.cols, kPrefixMax)), ' ');
    p.colors.assign(p.text.size(), Pair{});
    for (int row = firstRow; row <= lastRow; ++row) PaintRow(p, row);

    MainSeparatorPaint(s);
    if (VarGet(s, "ZEDIT.SCROLL.H.BAR") == "TRUE") {
        int w = 0, h = 0;
        UiClientSize(v.window, &w, &h);
        // First pixel below the last row; if the client area ends above it, Fill draws nothing.
        const int top = v.rows * lh + 2;
        Fill(p, 0, top, w, h - top, kStripColor);
    }
    CaretUpdate(s);
}

void DataWindowPaint(Session* s, UiWindow window, const UiRect& dirty) {
    if (s && s->currentTask) DataWindowPaint(s, s->currentTask, DataPaintViewOf(s, window), dirty);
}
