/*
 * Draws the current task in the body of the Panel and keeps the Panel's cursor on the task's
 * cursor. EditViewRefresh fills the body with one EDITLINE object per row; these carry no text,
 * and EditViewRowCompose works out a row's characters and colours from the task when asked.
 * Changes to the text therefore need only an invalidation, while a change of layout needs the
 * objects rebuilt. Functions that touch the display first check OnTop, so a task hidden by a
 * dialog does not draw over it. TaskEnter handles Enter, and EditViewHooksFill connects the edit
 * engine to these functions.
 */
#include "panel/editview.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "core/edit/color_def.h"
#include "core/edit/cursor.h"
#include "core/edit/find_marks.h"
#include "core/edit/line.h"
#include "core/edit/prefix.h"
#include "core/edit/rows.h"
#include "core/edit/rowtext.h"
#include "core/edit/task.h"
#include "core/edit/taskprofile.h"
#include "core/files/enterlines.h"
#include "core/session/command.h"
#include "core/session/frame.h"
#include "core/session/frontend.h"
#include "core/session/keycmd.h"
#include "core/session/optstate.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "panel/fieldedit.h"
#include "panel/fixedrows.h"
#include "panel/frames.h"
#include "panel/painter.h"
#include "panel/panel.h"
#include "panel/panelstate.h"

