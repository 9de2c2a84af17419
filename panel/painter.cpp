/*
 * Turns the Panel's objects into coloured character cells and presents the grid. PanelPaint walks
 * the invalid rows; PaintRow has PanelRowCompose lay a row out in plain arrays, then merges
 * characters and colours into the grid cells. The scroll bar is drawn over the finished rows,
 * because painting a row blanks the bar's column too. Rows and columns count from 1 in the Panel
 * and from 0 in the arrays and the caret, so most index arithmetic here subtracts one.
 */
#include "panel/painter.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>

#include "core/session/frame.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "panel/editview.h"
#include "panel/panel.h"
#include "panel/panelstate.h"

namespace {

// Pairs a name, as ZOUTLINECOLOR holds it, with its colour as red, green and blue bytes from high
// to low, the same layout NearestPaletteIndex takes apart.
struct OutlineColor {
    const char* name;
    uint32_t rgb;
};

// The order matters: OutlineColorCheck steps through it cyclically for a replacement, and entry 0
// stands in for an unknown name in PaintScrollBar. The count 6 is repeated in the loops that use
// the table.
constexpr OutlineColor kOutline[6] = {
    {"Red", 0xFF0000},   {"Green", 0x00FF00}, {"Blue", 0x0000FF},
    {"White", 0xFFFFFF}, {"Black", 0x000000}, {"Gray", 0x808080},
};

// Bytes go through unsigned char because toupper is undefined for negative char values.
bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Gives the position in kOutline, or -1 for a name not in it, the empty one included.
int OutlineIndex(std::string_view name) {
    for (int i = 0; i < 6; ++i)
        if (EqualNoCase(name, kOutline[i].name)) return i;
    return -1;
}

// Switches an outline colour that would vanish against the dialog or input background.
void OutlineColorCheck(Session* s, const ColorScheme& cs) {
    // A copy, so the message can still show the old name after the variable has been changed.
    std::string name = VarGet(s, "ZOUTLINECOLOR");
    int start = OutlineIndex(name);
    if (start < 0) return;  // no defined colour: nothing to compare
    uint32_t labelBg = cs.palette[cs.elements[PE_DIALOGLABEL][1]];
    uint32_t inputBg = cs.palette[cs.elements[PE_DIALOGINPUT][1]];
    int cur = start;
    // Only an exact match counts as a clash. Two backgrounds can rule out at most two of the six
    // distinct colours, so a free one is found: with blue labels and white inputs, "Blue" (2)
    // moves past "White" (3) to "Black" (4).
    for (int n = 0; n < 6 && (kOutline[cur].rgb == labelBg || kOutline[cur].rgb == inputBg); ++n)
        cur = (cur + 1) % 6;
    if (cur == start) return;
    // Stored before the scroll bar is drawn, so PaintScrollBar reads the new colour within the
    // same paint; later paints find no clash and show no message.
    VarSet(s, "ZOUTLINECOLOR", kOutline[cur].name);
    ShowMsg(s, "PAINTEVENT5",
            "Outline color '%s' may not match dialog background or input background, switched to "
            "'%s'.\n\nSee OPTIONS, item DISPLAY, field 'Outline color' for other choices.",
            name.c_str(), kOutline[cur].name);
}

// The palette index nearest to a colour (the scroll bar's track shows the outline colour).
int NearestPaletteIndex(const ColorScheme& cs, uint32_t rgb) {
    int best = 0;
    // A negative distance means that no entry has been measured yet, so entry 0 is taken first.
    long bestDist = -1;
    for (int i = 0; i < 16; ++i) {
        long dr =
            static_cast<long>((cs.palette[i] >> 16) & 0xFF) - static_cast<long>((rgb >> 16) & 0xFF);
        long dg =
            static_cast<long>((cs.palette[i] >> 8) & 0xFF) - static_cast<long>((rgb >> 8) & 0xFF);
        long db = static_cast<long>(cs.palette[i] & 0xFF) - static_cast<long>(rgb & 0xFF);
        long dist = dr * dr + dg * dg + db * db;
        // The strict comparison keeps the lower index when two entries are equally near.
        if (bestDist < 0 || dist < bestDist) {
            best = i;
            bestDist = dist;
        }
    }
    return best;
}

// Packs both palette indexes into one byte, foreground in the high four bits: foreground 7 on
// background 1 gives 0x71.
unsigned char Color(uint8_t fg, uint8_t bg) {
    return static_cast<unsigned char>((fg << 4) | (bg & 0x0F));
}

// Row and column count from 1 and are not checked here, so callers must stay within the grid. In
// 80 columns, row 3, column 5 is cell 2 * 80 + 4 = 164.
UiCell& CellAt(Panel* p, int row, int col) {
    return p->grid.cells[static_cast<size_t>(row - 1) * p->columns + (col - 1)];
}

// Composes one row, then rewrites its cells over the full width of the Panel, so nothing of the
// former contents remains. The row must lie in 1..p->rows.
void PaintRow(Panel* p, const ColorScheme& cs, int row, bool task) {
    Session* s = p->session;
    int width = p->columns;
    bool editRow = !p->rowObjects[row].empty() && p->rowObjects[row][0]->type == POBJ_EDITLINE;
    // A task's body rows are composed narrower: of 80 columns they get 77 with ZSCROLLBAR.V "TRUE"
    // and 79 without.
    if (task && row >= p->firstBodyRow && row <= p->lastBodyRow)
        width = VarGet(s, "ZSCROLLBAR.V") == "TRUE" ? p->columns - 3 : p->columns - 1;
    // The local arrays hold kPanelRowCells cells, so the width must not exceed that.
    width = std::clamp(width, 0, kPanelRowCells);
    unsigned char text[kPanelRowCells], kinds[kPanelRowCells], fg[kPanelRowCells],
        bg[kPanelRowCells];
    int len = 0;
    PanelRowCompose(p, text, kinds, fg, bg, &len, width, row);
    // The drop-down arrow: a button run of exactly two blank cells.
    for (int c = 0; c < len;) {
        if (kinds[c] != PCK_BUTTON) {
            ++c;
            continue;
        }
        int end = c;
        while (end < len && kinds[end] == PCK_BUTTON) ++end;
        // These are the two cells PanelRowCompose blanks at the end of a CHOICE; the first becomes
        // 'v', the second stays blank.
        if (end - c == 2 && text[c] == ' ' && text[c + 1] == ' ') text[c] = 'v';
        c = end;
    }
    // Reset only after the row has been composed, so the edit view still finds "TRUE" while
    // composing it.
    if (editRow && VarGet(s, "ZHIDELINE") == "TRUE") VarSet(s, "ZHIDELINE", "FALSE");
    const auto& label = cs.elements[PE_DIALOGLABEL];
    for (int c = 1; c <= p->columns; ++c) {
        UiCell& cell = CellAt(p, row, c);
        if (c <= len) {
            cell.ch = text[c - 1];
            cell.color = Color(fg[c - 1], bg[c - 1]);
        } else {
            // Past the composed length the arrays may hold nothing, so the cell becomes a blank in
            // the dialog label's colours.
            cell.ch = ' ';
            cell.color = Color(label[0], label[1]);
        }
    }
}

// The thumb's offset in a track of the given cells: the edit view's under a task, the file
// list's under a file list; -1 for none.
int ScrollThumb(Session* s, bool task, int track) {
    // Anything but a task goes to the file list; PaintScrollBar asks for a thumb only under one of
    // these two frames.
    return task ? EditViewScrollThumb(s, track) : PanelStateGet(s)->calls.flistThumb(s, track);
}

// Needs p->scrollBar to be set. The bar runs down from its object's row, and contentWidth is its
// length in rows, both arrows included.
void PaintScrollBar(Panel* p, const ColorScheme& cs, bool withThumb, bool task) {
    const PanelState* st = PanelStateGet(p->session);
    const PanelObject* bar = p->scrollBar.get();
    int col = bar->column;
    int n = bar->contentWidth;
    if (col < 1 || col > p->columns || n < 1) return;
    const auto& button = cs.elements[PE_DIALOGBUTTON];
    // An unknown colour name gives -1, which max turns into the first table entry.
    uint8_t track = static_cast<uint8_t>(NearestPaletteIndex(
        cs, kOutline[std::max(0, OutlineIndex(VarGet(p->session, "ZOUTLINECOLOR")))].rgb));
    int thumb = -1;
    // The track is what remains between the two arrows, so a bar of two cells or fewer has no
    // thumb.
    if (withThumb && n > 2) thumb = ScrollThumb(p->session, task, n - 2);
    for (int i = 0; i < n; ++i) {
        int row = bar->row + i;
        if (row < 1 || row > p->rows) continue;
        UiCell& cell = CellAt(p, row, col);
        // A bar of one cell shows just the '^'.
        if (i == 0 || (i == n - 1 && n >= 2)) {
            cell.ch = i == 0 ? '^' : 'v';
            cell.color = Color(button[0], button[1]);
        } else {
            cell.ch = ' ';
            // i - 1 is the offset within the track. In a bar of 10 cells the track offsets are
            // 0..7; a thumb reported at 8 is held at 7, the cell above the 'v'.
            bool isThumb = thumb >= 0 && i - 1 == std::min(thumb, n - 3);
            cell.color = Color(button[0], isThumb ? cs.elements[PE_DIALOGINPUT][1] : track);
        }
    }
    // The geometry is kept in the backend's units and covers all n cells, even those skipped for
    // lying outside the grid.
    PanelSetScrollBarLeft(p, PanelXFromColumn(p, col));
    PanelSetScrollBarTop(p, PanelYFromRow(p, bar->row));
    p->scrollBarWidth = st->cellWidth;
    PanelSetScrollBarHeight(p, n * st->cellHeight);
    PanelSetScrollArrowSize(p, st->cellHeight);
}

}  // namespace

