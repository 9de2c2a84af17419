/*
 * Carries out the column-block commands on the lines of a task. A command turns its operand or the
 * block selection into a ColsBlock, then hands the DATA lines from first to last, one by one, to a
 * character edit. Cutting is copying followed by deleting with the same operand. Pasting takes a
 * path of its own: it needs one line and one column to start from, and walks the clipboard text
 * and the line list side by side. Once past their refusals, the commands that change text end in
 * Finish, which runs Enter's work.
 */
#include "core/edit/cols_commands.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/edit/charedit.h"
#include "core/edit/clipboard_text.h"
#include "core/edit/cmdwords.h"
#include "core/edit/cursor.h"
#include "core/edit/labels.h"
#include "core/edit/line.h"
#include "core/edit/linelist.h"
#include "core/edit/rows.h"
#include "core/edit/selection.h"
#include "core/edit/task.h"
#include "core/edit/undo.h"
#include "core/session/msg.h"
#include "core/session/session.h"

namespace {

// A larger count is cut down to this, with a message, and the insert still runs.
constexpr int kInsertMax = 256;
// Unlike the insert limit, a wider clipboard block is refused as a whole.
constexpr int kPasteWidthMax = 1023;

// Serves messages whose wording is the same under both ids. Where the wording differs too, the
// callers test EditIsTolmar themselves.
void Msg(Task* t, const char* lumiraId, const char* tolmarId, const char* text) {
    EditCmdMsg(t->session, lumiraId, tolmarId, text);
}

bool Browse(const Task* t) {
    return TaskGetMode(t) == 'B' || TaskGetMode(t) == 'V';
}

// Runs before the operand is parsed, because a block without a last label ends at task->last,
// which is the end of the file only when all lines are in.
void LoadRest(Task* t) {
    t->session->edit.files.loadRest(t);
}

// The column commands end as Enter does: the data window has the focus and Enter's work runs.
void Finish(Task* t) {
    UndoInteractionEnd(t);
    t->focusArea = 3;
    t->repaintNeeded = true;
    t->session->edit.files.enter(t);
}

// Runs edit on each data line of the block until one fails; that result, and the first line
// changed in *changed.
template <typename Edit>
int EachBlockLine(const ColsBlock& b, LineRecord** changed, Edit edit) {
    for (LineRecord* l = b.first; l; l = l->next) {
        if (l->kind == LineKind::DATA) {
            // A failure stops the walk at once; the lines before it keep their change, and
            // *changed still names the first of them.
            if (int rc = edit(l); rc != 0) return rc;
            if (!*changed) *changed = l;
        }
        // Tested after the edit, so the last line belongs to the block and a block with first
        // equal to last handles one line.
        if (l == b.last) break;
    }
    return 0;
}

// A label's line: LOCATE brings it to the top. Null after LOCATE's message.
LineRecord* LabelLine(Task* t, std::string_view label) {
    if (LocateCommand(t, label) != 0) return nullptr;
    return TaskGetTopLine(t);
}

}  // namespace