namespace {

// EditViewPrefixText returns exactly this many characters, and a row's prefix is never wider, so
// ComposeDataRow can index the text without a length check.
constexpr int kPrefixMax = 9;

Panel* PanelOf(const Task* t) {
    return t ? SessionGetPanel(t->session) : nullptr;
}

// The task is the one the Panel shows: the current task under a task frame.
bool OnTop(const Task* t) {
    if (!t || !PanelOf(t)) return false;
    const DisplayFrame* top = DisplayFrameTop(t->session);
    return top && top->kind == "task" && t->session->currentTask == t;
}

bool ScrollBarOn(Session* s) {
    return VarGet(s, "ZSCROLLBAR.V") == "TRUE";
}

// The ruler or the field bar takes view row 1.
bool TopBarShown(const Task* t) {
    return t->rulerOn || t->fieldbarShown;
}

// Of 80 columns a row gets 79, or 77 with the scroll bar, which then stands in column 78.
int RowWidth(Session* s, const Panel* p) {
    return p->columns - (ScrollBarOn(s) ? 3 : 1);
}

struct Pair {
    uint8_t fg = 0, bg = 0;
};

Pair Element(Session* s, int element) {
    int fg = 0, bg = 0;
    PanelColorSelectorGet(s, element, &fg, &bg);
    return {static_cast<uint8_t>(fg), static_cast<uint8_t>(bg)};
}

// A row being composed: cells written left to right.
struct RowOut {
    // The three arrays belong to the caller and need room for width cells each.
    unsigned char* text;
    unsigned char* fg;
    unsigned char* bg;
    int width;
    int n = 0;
    void Put(unsigned char ch, Pair c) {
        // Cells past the width are dropped, so n is the number of cells really written.
        if (n >= width) return;
        text[n] = ch;
        fg[n] = c.fg;
        bg[n] = c.bg;
        ++n;
    }
    void Blanks(int count, Pair c) {
        for (int i = 0; i < count; ++i) Put(' ', c);
    }
};

// The panel's element for each of the session's display elements (core/session/editstate.h).
constexpr int kPanelElement[CLR_ELEMENT_COUNT] = {
    PE_EDITTEXT,     PE_BROWSETEXT,    PE_SELECTEDTEXT, PE_FOUNDTEXT,    PE_LINENUMBERS,
    PE_LINECOMMANDS, PE_LINELABELS,    PE_CURSORLINE,   PE_INSERTLINE,   PE_TOFBOFLINE,
    PE_BOUNDSLINE,   PE_COLSLINE,      PE_EXCLUDELINE,  PE_FIELDBARLINE, PE_HEXLINE,
    PE_MASKLINE,     PE_NOTELINE,      PE_RULERLINE,    PE_TABSLINE,     PE_FILELISTDIR,
    PE_FILELISTFILE, PE_FILELISTSELECT};

// The colours of a line's kind (after the hex flags).
int KindElement(const Task* t, const LineRecord* l) {
    // ComposeDataRow also comes here with a null line, for rows below the end of the text. The
    // table must keep the order of the display elements, as the element is its index.
    return kPanelElement[LineTextElement(t, l)];
}

// The field bar: each column field's name from its first column on, following the text before it
// when that already reaches further; at most 255 characters.
std::string FieldBarText(Task* t) {
    std::string out;
    const ColorizationDef* def = TaskClrDef(t);
    if (!def) return out;
    for (const ClrField& f : def->fields) {
        if (f.name == "Undefined") continue;
        // With NAME from column 1 and CITY from 10, the text is padded from 4 to 9 characters and
        // CITY starts in column 10. Were CITY from column 3, it would follow at once as
        // "NAMECITY".
        if (static_cast<int>(out.size()) < f.from - 1)
            out.resize(static_cast<size_t>(f.from - 1), ' ');
        out += f.name;
    }
    if (out.size() > 255) out.resize(255);
    return out;
}

int ComposeTopBar(Task* t, RowOut& out, int prefix, int data) {
    Session* s = t->session;
    out.Blanks(prefix, Element(s, PE_LINENUMBERS));
    // When both are on, the ruler wins and the field bar is not drawn.
    if (t->rulerOn) {
        std::string ruler = FieldRulerText(t->horzOffset + 1, data);
        Pair c = Element(s, PE_RULERLINE);
        for (char ch : ruler) out.Put(static_cast<unsigned char>(ch), c);
        return out.n;
    }
    std::string bar = FieldBarText(t);
    Pair c = Element(s, PE_FIELDBARLINE);
    // An offset of 9 starts the bar at its tenth character; an offset past its end leaves only
    // blanks.
    size_t from = std::min(bar.size(), static_cast<size_t>(t->horzOffset));
    for (int i = 0; i < data; ++i) {
        size_t at = from + static_cast<size_t>(i);
        out.Put(at < bar.size() ? static_cast<unsigned char>(bar[at]) : ' ', c);
    }
    return out.n;
}

// Composes one line of the frame: the prefix, the text, blanks up to the record length, then the
// columns beyond it. The parts add up to prefix plus data cells, whatever the length of the line,
// so nothing of an earlier picture remains in them.
int ComposeDataRow(Task* t, RowOut& out, int frameRow, int prefix, int data) {
    Session* s = t->session;
    LineRecord* line = TaskGetFrameLine(t, frameRow);
    const EditSessionState& e = s->edit;
    bool cursorRow = frameRow >= 1 && t->cursorRow == frameRow;
    Pair cursor = Element(s, PE_CURSORLINE);

    // Prefix area.
    if (prefix > 0) {
        int element = PE_LINENUMBERS;
        std::string text = EditViewPrefixText(t, line, &element);
        // Either cursor option colours the prefix, but the text further on takes the cursor
        // colours only with colorCursorLine.
        Pair c =
            cursorRow && (e.colorCursorLcmd || e.colorCursorLine) ? cursor : Element(s, element);
        for (int i = 0; i < prefix; ++i)
            out.Put(static_cast<unsigned char>(text[static_cast<size_t>(i)]), c);
    }

    int offset = t->horzOffset;
    // With a record length of 80, an offset of 60 and 70 data cells, 20 cells belong to the record
    // and 50 lie past it. An offset beyond the record length gives 0.
    int shown = std::clamp(TaskGetMaxRecLen(t) - offset, 0, data);
    bool highlight = cursorRow && e.colorCursorLine;
    Pair kind = Element(s, KindElement(t, line));
    int written = 0;
    if (line) {
        const bool banners = line->kind == LineKind::TOF || line->kind == LineKind::BOF;
        char bytes[kPanelRowCells];
        int count = 0;
        int first = 0;  // index of the line's first character shown
        if (banners) {
            count = std::min(shown, kPanelRowCells);
            DataBannerFill(line->kind, bytes, count);
        } else {
            // A HEX view row's digits come from its line's bytes as they are now.
            if (LineIsHexRow(line)) HexRowFill(t, HexRowOwner(line), line);
            // Kinds that do not scroll sideways keep first at 0, so their text stays in place
            // while the data beside it shifts.
            if (!LineTextUnshifted(line->kind)) first = offset;
            count = RowTextCopy(t, line, first, std::min(shown, kPanelRowCells),
                                DisplayCodesInEffect(s), bytes);
        }
        int selStart = LineGetSelStart(line), selEnd = LineGetSelEnd(line);
        // The same column range serves for a found text and a selection; the found colours apply
        // only while the task has no selection.
        bool found = line->found && !TaskHasSelection(t);
        Pair marked = Element(s, found ? PE_FOUNDTEXT : PE_SELECTEDTEXT);
        Pair foundColors = Element(s, PE_FOUNDTEXT);
        std::vector<unsigned char> marks;
        const unsigned char* colors = LineColorsShown(t, line, &marks);
        for (int i = 0; i < count; ++i) {
            int index = first + i;  // 0-based column of the line
            auto ch = static_cast<unsigned char>(bytes[i]);
            Pair c = kind;
            int column = index + 1;
            // A marked column comes before the line's own colours, and those before the colours of
            // its kind. A start of 0 means no range, and an end of 0 means the range runs to the
            // end of the line.
            if (!banners && selStart > 0 && column >= selStart &&
                (selEnd == 0 || column <= selEnd)) {
                c = marked;
            } else if (!banners && colors && index < line->capacity) {
                // One byte holds both colours: 0x1E is foreground 1 on background 14.
                uint8_t b = colors[index];
                c = {static_cast<uint8_t>(b >> 4), static_cast<uint8_t>(b & 0x0F)};
            }
            // The cursor line covers the other colours but spares cells with the found text's
            // background, so a hit stays visible in the cursor's row.
            if (highlight && c.bg != foundColors.bg) c = cursor;
            out.Put(ch, c);
        }
        written = count;
    }
    // Blanks up to the shown width: the kind's colours (the text colours without a line).
    out.Blanks(shown - written, highlight ? cursor : kind);
    // The columns past the record length.
    if (shown < data) {
        Pair tail = highlight ? cursor : Element(s, t->mode == 'B' ? PE_BROWSETEXT : PE_EDITTEXT);
        out.Blanks(data - shown, tail);
    }
    return out.n;
}

// The range passed by the engine is ignored and the whole body is drawn again.
void Invalidate(Task* t, int, int, int, int, bool) {
    EditViewInvalidate(t);
}

void FrameLayout(Session* s) {
    // EditViewRefresh does nothing for a task that is not on top, so the measures are brought up
    // to date here first.
    EditViewLayout(s);
    if (Task* t = s->currentTask) EditViewRefresh(t);
}

void FieldbarRowRepaint(Task* t) {
    if (!OnTop(t)) return;
    Panel* p = PanelOf(t);
    // The bar stands in the first body row, so the data rows need no repainting.
    PanelInvalidateRow(p, p->firstBodyRow);
}

void Focus(Task* t, int area) {
    if (!OnTop(t)) return;
    Panel* p = PanelOf(t);
    // Area 2 is the command line; any other value brings the cursor back to the task.
    if (area == 2) {
        // The Tolmar edition's cursor to the command line: the Panel's command field.
        PanelObject* field = PanelFindObject(p, "PCMDINFIELD");
        if (field) PanelSetCursor(p, field->row, field->column);
    } else {
        PanelTaskCursorMoved(t);
    }
}

}  // namespace