void PanelRowCompose(Panel* p, unsigned char* text, unsigned char* kinds, unsigned char* fg,
                     unsigned char* bg, int* length, int width, int row) {
    *length = 0;
    if (!p || row < 1 || row > p->rows) return;
    width = std::clamp(width, 0, kPanelRowCells);
    // Filled before the edit view's branch, so the cells of an edit row have a defined kind as
    // well.
    std::fill(kinds, kinds + width, static_cast<unsigned char>(PCK_PLAIN));
    const auto& objects = p->rowObjects[row];
    if (!objects.empty() && objects[0]->type == POBJ_EDITLINE) {
        // The edit view counts body rows from 1: with the body starting at row 3, row 5 is its row
        // 3.
        int bodyRow = row - p->firstBodyRow + 1;
        *length =
            std::clamp(EditViewRowCompose(p->session, bodyRow, text, fg, bg, width), 0, width);
        return;
    }
    const ColorScheme& cs = ColorSchemeCurrent(p->session);
    const auto& label = cs.elements[PE_DIALOGLABEL];
    const auto& button = cs.elements[PE_DIALOGBUTTON];
    std::fill(text, text + width, static_cast<unsigned char>(' '));
    std::fill(fg, fg + width, label[0]);
    std::fill(bg, bg + width, label[1]);
    // Without a field effect margin an empty field could not be told from its surroundings, hence
    // the '_' fill below.
    bool flat = PanelSessionFieldEffectMargin(p->session) == 0;
    int len = 0;
    // Objects are laid down in the order they were added, so a later one overwrites an earlier one
    // where they overlap.
    for (const auto& obj : objects) {
        if (!obj->hasValue) continue;
        int first = obj->column - 1;
        int last = first + obj->displayWidth - 1;
        // The last column belongs to the blank filling: the first object that reaches it ends
        // the row; only a STATIC still shows what fits before it.
        bool reaches = last >= width - 1;
        // This drops the objects added after it too, even those further left.
        if (reaches && obj->type != POBJ_STATIC) break;
        // In a width of 80, a STATIC of 8 cells at column 73 has first 72 and last 79, so it shows
        // 80 - 1 - 72 = 7 characters.
        int shown = reaches ? std::max(0, width - 1 - first) : obj->displayWidth;
        for (int i = 0; i < shown; ++i) {
            // hOffset scrolls the value under the field: cell i shows value character hOffset + i.
            size_t at = static_cast<size_t>(obj->hOffset + i);
            text[first + i] = static_cast<unsigned char>(PanelObjectShownChar(obj.get(), at));
            fg[first + i] = obj->fg;
            bg[first + i] = obj->bg;
            switch (obj->type) {
                case POBJ_BOOL:
                case POBJ_INPUT:
                case POBJ_CHOICE:
                    kinds[first + i] = PCK_INPUT;
                    break;
                case POBJ_BUTTON:
                    kinds[first + i] = PCK_BUTTON;
                    break;
                default:
                    break;
            }
        }
        if (flat && shown > 0) {
            if (obj->type == POBJ_BOOL && text[first] == ' ') text[first] = '_';
            if (obj->type == POBJ_INPUT || obj->type == POBJ_CHOICE) {
                // Only trailing blanks are filled: "A B" in five cells shows as "A B__".
                int i = shown;
                while (i > 0 && text[first + i - 1] == ' ') --i;
                for (; i < shown; ++i) text[first + i] = '_';
            }
        }
        // Must follow the '_' fill, or the arrow's cells would no longer be blank and PaintRow
        // would not recognise them. The button covers the last two value characters shown.
        if (obj->type == POBJ_CHOICE && shown == obj->displayWidth && shown >= 2) {
            for (int i = shown - 2; i < shown; ++i) {
                text[first + i] = ' ';
                fg[first + i] = button[0];
                bg[first + i] = button[1];
                kinds[first + i] = PCK_BUTTON;
            }
        }
        if (reaches) {
            len = width - 1;
            break;
        }
        // Objects need not be added from left to right, so the furthest end is kept.
        len = std::max(len, last + 1);
    }
    *length = std::min(len, width);
}

