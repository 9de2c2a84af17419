/*
 * Moves text between the clipboard and the edited lines. A cut is a copy followed by a delete that
 * depends on the copy's result, so the result codes of the copy matter to both. A paste reads the
 * clipboard first, decides whether the text goes in as whole lines or as a stream inside one line,
 * and finds a destination before touching a selection. Lines become new records, while a stream
 * goes through CharInsert, which applies the column and length limits. Text stays in the
 * clipboard's encoding until it has been cut up or blanked, and only then is it translated.
 */
#include "core/edit/clipboard_commands.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/edit/charedit.h"
#include "core/edit/clipboard_text.h"
#include "core/edit/cmdwords.h"
#include "core/edit/color_task.h"
#include "core/edit/cols_commands.h"
#include "core/edit/cursor.h"
#include "core/edit/line.h"
#include "core/edit/linecmd_blocks.h"
#include "core/edit/linelist.h"
#include "core/edit/rows.h"
#include "core/edit/selection.h"
#include "core/edit/task.h"
#include "core/edit/taskprofile.h"
#include "core/edit/undo.h"
#include "core/profiles/profile.h"
#include "core/session/msg.h"
#include "core/session/session.h"

namespace {

// Carriage return has the same code in ASCII and EBCDIC, so only the line feed needs two forms
// below.
constexpr char kCR = '\r';

void Msg(Task* t, const char* lumiraId, const char* tolmarId, const char* text) {
    EditCmdMsg(t->session, lumiraId, tolmarId, text);
}

// Cut and paste refuse to run in these two modes; copy makes no such test, since it leaves the
// text alone.
bool Browse(const Task* t) {
    return TaskGetMode(t) == 'B' || TaskGetMode(t) == 'V';
}

// Where PASTE puts its text.
struct PasteDest {
    LineRecord* before = nullptr;   // lines go before it
    LineRecord* line = nullptr;     // a stream goes into it
    // Stays null when the cursor chose the destination, so no line command is cleared then.
    LineRecord* consume = nullptr;  // the A or B line whose command the paste takes
};

// The destination, checked for the kind of paste. False after its message.
bool Destination(Task* t, bool lines, PasteDest* d) {
    *d = PasteDest{};
    // A pending A line wins over a B line, and both win over the cursor.
    if (t->destA) {
        if (!lines) {
            Msg(t, "SELECT125", "SELECT135", "Not allowed to paste stream after 'A' line.");
            return false;
        }
        // Hex rows directly below the A line belong to it, so the new lines go after them; at the
        // end of the list they go before the last record.
        LineRecord* after = t->destA->next;
        while (after && LineIsHexRow(after)) after = after->next;
        d->before = after ? after : t->last;
        d->consume = t->destA;
        return true;
    }
    if (t->destB) {
        if (!lines) {
            Msg(t, "SELECT130", "SELECT140", "Not allowed to paste stream before 'B' line.");
            return false;
        }
        d->before = t->destB;
        d->consume = t->destB;
        return true;
    }
    LineRecord* line = t->cursorRow >= 1 ? TaskGetCursorLine(t) : nullptr;
    if (!line) {
        // With nothing between the first and last records there is no line to point at, so lines
        // may go in without a cursor line.
        if (TaskGetDataLineCount(t) == 0 && t->first && t->first->next == t->last) {
            d->before = t->last;
            return true;
        }
        if (EditIsTolmar(t->session))
            ShowMsgText(t->session, "SELECT145",
                        "You must identify the PASTE destination by one of the following "
                        "actions:\n\n1) Specify an A or B line command, or\n\n2) Place the cursor "
                        "on a line.");
        else
            ShowMsgText(t->session, "SELECT135",
                        "You must identify the PASTE destination by one of the following "
                        "actions:\n\n1) Place the cursor on a line, or\n\n2) Specify an A or B "
                        "line command.");
        return false;
    }
    // A stream changes the text of an existing line, so the line must be data and the records must
    // be able to grow.
    if (!lines) {
        if (line->kind != LineKind::DATA) {
            Msg(t, "SELECT145", "SELECT155", "Not allowed to paste stream into non-text line.");
            return false;
        }
        if (TaskGetRecfm(t) == 'F') {
            Msg(t, "SELECT140", "SELECT150", "Not allowed to paste stream into RECFM=F file.");
            return false;
        }
        d->line = line;
        return true;
    }
    // Nothing may go above the top line, so the record after it is used. A hex row leads back to
    // its data line, which keeps the two together.
    if (line->kind == LineKind::TOF) line = line->next;
    if (LineIsHexRow(line)) line = LinePrevData(line);
    d->before = line ? line : t->last;
    return true;
}

// The clipboard's text as lines before the destination: cut at each CR LF, folded at MaxRecLen.
void PasteLines(Task* t, const std::string& text, bool ebcdic, LineRecord* before) {
    const std::string lineEnd = {kCR, static_cast<char>(ebcdic ? 0x25 : 0x0A)};
    // At least 1, because a limit of 0 would make every piece empty and the folding loop would
    // never end.
    const int maxRec = std::max(1, TaskGetMaxRecLen(t));
    const int savedOffset = t->horzOffset;
    t->horzOffset = 0;
    LineRecord* firstNew = nullptr;
    LineRecord* lastNew = nullptr;
    bool foldShown = false;
    size_t pos = 0;
    // A CR LF ends a line rather than starting one: AB, CR LF, CR LF, CD, CR LF gives AB, an empty
    // line and CD, with no empty line at the end.
    while (pos < text.size()) {
        size_t end = text.find(lineEnd, pos);
        const size_t stop = end == std::string::npos ? text.size() : end;
        size_t len = stop - pos;
        size_t done = 0;
        // The body runs once even for length 0, which makes the empty lines. With a limit of 80,
        // 200 bytes become pieces of 80, 80 and 40; exactly 80 bytes stay whole and show no
        // message.
        do {
            size_t n = std::min(len - done, static_cast<size_t>(maxRec));
            if (len - done > static_cast<size_t>(maxRec) && !foldShown) {
                foldShown = true;
                Msg(t, "SELECT150", "SELECT160",
                    "Clipboard contains lines longer than max rec length for receiving file, "
                    "they will be folded.");
            }
            const auto* bytes = reinterpret_cast<const unsigned char*>(text.data() + pos + done);
            LineRecord* l = LineNew(t, bytes, static_cast<int>(n));
            if (!l) break;
            // Translated piece by piece after the cut, because the search for line ends uses the
            // clipboard's own codes.
            ClipboardTextXlate(t, l->text, l->length, ebcdic);
            l->kind = LineKind::DATA;
            l->ebcdic = TaskIsEbcdic(t);
            // Inserting each piece before the same record keeps the clipboard's order.
            TaskLineInsert(t, before, l);
            if (t->prof.hasColorization) LineColorize(t, l);
            if (t->hexRowsPerLine > 0) TaskHexRowsInsert(t, before, true);
            if (!firstNew) firstNew = l;
            lastNew = l;
            done += n;
        } while (done < len);
        pos = end == std::string::npos ? text.size() : end + 2;
    }
    // Setting 2 numbers just the run of new lines; setting 1 calls the renumber service below,
    // after the frame is rebuilt.
    if (firstNew && TaskGetNumberType(t) != 0 && t->prof.numberAuto == 2)
        BlockSeqNumberRun(t, firstNew, lastNew);
    // Must come before the FrameHasLine test below, which would otherwise look at the frame as it
    // was before the paste.
    FrameRebuild(t);
    if (TaskGetNumberType(t) != 0 && t->prof.numberAuto == 1) t->session->edit.files.renumber(t);
    t->horzOffset = savedOffset;
    // The cursor ends under the pasted lines, on the line they went before.
    LineRecord* target = FrameHasLine(t, before) ? before : firstNew ? firstNew : before;
    // The column is the first one shown, so the saved offset has to be back in place: offset 20
    // gives column 21.
    SelectionCursorTo(t, target, t->horzOffset + 1);
}

// An empty line before the selection keeps a place to paste to when hidden lines surround it.
LineRecord* AnchorInsert(Task* t) {
    const TaskSelection& sel = t->sel;
    LineRecord* prev = sel.startLine ? sel.startLine->prev : nullptr;
    LineRecord* next = sel.endLine ? sel.endLine->next : nullptr;
    // One visible neighbour, or a missing one, makes the anchor unnecessary.
    if (!prev || !next || prev->visible || next->visible) return nullptr;
    LineRecord* anchor = LineNew(t, LineKind::DATA, "");
    if (!anchor) return nullptr;
    anchor->ebcdic = TaskIsEbcdic(t);
    // Placed ahead of the selection's first line, outside what is about to be deleted.
    // PasteCommand removes it again.
    TaskLineInsert(t, sel.startLine, anchor);
    FrameRebuild(t);
    return anchor;
}

}  // namespace