// Gives the edit engine its measures in character cells, so a line is 1 high and a character 1
// wide. An 80 column Panel without a scroll bar yields 78 columns: the row width of 79 less the
// one cell that EditViewRowCompose leaves free.
void EditViewLayout(Session* s) {
    Panel* p = SessionGetPanel(s);
    if (!p) return;
    Task* t = s->currentTask;
    int rows = p->bodyRows - (t && TopBarShown(t) ? 1 : 0);
    EditSessionState& e = s->edit;
    e.lineHeight = 1;
    e.charWidth = 1;
    e.controlCharWidth = 1;
    e.mainWidth = p->columns;
    e.columns = std::max(RowWidth(s, p) - 1, 1);
    // The frame is rebuilt only when its height changes: switching the ruler on takes 24 rows to
    // 23. The new height is stored before the rebuild.
    if (e.rows != rows) {
        e.rows = std::max(rows, 0);
        if (t) FrameRebuild(t);
    }
}

void EditViewRefresh(Task* t) {
    if (!OnTop(t)) return;
    Session* s = t->session;
    Panel* p = PanelOf(t);
    EditViewLayout(s);
    MainTitleRefresh(s);
    PanelSetCommandLabel(p, 'C');
    // The old objects go before new ones are added, or each refresh would leave a second set in
    // the same rows.
    PanelClearBody(p);
    int width = RowWidth(s, p);
    if (ScrollBarOn(s))
        DLMAddObj(p, "EDITSCROLLV", "", "", POBJ_SCROLLV, p->firstBodyRow, p->columns - 2, 1,
                  p->bodyRows, 0, 0);
    for (int n = 1; n <= p->bodyRows; ++n)
        DLMAddObj(p, "EDITLINE", "", "", POBJ_EDITLINE, p->firstBodyRow + n - 1, 1, width, width, 0,
                  0);
    PanelInvalidateAll(p);
}