void PanelPaint(Session* s) {
    Panel* p = SessionGetPanel(s);
    if (!p) return;
    // Cleared first, so that a change made while painting can queue another paint;
    // PanelRequestPaint ignores requests while it is set.
    p->paintPosted = false;
    PanelState* st = PanelStateGet(s);
    const ColorScheme& cs = ColorSchemeCurrent(s);
    if (!st->paletteSent) {
        UiSetPalette(cs.palette.data());
        st->paletteSent = true;
    }
    // With no display frame yet the fixed rows and an empty body are drawn all the same: a
    // terminal has no window background to show instead.
    const DisplayFrame* top = DisplayFrameTop(s);
    bool task = top && top->kind == "task";
    bool flist = top && top->kind == "filelist";
    bool any = false;
    // With no invalid row, as after a mere cursor move, just the caret is updated and the grid
    // presented again.
    for (int r = 1; r <= p->rows; ++r) any = any || p->invalid[r];
    if (any) {
        std::string effect = VarGet(s, "ZFIELDEFFECT");
        char letter = effect.empty()
                          ? '3'
                          : static_cast<char>(std::toupper(static_cast<unsigned char>(effect[0])));
        // The outline colour matters here for an effect other than '3', and for the scroll bar,
        // whose track shows it.
        if (letter != '3' || p->scrollBar) OutlineColorCheck(s, cs);
        // With the menu bar shown the command row is row 2, and row 1 is repainted along with it.
        if (p->invalid[p->commandRow]) p->invalid[1] = true;
        bool bodyPainted = false;
        for (int r = 1; r <= p->rows; ++r) {
            if (!p->invalid[r]) continue;
            PaintRow(p, cs, r, task);
            p->invalid[r] = false;
            if (r >= p->firstBodyRow && r <= p->lastBodyRow) bodyPainted = true;
        }
        if (p->scrollBar) PaintScrollBar(p, cs, bodyPainted && (task || flist), task);
    }
    p->grid.caretRow = p->cursorRow - 1;
    p->grid.caretCol = p->cursorCol - 1;
    UiPresent(p->grid);
}