bool ColsBlockParse(Task* task, ColsBlock* block, std::string_view operand, bool checkColumns) {
    *block = ColsBlock{};
    // Filled on the side and copied out at the end, so a refusal leaves the caller with the zeroed
    // block.
    ColsBlock b;
    if (operand.empty()) {
        const TaskSelection& sel = task->sel;
        if (!TaskHasSelection(task)) {
            Msg(task, "SELECT280", "SELECT295", "No selection, and no parameters specified.");
            return false;
        }
        if (sel.mode != SEL_BLOCK) {
            Msg(task, "SELECT275", "SELECT290",
                "Selection is stream, use CTRL + Mouse to select rectangle.");
            return false;
        }
        // The end line and end column lie just outside the selection, so equal values mean an
        // empty rectangle. It is refused without a message.
        if (sel.startLine == sel.endLine || sel.startCol >= sel.endCol) return false;
        b.first = sel.startLine;
        // No end line means the selection runs through the last line. The columns follow the same
        // rule: startCol 5 and endCol 9 give columns 5 to 8.
        b.last = sel.endLine ? LinePrev(sel.endLine) : task->last;
        b.firstCol = sel.startCol;
        b.lastCol = sel.endCol - 1;
    } else {
        bool labelUsed = false, columnSet = false;
        for (const std::string& word : EditCmdWords(operand)) {
            int n = 0;
            if (EditCmdNumber(word, kTextBufMax, &n)) {
                // The first number sets both columns, later ones move just the last: "10" gives 10
                // to 10, "10 20" gives 10 to 20.
                if (!columnSet) b.firstCol = n;
                columnSet = true;
                b.lastCol = n;
            } else if (word[0] == '.') {
                // Looking up a label scrolls the task to it. The first label becomes the first
                // line, a later one the last line.
                LineRecord* l = LabelLine(task, word);
                if (!l) return false;
                (b.first ? b.last : b.first) = l;
                labelUsed = true;
            } else {
                Msg(task, "SELECT270", "SELECT285", "Parameter must be column number or label.");
                return false;
            }
        }
        // Missing labels widen the block: none takes the whole list, a single one runs from its
        // line to the end.
        if (!b.first) b.first = task->first;
        if (!b.last) b.last = task->last;
        // The last label looked up is now at the top, so the view is put back to the start of the
        // block.
        if (labelUsed) {
            TaskSetTopLine(task, b.first);
            FrameRebuild(task);
        }
    }
    // Operands made of labels alone leave firstCol at 0 and are refused here when the columns are
    // checked.
    if (checkColumns && b.firstCol < 1) {
        if (EditIsTolmar(task->session))
            ShowMsgText(task->session, "SELECT305", "SELECT065 Start column must be 1 or greater.");
        else
            ShowMsgText(task->session, "SELECT290", "Start column must be 1 or greater.");
        return false;
    }
    if (checkColumns && b.lastCol < b.firstCol) {
        Msg(task, "SELECT285", "SELECT300",
            "End column must be equal or greater than start column.");
        return false;
    }
    *block = b;
    return true;
}

// Browse mode is not tested, as copying changes nothing. The selection is left standing because
// the cut command parses it a second time for its delete.
int ColsCopyCommand(Task* task, std::string_view operand) {
    LoadRest(task);
    ColsBlock b;
    if (!ColsBlockParse(task, &b, operand, true)) return -1;
    return ClipboardCopyBlock(task, b.first, b.last, b.firstCol, b.lastCol);
}

int ColsCutCommand(Task* task, std::string_view operand) {
    LoadRest(task);
    // Only what reached the clipboard whole is deleted.
    if (ColsCopyCommand(task, operand) != 0) return -1;
    return ColsDeleteCommand(task, operand);
}

namespace {

// The start of a command that changes the block: refused in browse, the rest of the file loaded,
// the block parsed. False after a refusal.
bool ChangeBegin(Task* task, const char* lumiraId, const char* tolmarId, std::string_view operand,
                 bool checkColumns, ColsBlock* b) {
    // Tested first, so a refused command neither loads the rest of the file nor scrolls to a
    // label.
    if (Browse(task)) {
        Msg(task, lumiraId, tolmarId, "In BROWSE, no modify allowed");
        return false;
    }
    LoadRest(task);
    return ColsBlockParse(task, b, operand, checkColumns);
}

}  // namespace

int ColsDeleteCommand(Task* task, std::string_view operand) {
    ColsBlock b;
    if (!ChangeBegin(task, "SELECT225", "SELECT240", operand, true, &b)) return -1;
    LineRecord* changed = nullptr;
    const int rc = EachBlockLine(b, &changed, [&](LineRecord* l) {
        // Both columns are included: 5 to 8 deletes 4 characters.
        return CharDelete(task, l, b.firstCol, b.lastCol - b.firstCol + 1);
    });
    SelectionClear(task);
    // The cursor goes to the first line that changed; if none did, it stays where it was.
    if (changed) SelectionCursorTo(task, changed, b.firstCol);
    Finish(task);
    return rc;
}