void EditViewFrameResize(Session* s) {
    if (Task* t = s->currentTask) EditViewRefresh(t);
}

// The cheaper way to bring the view up to date: objects that still fit are kept and only
// repainted.
void EditViewSync(Task* t) {
    if (!OnTop(t)) return;
    Panel* p = PanelOf(t);
    const auto& first = p->rowObjects[static_cast<size_t>(p->firstBodyRow)];
    // The objects fit when the first body row starts with an EDITLINE and the scroll bar is
    // present exactly when the setting asks for it. After a dialog or a change of the setting the
    // test fails and the body is built anew.
    bool standing = !first.empty() && first[0]->type == POBJ_EDITLINE &&
                    (p->scrollBar != nullptr) == ScrollBarOn(t->session);
    if (standing) {
        EditViewLayout(t->session);
        EditViewInvalidate(t);
    } else {
        EditViewRefresh(t);
    }
}

void EditViewInvalidate(Task* t) {
    if (!OnTop(t)) return;
    Panel* p = PanelOf(t);
    PanelInvalidateRows(p, p->firstBodyRow, p->bodyRows);
}

int EditViewLineRebuild(Task* t, int n, bool repaint) {
    Panel* p = PanelOf(t);
    if (!p) return 0;
    // A row outside the body is answered with the number of body rows, even when the task is not
    // on top; 0 stands for the other cases, including a row rebuilt.
    if (n < 1 || n > p->bodyRows) return p->bodyRows;
    if (!OnTop(t)) return 0;
    int row = p->firstBodyRow + n - 1;
    int width = RowWidth(t->session, p);
    PanelRowClear(p, row);
    DLMAddObj(p, "EDITLINE", "", "", POBJ_EDITLINE, row, 1, width, width, 0, 0);
    if (repaint) PanelInvalidateRow(p, row);
    return 0;
}

void EditViewClear(Task* t) {
    if (!OnTop(t)) return;
    Panel* p = PanelOf(t);
    PanelClearBody(p);
    PanelInvalidateRows(p, p->firstBodyRow, p->bodyRows);
}