int CopyCommand(Task* task) {
    // Returns 0 although nothing was copied, which is why CutCommand checks for a selection before
    // acting on a 0.
    if (!SelectionFromCursorLine(task)) return 0;
    const TaskSelection& sel = task->sel;
    if (sel.mode == SEL_BLOCK) return ColsCopyCommand(task, "");
    LineRecord* before = sel.endLine ? LinePrev(sel.endLine) : task->last;
    // The line commands at both ends are cleared whatever the copy returns.
    LineCmdFieldSet(task, sel.startLine, "");
    LineCmdFieldSet(task, before, "");
    int rc = ClipboardCopyStream(task, sel.startLine, SelectionLastLine(before));
    task->repaintNeeded = true;
    return rc;
}

int CutCommand(Task* task) {
    if (Browse(task)) {
        Msg(task, "SELECT117", "SELECT127", "In BROWSE, no modify allowed");
        return -1;
    }
    int rc = CopyCommand(task);
    if (!TaskHasSelection(task)) return rc;
    // Only what reached the clipboard is deleted: nothing after a refusal or a x'00' byte, the
    // shown lines only when the hidden ones were left out.
    if (rc == 0) return SelectionDelete(task);
    if (rc == 2) return SelectionDeleteWith(task, true, true);
    return rc;
}