int ColsInsertCommand(Task* task, std::string_view operand) {
    ColsBlock b;
    // The column check is off because the last number is a count here: "10 3" inserts 3 blanks at
    // column 10, which the check would refuse as an end before the start.
    if (!ChangeBegin(task, "SELECT227", "SELECT245", operand, false, &b)) return -1;
    // Two numbers: a column and a count; one: both; a BLOCK selection inserts its own width.
    int count = operand.empty() ? b.lastCol - b.firstCol + 1 : b.lastCol;
    if (count > kInsertMax) {
        count = kInsertMax;
        ShowMsg(task->session, EditIsTolmar(task->session) ? "SELECT250" : "SELECT229",
                "Insert limited to %d columns, repeat command if more needed.", kInsertMax);
    }
    int rc = 0;
    LineRecord* changed = nullptr;
    // Labels without a number leave both values at 0, and then nothing is inserted and the result
    // is 0.
    if (count > 0 && b.firstCol >= 1) {
        std::vector<unsigned char> blanks(static_cast<size_t>(count), TaskCharBlank(task));
        rc = EachBlockLine(b, &changed, [&](LineRecord* l) {
            return CharInsert(task, l, blanks.data(), b.firstCol, count);
        });
    }
    SelectionClear(task);
    // Operands may name lines far from the view, so the first changed line is brought to row 1. A
    // selection keeps the scroll position.
    if (!operand.empty() && changed) {
        TaskSetTopLine(task, changed);
        FrameRebuild(task);
        TaskSetCursorRow(task, 1);
    }
    if (b.firstCol >= 1)
        SelectionCursorTo(task, changed ? changed : TaskGetCursorLine(task), b.firstCol);
    Finish(task);
    return rc;
}