// Fills the caller's arrays for body row n, counted from 1, and returns the number of cells
// written. The result is 0 when there is no task, Panel or text, or when the row or width is out
// of range.
int EditViewRowCompose(Session* s, int n, unsigned char* text, unsigned char* fg, unsigned char* bg,
                       int width) {
    Task* t = s ? s->currentTask : nullptr;
    Panel* p = SessionGetPanel(s);
    if (!t || !p || n < 1 || n > p->bodyRows || width < 2 || !t->first) return 0;
    width = std::min(width, kPanelRowCells);
    RowOut out{text, fg, bg, width};
    int prefix = std::clamp(t->lcmdWidth, 0, std::min(kPrefixMax, width - 1));
    // A width of 79 with a prefix of 6 leaves 72 data cells; the last cell of the row is not
    // written.
    int data = std::max(width - prefix - 1, 0);
    if (TopBarShown(t)) {
        if (n == 1) return ComposeTopBar(t, out, prefix, data);
        return ComposeDataRow(t, out, n - 1, prefix, data);
    }
    return ComposeDataRow(t, out, n, prefix, data);
}

// Gives the text of the prefix area and, through element, its colour. Tests run from the special
// rows to the ordinary ones and the first match decides; the result is padded to kPrefixMax even
// when fewer columns are shown.
std::string EditViewPrefixText(Task* t, LineRecord* line, int* element) {
    *element = PE_LINENUMBERS;
    if (!line) return std::string(kPrefixMax, ' ');
    if (line->kind == LineKind::HEXSEP) return "---------";
    if (line->hexHigh || line->hexLow) {
        *element = PE_LINELABELS;
        return "<HEX>    ";
    }
    if (line->kind == LineKind::HEXROW1 || line->kind == LineKind::HEXROW2)
        return std::string(kPrefixMax, ' ');
    // A pending line command decides the colour even when the line also has a label or a change
    // mark.
    if (LineHasLineCmd(line)) {
        *element = PE_LINECOMMANDS;
    } else if (LineHasLabel(line) || line->changed || line->errorFlag ||
               (line->kind != LineKind::DATA && line->kind != LineKind::EXCLUDED)) {
        *element = PE_LINELABELS;
    }
    // Numbers and the top and bottom rows' asterisks depend on the width shown.
    std::string text = LinePrefixText(t, line, std::clamp(t->lcmdWidth, 0, kPrefixMax));
    text.resize(kPrefixMax, ' ');
    return text;
}

int EditViewThumbOffset(Task* t, int track) {
    LineRecord* top = TaskGetFrameLine(t, 1);
    if (!top || top->kind == LineKind::TOF) return 1;
    if (top->kind == LineKind::BOF) return track;
    // The top row may be a special line, so the next data line below stands in for it.
    LineRecord* l = top;
    while (l && l->kind != LineKind::DATA && l->kind != LineKind::BOF) l = l->next;
    int count = 0;
    // The last data line's number serves as the count, found from the end without walking the
    // whole text.
    for (LineRecord* last = t->last; last; last = last->prev)
        if (last->kind == LineKind::DATA) {
            count = last->number;
            break;
        }
    if (!l || l->kind != LineKind::DATA || count < 1) return track;
    // The product is formed in long long, as track times a large line number could overflow an
    // int.
    long long offset = static_cast<long long>(track) * l->number / count;
    return static_cast<int>(std::clamp<long long>(offset, 1, track));
}

// The same place counted from 0, or -1 when no task is on top.
int EditViewScrollThumb(Session* s, int track) {
    Task* t = s->currentTask;
    if (!OnTop(t)) return -1;
    return EditViewThumbOffset(t, track) - 1;
}

int EditViewFirstDataRow(Task* t) {
    Panel* p = PanelOf(t);
    if (!p) return 0;
    return p->firstBodyRow + (TopBarShown(t) ? 1 : 0);
}

bool PanelRowIsTaskData(Task* t, int row) {
    Panel* p = PanelOf(t);
    if (!p || !t) return false;
    return row >= EditViewFirstDataRow(t) && row <= p->firstBodyRow + p->bodyRows - 1;
}