int PasteCommand(Task* task, std::string_view operand) {
    Session* s = task->session;
    if (Browse(task)) {
        Msg(task, "SELECT120", "SELECT130", "In BROWSE, no modify allowed");
        return -1;
    }
    // Done before Destination, which relies on the data line count and on the end of the list.
    s->edit.files.loadRest(task);
    const std::string kw = EditCmdKeyword(operand);
    int kind = 0;  // 0 as is, 1 stream, 2 lines
    if (kw == "STREAM") {
        kind = 1;
    } else if (kw == "LINE") {
        kind = 2;
    } else if (!kw.empty()) {
        // Only a message: kind stays 0 and the paste goes on.
        Msg(task, "SELECT122", "SELECT132", "Unknown PASTE mode, paste will be done 'as is'.");
    }
    std::string text;
    bool ebcdic = false;
    if (!ClipboardRead(&text, &ebcdic)) {
        Msg(task, "SELECT155", "SELECT165", "Clipboard is empty.");
        return -1;
    }
    const char lf = static_cast<char>(ebcdic ? 0x25 : 0x0A);
    const char blank = static_cast<char>(ebcdic ? 0x40 : 0x20);
    const char tab = static_cast<char>(ebcdic ? 0x05 : 0x09);
    FileProfile* p = TaskProfile(task);
    // Each tab becomes a single blank, with no expansion to tab stops, so the length is unchanged.
    if (p && p->TabsIn >= 1) std::replace(text.begin(), text.end(), tab, blank);
    // Left as is, one CR LF pair anywhere makes it a line paste; a lone CR or LF does not.
    const bool lines =
        kind == 2 || (kind == 0 && text.find(std::string{kCR, lf}) != std::string::npos);
    // AB, CR LF, CD, CR LF pasted as a stream becomes AB, two blanks, CD: each control byte turns
    // into a blank, and the trailing blanks go, including any that were in the text.
    if (!lines) {
        for (char& c : text)
            if (c == kCR || c == lf) c = blank;
        while (!text.empty() && text.back() == blank) text.pop_back();
    }
    // Everything is checked before a selection goes.
    PasteDest dest;
    if (!Destination(task, lines, &dest)) return -1;
    LineRecord* anchor = nullptr;
    if (TaskHasSelection(task)) {
        anchor = AnchorInsert(task);
        if (SelectionDeleteWith(task, false, false) != 0) return -1;
        // Looked up again because the delete may have removed the line found the first time.
        if (!Destination(task, lines, &dest)) return -1;
    }
    int rc = 0;
    if (lines) {
        // Cleared only now, so a refused paste leaves the A or B command standing.
        if (dest.consume) {
            LineCmdFieldSet(task, dest.consume, "");
            TaskBlockEndsForget(task, dest.consume);
        }
        PasteLines(task, text, ebcdic, dest.before);
    } else if (!text.empty()) {
        // A cursor in the line-command area counts as data column 1.
        const int col = task->cursorCol <= task->lcmdWidth ? 1 : TaskGetCursorDataCol(task);
        auto* bytes = reinterpret_cast<unsigned char*>(text.data());
        const int n = static_cast<int>(std::min<size_t>(text.size(), kTextBufMax));
        ClipboardTextXlate(task, bytes, n, ebcdic);
        rc = CharInsert(task, dest.line, bytes, col, n);
        // Three bytes at column 5 leave the cursor at column 8. After a refusal or a partial
        // insert it is not moved here.
        if (rc == 0) SelectionCursorTo(task, dest.line, col + n);
    }
    if (anchor) {
        // The anchor has served its purpose and is also dropped from the undo data. The cursor
        // moves up one row to make up for the line that went.
        TaskLinesDelete(task, anchor, 1, true, false);
        UndoForgetLine(task, anchor);
        if (task->cursorRow > 1) TaskSetCursorRow(task, task->cursorRow - 1);
    }
    // Also reached when CharInsert returns -1, since bytes it inserted before stopping remain in
    // the line and must be shown.
    task->repaintNeeded = true;
    task->focusArea = 3;
    UndoInteractionEnd(task);
    return rc;
}

int PasteEntry(Session*, Task* task, std::string_view ops) {
    return PasteCommand(task, ops);
}