int ColsPasteCommand(Task* task, std::string_view operand) {
    if (Browse(task)) {
        if (EditIsTolmar(task->session))
            ShowMsgText(task->session, "SELECT170", "In BROWSE, no modify allowed");
        else
            ShowMsgText(task->session, "SELECT160", "COLSPASTE in BROWSE, no modify allowed");
        return -1;
    }
    // The selection and operand conflicts are settled before the load, so these refusals leave the
    // task as it was.
    const bool selected = TaskHasSelection(task);
    if (selected && task->sel.mode != SEL_BLOCK) {
        Msg(task, "SELECT165", "SELECT172",
            "COLSPASTE not allowed to paste block into non-block selection");
        return -1;
    }
    if (selected && !operand.empty()) {
        Msg(task, "SELECT170", "SELECT175",
            "COLSPASTE not allowed to specify parameters when there is a selection");
        return -1;
    }
    LoadRest(task);
    LineRecord* line = nullptr;
    int col = 0;
    if (selected) {
        line = task->sel.startLine;
        col = task->sel.startCol;
    }
    bool colGiven = false;
    for (const std::string& word : EditCmdWords(operand)) {
        int n = 0;
        if (EditCmdNumber(word, kTextBufMax, &n)) {
            if (colGiven) {
                Msg(task, "SELECT175", "SELECT177",
                    "COLSPASTE only allowed to specify one column.");
                return -1;
            }
            col = n;
            colGiven = true;
        } else if (word[0] == '.') {
            // A selection excludes operands, so a line already set here comes from an earlier
            // label.
            if (line) {
                ShowMsgText(task->session, "SELECT180",
                            "COLSPASTE only allowed to specify one label.");
                return -1;
            }
            line = LabelLine(task, word);
            if (!line) return -1;
        } else {
            Msg(task, "SELECT185", "SELECT182",
                "COLSPASTE parameter must be column number or label.");
            return -1;
        }
    }
    // Without a selection or label the paste starts at the cursor line, or at the top line when
    // the cursor has none.
    if (!line) line = task->cursorRow >= 1 ? TaskGetCursorLine(task) : nullptr;
    if (!line) line = TaskGetTopLine(task);
    if (col < 1) {
        // The line-command area has no data column to paste at, so the cursor must stand to the
        // right of it.
        if (task->cursorRow < 1 || task->cursorCol <= task->lcmdWidth) {
            Msg(task, "SELECT190", "SELECT185", "COLSPASTE paste column must be in data area.");
            return -1;
        }
        col = TaskGetCursorDataCol(task);
    }
    std::string text;
    bool ebcdic = false;
    if (!ClipboardRead(&text, &ebcdic)) {
        ShowMsgText(task->session, "SELECT205", "COLSPASTE clipboard is empty.");
        return -1;
    }
    // The text is still in the clipboard's own encoding here, so the second byte of the line end
    // depends on it.
    const std::string lineEnd = {'\r', static_cast<char>(ebcdic ? 0x25 : 0x0A)};
    const size_t firstEnd = text.find(lineEnd);
    if (firstEnd == std::string::npos) {
        Msg(task, "SELECT195", "SELECT187",
            "COLSPASTE clipboard contains stream, can not do column paste.");
        return -1;
    }
    // The first clipboard line fixes the width that the following ones must have.
    const int width = static_cast<int>(firstEnd);
    if (width > kPasteWidthMax) {
        ShowMsg(task->session, EditIsTolmar(task->session) ? "SELECT200" : "SELECT202",
                "COLSPASTE max width allowed for cols paste field is %d.", kPasteWidthMax);
        return -1;
    }
    // Deleting waits until the clipboard has been read and its width accepted, so the refusals
    // above keep the selected text. line and col were taken earlier and still mark the corner to
    // paste at.
    if (selected) {
        SelectionDelete(task);
        SelectionClear(task);
    }
    size_t pos = 0;
    while (pos < text.size() && line) {
        size_t end = text.find(lineEnd, pos);
        std::string piece =
            text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        // Steps over the two line-end bytes. After a final line end pos equals the size, so "AB"
        // and "CD", each with its line end, make two pieces and no empty third.
        pos = end == std::string::npos ? text.size() : end + 2;
        // Hidden lines and lines of other kinds are passed over without using up a piece.
        while (line && line->kind != LineKind::BOF &&
               (line->kind != LineKind::DATA || !line->visible))
            line = line->next;
        if (!line) break;
        // The data lines have run out, so a new empty one takes this piece and the file grows.
        if (line->kind == LineKind::BOF) {
            LineRecord* fresh = LineNew(task, LineKind::DATA, "");
            if (!fresh) break;
            fresh->ebcdic = TaskIsEbcdic(task);
            TaskLineInsert(task, line, fresh);
            line = fresh;
        }
        // Uneven pieces would shift the text behind the block, so the paste stops here; pieces
        // already inserted stay.
        if (static_cast<int>(piece.size()) != width) {
            Msg(task, "SELECT200", "SELECT190",
                "COLSPASTE clipboard lines do not have uniform length, can not continue.");
            break;
        }
        auto* bytes = reinterpret_cast<unsigned char*>(piece.data());
        // Translated in place before the insert, since the clipboard and the task may use
        // different encodings.
        ClipboardTextXlate(task, bytes, width, ebcdic);
        if (width > 0 && CharInsert(task, line, bytes, col, width) != 0) break;
        line = line->next;
    }
    FrameRebuild(task);
    Finish(task);
    return 0;
}

int ColsCopyEntry(Session*, Task* task, std::string_view ops) {
    int rc = ColsCopyCommand(task, ops);
    // Cleared here and not in the command, which the cut command also calls and after which it
    // still needs the selection.
    SelectionClear(task);
    return rc;
}

int ColsCutEntry(Session*, Task* task, std::string_view ops) {
    return ColsCutCommand(task, ops);
}

int ColsDeleteEntry(Session*, Task* task, std::string_view ops) {
    return ColsDeleteCommand(task, ops);
}

int ColsInsertEntry(Session*, Task* task, std::string_view ops) {
    return ColsInsertCommand(task, ops);
}

int ColsPasteEntry(Session*, Task* task, std::string_view ops) {
    return ColsPasteCommand(task, ops);
}