void PanelTaskCursorMoved(Task* t) {
    if (!OnTop(t)) return;
    // With the first data row at 4, task row 5 is Panel row 8. The column needs no shift because
    // rows start in column 1. A cursor row of 0 leaves the Panel's cursor where it is.
    if (t->cursorRow >= 1 && t->cursorCol >= 1)
        PanelSetCursor(PanelOf(t), EditViewFirstDataRow(t) + t->cursorRow - 1, t->cursorCol);
}

void PanelCursorToTaskRow(Task* t, int column) {
    if (!t) return;
    TaskSetCursorRow(t, 1);
    t->cursorCol = std::max(column, 1);
    t->cursorMoved = true;
    PanelTaskCursorMoved(t);
}

void EditViewCursorToLastRow(Task* t, int column) {
    if (!t) return;
    int row = 0;
    // A short text leaves the lower rows without a line, so the search goes upwards to the lowest
    // row that has one. If none has, the cursor stays.
    for (int r = FrameUsableRows(t); r >= 1 && row == 0; --r)
        if (TaskGetFrameLine(t, r)) row = r;
    if (row == 0) return;
    TaskSetCursorRow(t, row);
    t->cursorCol = std::max(column, 1);
    t->cursorMoved = true;
    PanelTaskCursorMoved(t);
}

// Handles Enter on a task: takes the command field, then orders the typed command and the work of
// EnterCommand by the verb. Without a command, the cursor's place decides between EnterCommand and
// a move to a new line.
void TaskEnter(Session* s) {
    Panel* p = SessionGetPanel(s);
    Task* t = s->currentTask;
    if (!p || !t) return;
    std::string field = PanelGetCommandField(p);
    std::string command = field;
    // "&FIND X" runs "FIND X" and stays in the field; without the '&' the field is emptied.
    if (!field.empty() && field[0] == '&')
        command.erase(0, 1);  // the field keeps the command for the next Enter
    else
        PanelSetCommandField(p, "");
    // A field of blanks only becomes empty here and counts as no command.
    command.erase(0, std::min(command.find_first_not_of(' '), command.size()));
    if (!command.empty()) {
        if (t->cursorRow == 0) PanelCursorToCommandField(p);
        std::string verb = KeyVerb(command);
        // These verbs run without EnterCommand, so the pending input is not processed ahead of
        // them.
        if (verb == "CAN" || verb == "CANCEL" || verb == "PASTE") {
            PrimaryCommandRun(s, command);
        } else if (verb == "RES" || verb == "RESET") {
            PrimaryCommandRun(s, command);
            // The command may have ended the task, so t is only compared with the current task
            // before it is used again.
            if (s->currentTask == t) EnterCommand(t);
        } else {
            EnterCommand(t);
            // EnterCommand comes first, so that the command works on the text as the pending input
            // has left it.
            if (s->currentTask == t) PrimaryCommandRun(s, command);
        }
    } else if (p->cursorRow == p->commandRow || t->cursorRow < 1) {
        EnterCommand(t);
    } else {
        CursorNewLine(t);
    }
    // The command may have ended the task or put another frame on top.
    t = s->currentTask;
    if (!OnTop(t)) return;
    EditViewRefresh(t);
    PanelTaskCursorMoved(t);
}

namespace {

// The caret update of the edit engine: the Panel's cursor follows the task's.
void StatusUpdate(Session* s) {
    if (Task* t = s->currentTask) PanelTaskCursorMoved(t);
}

}  // namespace

// Sets the five hooks served here and leaves the other members as they are.
void EditViewHooksFill(FrontendHooks* hooks) {
    hooks->taskInvalidate = Invalidate;
    hooks->editFrameLayout = FrameLayout;
    hooks->fieldbarRepaint = FieldbarRowRepaint;
    hooks->taskFocus = Focus;
    hooks->statusUpdate = StatusUpdate;
}
