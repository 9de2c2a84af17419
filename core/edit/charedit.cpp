/*
 * Applies typed characters, hex digits, inserts, overtypes, deletes and word wrap to the line
 * under the cursor. CharIn routes one byte: the line-command area comes first, then the browse
 * refusal, hex rows, a pending selection and word wrap, and what remains goes to CharInsert or
 * CharOvertype. HEXIN, DATA and the word carried by a wrap feed their bytes through CharIn one at
 * a time, so an error part way leaves the earlier bytes typed. CharOvertype, CharInsert and
 * CharDelete take 1-based data columns, check the change against number fields or record length,
 * and journal a data line before its bytes change.
 */
#include "core/edit/charedit.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/edit/color_task.h"
#include "core/edit/cursor.h"
#include "core/edit/line.h"
#include "core/edit/linecmd.h"
#include "core/edit/prefix.h"
#include "core/edit/rows.h"
#include "core/edit/selection.h"
#include "core/edit/stand_ins.h"
#include "core/edit/task.h"
#include "core/edit/undo.h"
#include "core/session/codepage.h"
#include "core/session/command.h"
#include "core/session/frontend.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"

namespace {

// Messages of the character edits; the two editions number several of them differently.
enum CharMsgId {
    // The value is the row number in kMsgs, so both lists must keep the same order: M_WRAP_FULL is
    // 3 and picks the fourth row. An entry added or moved in one has to be added or moved in the
    // other.
    M_HEX_LCMD,
    M_BROWSE_TYPE,
    M_HEX_SEP,
    M_WRAP_FULL,
    M_NO_LINE,
    M_DATA_NOPARM,
    M_DATA_AREA,
    M_HEX_DIGIT,
    M_HEX_PAIRS,
    M_HEX_TEXTLINE,
    M_HEX_AREA,
    M_INS_SEGMENT_FULL,
    M_INS_NUMBERS,
    M_INS_MAXREC,
    M_INS_NOTMOD,
    M_OVT_NUMAUTO,
    M_OVT_MAXREC,
    M_OVT_NOTMOD,
    M_DEL_SEL_BROWSE,
    M_DEL_BROWSE,
    M_DELEOL_BROWSE,
    M_DELEOL_NOLINE,
    M_DELWORD_SEL_BROWSE,
    M_DELWORD_BROWSE,
    M_DELWORD_BLANK,
    M_DELWORD_AREA,
    M_DEL_NUMBERS,
    M_DEL_HEXROW,
    M_DEL_NOTMOD,
    // This message and the next have no Lumira id, so in that edition the key does nothing and
    // stays silent.
    M_DEL_KEY_NOLINE,
    M_BACKSPACE_NOLINE,
};

struct CharMsg {
    // Null when the Lumira edition has no such message.
    const char* lumiraId;
    const char* lumiraText;
    const char* tolmarId;    // null: the edition has no such message
    const char* tolmarText;  // null: as the Lumira text
};

constexpr const char* kBrowse = "In BROWSE, no modify allowed";
constexpr const char* kNotModifiable = "This line is not modifiable.";

const CharMsg kMsgs[] = {
    {"CHAR5", "Line command or label not allowed on hex line", "CHAR5", nullptr},
    {"CHAR10", kBrowse, "CHAR10", nullptr},
    {"CHAR15", "Not allowed to enter data on hex separator line.", "CHAR15", nullptr},
    {"CHAR20", "Current line full, has no blanks, can not wrap word.", "CHAR20", nullptr},
    {"CHAR30", "CHARIN cursor must be on a line.", "CHAR27", "Cursor must be on a data line."},
    {"CHAR35", "DATA command requires one parameter: P1=data", "CHAR45", nullptr},
    {"CHAR40", "DATA command only valid in data area, command ignored.", "CHAR50", nullptr},
    {"CHAR45", "HEXIN digit must be in range 0..9  A..F", "CHAR55", nullptr},
    {"CHAR50", "HEXIN input must be in pairs.", "CHAR60", nullptr},
    {"CHAR55", "HEXIN cursor must on text line.", "CHAR65", "HEXIN cursor must be on text line."},
    {"CHAR60", "HEXIN cursor must in data portion of text line.", "CHAR70", nullptr},
    {"CHAR65", "Insert would exceed maximum record length or overrun line number field.", "CHAR75",
     nullptr},
    {"CHAR70", "Not allowed to insert chars in line number field, use overtype.", "CHAR80",
     nullptr},
    {"CHAR75", "Insert would exceed maximum record length.", "CHAR85", nullptr},
    {"CHAR80", kNotModifiable, "CHAR90", nullptr},
    {"CHAR85", "Not allowed to overtype line number field when NUMAUTO is on.", "CHAR95", nullptr},
    {"CHAR90", "Overtype string would exceed maximum record length.", "CHAR100", nullptr},
    {"CHAR95", kNotModifiable, "CHAR105", nullptr},
    {"CHAR100", kBrowse, "CHAR110", nullptr},
    {"CHAR15", kBrowse, "CHAR115", nullptr},
    {"CHAR110", kBrowse, "CHAR125", nullptr},
    {"CHAR115", "The cursor must be on a data line to do DELEOL.", "CHAR130",
     "Cursor must be on data line for DELEOL to work."},
    {"CHAR116", kBrowse, "CHAR116", nullptr},
    {"CHAR117", kBrowse, "CHAR117", nullptr},
    {"CHAR118", "Cursor must be on non-blank, command ignored.", "CHAR118", nullptr},
    {"CHAR119", "Cursor must be in data area, command ignored.", "CHAR119", nullptr},
    {"CHAR120", "Not allowed to delete chars in the line number field, use overtype.", "CHAR135",
     nullptr},
    {"CHAR124",
     "Not allowed to delete character on hex data line.\nDelete the character on the text line.",
     "CHAR139", nullptr},
    {"CHAR125", kNotModifiable, "CHAR140", nullptr},
    {nullptr, nullptr, "CHAR120", "Cursor must be on data line for DELETE to work."},
    {nullptr, nullptr, "CHAR150", "Cursor must be on data line for BACKSPACE to work."},
};

// Shows the message in the task's edition; a message the edition lacks shows nothing.
void Msg(const Task* task, CharMsgId id) {
    const CharMsg& m = kMsgs[id];
    if (EditIsTolmar(task->session)) {
        if (m.tolmarId)
            ShowMsgText(task->session, m.tolmarId, m.tolmarText ? m.tolmarText : m.lumiraText);
    } else if (m.lumiraId) {
        ShowMsgText(task->session, m.lumiraId, m.lumiraText);
    }
}

bool IsData(const LineRecord* l) {
    return l->kind == LineKind::DATA;
}
// These rows accept typing but are not records of the file: they skip the journal, the
// number-field checks and the modified flag.
bool IsSpecialEditable(const LineRecord* l) {
    return l->kind == LineKind::BNDS || l->kind == LineKind::MASK || l->kind == LineKind::TABS;
}
bool IsEditable(const LineRecord* l) {
    return IsData(l) || IsSpecialEditable(l);
}
// The rows HEX view and the HX line command add under a line.
bool IsHexHigh(const LineRecord* l) {
    return l->kind == LineKind::HEXROW1 || (l->kind == LineKind::NOTE && l->hexHigh);
}
bool IsHexLow(const LineRecord* l) {
    return l->kind == LineKind::HEXROW2 || (l->kind == LineKind::NOTE && l->hexLow);
}
bool IsAnyHexRow(const LineRecord* l) {
    return LineIsHexRow(l) || IsHexHigh(l) || IsHexLow(l);
}

// BNDS and TABS rows use the ASCII space even when the file is EBCDIC; DATA and MASK text is held
// in the file's character set.
unsigned char BlankFor(const Task* t, const LineRecord* l) {
    return (l->kind == LineKind::DATA || l->kind == LineKind::MASK) ? TaskCharBlank(t) : 0x20;
}

// A typed-over BNDS, MASK or TABS line is applied by the next Enter.
void SpecialEdited(Task* t, LineRecord* l) {
    switch (l->kind) {
        case LineKind::BNDS:
            t->bndsLineEdited = true;
            t->bndsLine = l;
            break;
        case LineKind::MASK:
            t->maskLineEdited = true;
            t->maskLine = l;
            break;
        case LineKind::TABS:
            t->tabsLineEdited = true;
            t->tabsLine = l;
            break;
        default:
            break;
    }
}

// A data line's before-image goes to the journal once per interaction.
void Journal(Task* t, LineRecord* l) {
    // Repeated calls in one interaction do nothing, so an edit may call this before each step that
    // alters the line. The first call wins, which keeps the image from before the padding as well
    // as before the typed bytes, and counts the line once.
    if (!IsData(l) || !t->undo || l->undoSaved) return;
    l->undoSaved = true;
    UndoJournalChanged(t, l);
    ++t->changedLineCount;
}

// Folds the whole line, not just the bytes that came in, so lower case already on the line goes to
// upper case with the first edit.
void CapsApply(Task* t, LineRecord* l) {
    if (!t->prof.capsOn || !l->text) return;
    const bool ebcdic = TaskIsEbcdic(t);
    for (int i = 0; i < l->length; ++i) {
        unsigned char& c = l->text[i];
        if (ebcdic)
            c = EbcdicToUpper(c);
        else if (c >= 'a' && c <= 'z')
            c = static_cast<unsigned char>(c - 'a' + 'A');
    }
}

void Recolor(Task* t, LineRecord* l) {
    if (!l->inserted) LineColorize(t, l);
}

// Room for `need` bytes of text; a buffer grows with some slack so that typing at the end of a
// line does not copy the line on every key.
int Reserve(Task* t, LineRecord* l, int need) {
    if (l->capacity >= need) return 0;
    // With a capacity of 80, a need of 81 asks for 145 bytes (81 + 64 is less than 160); with a
    // capacity of 10, a need of 11 asks for 20. The last max keeps the request at no less than the
    // need when kTextBufMax cuts the slack.
    int cap = std::min(kTextBufMax, std::max(need, std::min(need + 64, l->capacity * 2)));
    return LineIncreaseLength(t, l, std::max(cap, need));
}

// Number columns: [from, to] of the profile, or none.
struct ColRange {
    // The default range is empty: with to at -1, Has and Meets are false for any column from 1 up.
    int from = 0, to = -1;
    bool Has(int c) const { return c >= from && c <= to; }
    bool Meets(int a, int b) const { return a <= to && b >= from; }
};

// Columns set in the profile win over the standard ones of types 1 and 2. Type 3 has two number
// fields that do not fit in one range, so CharOvertype and SegmentFind test for it themselves.
ColRange NumberCols(const Task* t) {
    const TaskProfileFields& p = t->prof;
    if (p.numberColStart >= 1 && p.numberColEnd >= p.numberColStart)
        return {p.numberColStart, p.numberColEnd};
    if (p.numberType == 1) return {1, 6};
    if (p.numberType == 2) return {73, 80};
    return {};
}

// The columns an insert or delete at data column x may shift within. SEG_NONE: the line shifts as
// a whole; SEG_REFUSED: x lies in no segment it may use.
enum SegResult { SEG_NONE, SEG_OK, SEG_REFUSED };

SegResult SegmentFind(const Task* t, const LineRecord* line, int x, ColRange* seg) {
    if (!IsData(line)) return SEG_NONE;
    const TaskProfileFields& p = t->prof;
    const int maxRec = TaskGetMaxRecLen(t);
    const bool autoOn = p.numberAuto != 0;
    if (p.numberType == 3) {  // COB+STD: 1-6, 7-72, 73-80
        // With automatic numbers a column such as 3 falls through to 7-72, which does not hold it,
        // and the test at the end of this branch refuses it.
        if (x <= 6 && !autoOn)
            *seg = {1, 6};
        else if (x < 73)
            *seg = {7, 72};
        else
            *seg = {73, 80};
        *seg = {seg->from, std::min(seg->to, maxRec)};
        // The cut at the record length can leave a segment empty: with a length of 70, column 75
        // gets 73..70 and is refused.
        return seg->Has(x) ? SEG_OK : SEG_REFUSED;
    }
    const ColRange num = p.numberType != 0 ? NumberCols(t) : ColRange{};
    if (num.to < num.from) {
        // A fixed record cannot grow, so the whole record serves as the segment and an insert has
        // to use up blanks at its end. A variable one without number columns is free to change its
        // length.
        if (TaskGetRecfm(t) != 'F') return SEG_NONE;
        *seg = {1, maxRec};
        return seg->Has(x) ? SEG_OK : SEG_REFUSED;
    }
    // The side of the number columns that holds x; the number columns themselves only while
    // the numbers are not kept automatically.
    if (num.Has(x))
        *seg = autoOn ? ColRange{} : num;
    else if (x < num.from)
        *seg = {1, num.from - 1};
    else
        *seg = {num.to + 1, std::min(maxRec, 1000)};
    // An empty range holds no column, which is how automatic numbers are protected: numbers in
    // 73..80 give column 75 the range 0..-1. With numbers in 1..6, column 20 gets a segment that
    // starts at 7.
    return seg->Has(x) ? SEG_OK : SEG_REFUSED;
}

// After bytes went into or out of a data line.
void DataChanged(Task* t, LineRecord* l, bool caps) {
    // Edits of BNDS, MASK and TABS rows leave the file unmodified. Callers that only take bytes
    // out pass caps as false, since no new text came in.
    if (!IsData(l)) return;
    if (caps) CapsApply(t, l);
    t->modified = true;
    Recolor(t, l);
}

bool AllBlank(const char* field, int width) {
    for (int i = 0; i < width; ++i)
        if (field[i] != ' ') return false;
    return true;
}

// The line's pending command and every block end on it go (the command field became blank).
void LineCmdDrop(Task* t, LineRecord* l) {
    LineCmdPendingForget(t, l);
    TaskBlockEndClear(t, l);
}

int FieldWidth(const Task* t) {
    // Callers copy this many characters out of the stored command field, hence the cap at
    // kLineFieldWidth when the displayed area is wider.
    return std::min(t->lcmdWidth, kLineFieldWidth);
}

void FieldStore(Task* t, LineRecord* l, const std::string& field) {
    LineCmdFieldSet(t, l, field.c_str());
}

// Repaints the cursor row, with the two rows below in HEX view or above an HX display.
void RepaintCursorRows(Task* t, LineRecord* line) {
    const int row = t->cursorRow;
    if (row < 1) return;
    const bool three = t->hexView || (line && line->next && IsHexHigh(line->next));
    FrameInvalidateRows(t, row, three ? row + 2 : row, false);
}

bool Browse(const Task* t) {
    return t->mode == 'B';
}
// cursorCol is a screen column: 1 to lcmdWidth is the command area, and data begins at lcmdWidth +
// 1.
bool InLcmdArea(const Task* t) {
    return t->cursorCol <= t->lcmdWidth;
}

// Word wrap of text entry: the last word within the bound goes to a new line opened by Enter.
int WordWrap(Task* t, LineRecord* line, unsigned char ch) {
    const int bound = t->textEntryBound;
    const unsigned char blank = TaskCharBlank(t);
    const int oldLength = line->length;
    std::string carry;
    // A blank typed past the bound carries no word along: it just opens the new line and is not
    // typed there itself.
    if (ch != blank) {
        const int n = std::min(line->length, bound);
        int b = n;
        while (b >= 1 && line->text[b - 1] != blank) --b;
        // One unbroken word reaches back to column 1, so there is nowhere to split. This is
        // refused before anything on the line has changed.
        if (b < 1) {
            Msg(t, M_WRAP_FULL);
            return -1;
        }
        // With a bound of 10, the text "one two th" and an "r" typed at column 11, the search
        // stops at the blank in column 8. "th" is carried, the line is cut to 7 columns, and the
        // new line receives "th" and then "r".
        carry.assign(reinterpret_cast<const char*>(line->text) + b,
                     static_cast<size_t>(line->length - b));
        Journal(t, line);
        // Only the length shrinks; the carried bytes stay in the buffer, and putting the word back
        // after a failed Enter depends on that.
        line->length = b - 1;
        DataChanged(t, line, false);
        FrameInvalidateRows(t, t->cursorRow, t->cursorRow, false);
    }
    // The view goes back to the left edge for the new line, except with number types 1 and 3,
    // whose first columns hold numbers.
    if (t->prof.numberType != 1 && t->prof.numberType != 3) {
        if (t->horzOffset != 0) t->repaintNeeded = true;
        t->horzOffset = 0;
    }
    t->session->edit.files.enter(t);
    // Whether Enter opened a line is read from the cursor: still on the same line, or on no row,
    // means it did not.
    if (TaskGetCursorLine(t) == line || t->cursorRow < 1) {
        // No new line to type on: the word goes back where it was rather than being lost.
        if (line->capacity >= oldLength && line->length <= oldLength) line->length = oldLength;
        return -1;
    }
    int result = 0;
    // The bytes go back through CharIn, which would call this function again if the carried word
    // ran past the bound on the new line; the flag prevents that.
    t->cursorState.wrapping = true;
    for (char c : carry) {
        // Carried bytes are already in the file's character set, so they must not pass through
        // CharInXlate, which would translate them a second time.
        result = CharIn(t, static_cast<unsigned char>(c));
        if (result != 0) break;
    }
    if (result == 0 && ch != blank) result = CharIn(t, ch);
    t->cursorState.wrapping = false;
    return result;
}

// Typing on a hex row: the digit becomes half of the byte of the data line above.
int HexRowType(Task* t, LineRecord* row, unsigned char ch) {
    if (row->kind == LineKind::HEXSEP) {
        Msg(t, M_HEX_SEP);
        return -1;
    }
    const bool high = IsHexHigh(row);
    // The high row lies directly under its data line and the low row under the high one, hence one
    // step back or two.
    LineRecord* data = high ? row->prev : (row->prev ? row->prev->prev : nullptr);
    const int dataRow = FrameGetLineRow(t, data);
    if (!data || dataRow < 1) return -1;
    const int d = TaskGetCursorDataCol(t);
    // Past the end of the text the byte counts as 00, so typing 4 on the high row there gives 40.
    // On an existing 41, typing 5 on the low row gives 45.
    int byte = d >= 1 && d <= data->length ? data->text[d - 1] : 0;
    char digits[2];
    HexFromByte(digits, static_cast<unsigned char>(byte));
    char pair[3] = {high ? static_cast<char>(ch) : digits[0],
                    high ? digits[1] : static_cast<char>(ch), 0};
    const int back = t->cursorRow;
    // HexIn works at the cursor, so the cursor visits the data row for the call and returns to the
    // hex row whether or not the digit was accepted.
    TaskSetCursorRow(t, dataRow);
    const int rc = HexIn(t, pair);  // a digit that is no hex digit is refused, not typed
    TaskSetCursorRow(t, back);
    t->cursorMoved = true;
    return rc;
}

// Typing in the line-command area.
int LcmdType(Task* t, LineRecord* line, unsigned char ch) {
    if (IsAnyHexRow(line)) {
        Msg(t, M_HEX_LCMD);
        return -1;
    }
    const int w = FieldWidth(t);
    // A blank in the first column clears the whole field and the label, and the cursor stays;
    // further right a blank replaces one character.
    if (t->cursorCol == 1 && ch == ' ') {
        CharDeleteToEnd(t);
        return 0;
    }
    std::string field(LineGetLineCmd(line), static_cast<size_t>(w));
    if (t->cursorCol >= 1 && t->cursorCol <= w)
        field[static_cast<size_t>(t->cursorCol - 1)] = static_cast<char>(ch);
    FieldStore(t, line, field);
    // The field is stored before the pending list is touched. A non-blank puts the line on the
    // list; a blank takes it off once nothing is left in the field.
    if (ch != ' ')
        TaskLineCmdAdd(t, line);
    else if (AllBlank(field.c_str(), w))
        LineCmdDrop(t, line);
    FrameInvalidateRows(t, t->cursorRow, t->cursorRow, false);
    CursorRight(t, 0);
    return 0;
}

void KeystrokeCount(Task* t) {
    // A limit of 0 or less turns the prompt off. With a limit of 100 the message comes on the
    // 101st keystroke and the count starts over.
    const int limit = t->prof.promptKeystrokeLimit;
    if (limit <= 0) return;
    if (++t->keystrokes <= limit) return;
    ShowMsgText(t->session, "CHAR25",
                "You requested to be prompted for a possible SAVE after " +
                    std::to_string(t->keystrokes) +
                    " keystrokes were entered.\nThe keystroke counter is reset to 0 at this time.\n"
                    "The precise time you enter the SAVE command is left up to you.\n");
    t->keystrokes = 0;
}

// The command field from the cursor column to its end becomes blank (with the label).
void LcmdEraseToEnd(Task* t, LineRecord* line) {
    const int w = FieldWidth(t);
    // The label goes whatever the cursor column is, even if characters left of the cursor remain.
    LineLabelSet(line, "");
    std::string field(LineGetLineCmd(line), static_cast<size_t>(w));
    // With a width of 6 and the cursor in column 3, columns 3 to 6 are blanked and the first two
    // characters stay; a column below 1 is taken as 1.
    for (int c = std::max(t->cursorCol, 1); c <= w; ++c) field[static_cast<size_t>(c - 1)] = ' ';
    FieldStore(t, line, field);
    if (AllBlank(field.c_str(), w)) LineCmdDrop(t, line);
}

}  // namespace

// Writes count bytes over the line from column on, extending it when they end past its text. The
// bytes must already be in the file's character set. The refusals with a message come before any
// change to the text, so an overtype is never cut short to fit.
int CharOvertype(Task* task, LineRecord* line, const unsigned char* chars, int column, int count) {
    if (!line || column < 1 || count < 0 || (count > 0 && !chars)) return -1;
    if (!IsEditable(line)) {
        Msg(task, M_OVT_NOTMOD);
        return -1;
    }
    if (count == 0) return 0;
    // The limits are tested on the last column written as well: 5 bytes at column 78 end at 82 and
    // are refused with a record length of 80.
    const int last = column + count - 1;
    if (IsData(line) && task->prof.numberType != 0 && task->prof.numberAuto != 0) {
        // Every column written is checked, not only the first: an overtype that starts left of
        // the numbers must not run into them.
        bool hit = NumberCols(task).Meets(column, last);
        if (task->prof.numberType == 3)
            hit = ColRange{1, 6}.Meets(column, last) || ColRange{73, 80}.Meets(column, last);
        if (hit) {
            Msg(task, M_OVT_NUMAUTO);
            return -1;
        }
    }
    if (last > TaskGetMaxRecLen(task)) {
        Msg(task, M_OVT_MAXREC);
        return -1;
    }
    SpecialEdited(task, line);
    // A short fixed record is first brought to its full length. The journal entry has to precede
    // that, because the padding already alters the line.
    if (IsData(line) && TaskGetRecfm(task) == 'F' && line->length < TaskGetMaxRecLen(task)) {
        Journal(task, line);
        if (LinePadToMaxRecLen(task, line) < 0) return -1;
    }
    // Room is made ahead of the journal call, so when the buffer of a variable-length line cannot
    // grow, the line is neither changed nor journaled.
    if (Reserve(task, line, last) < 0) return -1;
    Journal(task, line);
    // Fills the gap between the text and the new bytes: with a length of 5 and column 10 the line
    // is padded to 9, and the write starts right after.
    if (line->length < column - 1 && LinePad(task, line, column - 1) < 0) return -1;
    std::memcpy(line->text + column - 1, chars, static_cast<size_t>(count));
    // An overtype inside the text keeps what lies to its right: a length of 20 stays 20 when
    // columns 5 to 7 are written.
    line->length = std::max(line->length, last);
    if (IsData(line)) task->modified = true;
    // DataChanged is not used here because it returns early for special rows, while an overtype
    // folds case and recolours those too.
    CapsApply(task, line);
    Recolor(task, line);
    return 0;
}

// Works in one of three ways: within a segment the text shifts into blanks at the segment's end;
// past the end of an unsegmented line it becomes an overtype; otherwise the line grows up to the
// record length.
int CharInsert(Task* task, LineRecord* line, const unsigned char* chars, int column, int count) {
    if (!line || column < 1 || count < 0 || (count > 0 && !chars)) return -1;
    if (!IsEditable(line)) {
        Msg(task, M_INS_NOTMOD);
        return -1;
    }
    SpecialEdited(task, line);
    if (count == 0) return 0;
    const int maxRec = TaskGetMaxRecLen(task);
    ColRange seg;
    const SegResult sr = SegmentFind(task, line, column, &seg);
    if (sr == SEG_REFUSED) {
        Msg(task, M_INS_NUMBERS);
        return -1;
    }
    if (sr == SEG_OK) {
        const unsigned char blank = TaskCharBlank(task);
        // Blanks at the end of the segment (columns past the text count as blanks).
        int trailing = std::max(0, seg.to - line->length);
        // For the segment 7..72 and text ending at column 60 in a non-blank, 12 columns are free;
        // if columns 58 to 60 were blank, 15 would be. The count stops at the insert column, so
        // blanks to its left do not help.
        for (int c = std::min(line->length, seg.to); c >= column && line->text[c - 1] == blank; --c)
            ++trailing;
        if (trailing == 0) {
            Msg(task, M_INS_SEGMENT_FULL);
            return -1;
        }
        Journal(task, line);
        if (TaskGetRecfm(task) == 'F' && line->length < maxRec &&
            LinePadToMaxRecLen(task, line) < 0)
            return -1;
        // The moves below run up to the segment's last column, so the text must reach that far
        // before the first one.
        if (LinePad(task, line, seg.to) < 0) return -1;
        int rc = 0, done = 0, x = column;
        for (; done < count; ++done, ++x, --trailing) {
            // Characters that fitted stay: with two blanks free and three characters given, two go
            // in, the message is shown and the result is -1.
            if (trailing == 0) {
                Msg(task, M_INS_SEGMENT_FULL);
                rc = -1;
                break;
            }
            // Moves columns x to seg.to - 1 one place right, overwriting the segment's last
            // column. That column is blank as long as trailing is above 0, so no text is lost and
            // nothing beyond the segment moves.
            std::memmove(line->text + x, line->text + x - 1, static_cast<size_t>(seg.to - x));
            line->text[x - 1] = chars[done];
        }
        if (done > 0) DataChanged(task, line, true);
        return rc;
    }
    // Nothing lies to the right to shift, so the overtype does the work, with its own padding and
    // record-length check.
    if (column > line->length) return CharOvertype(task, line, chars, column, count);
    // The line grows; past MaxRecLen only blanks at its end may drop out.
    std::string text(reinterpret_cast<const char*>(line->text), static_cast<size_t>(line->length));
    // The result is built in a copy, so a refusal for length leaves the line as it was.
    text.insert(static_cast<size_t>(column - 1), reinterpret_cast<const char*>(chars),
                static_cast<size_t>(count));
    if (static_cast<int>(text.size()) > maxRec) {
        const char blank = static_cast<char>(BlankFor(task, line));
        // Inserting 3 bytes into 79 with a record length of 80 gives 82; columns 81 and 82 must
        // both be blank for the insert to pass.
        for (size_t i = static_cast<size_t>(maxRec); i < text.size(); ++i) {
            if (text[i] != blank) {
                Msg(task, M_INS_MAXREC);
                return -1;
            }
        }
        text.resize(static_cast<size_t>(maxRec));
    }
    if (Reserve(task, line, static_cast<int>(text.size())) < 0) return -1;
    Journal(task, line);
    std::memcpy(line->text, text.data(), text.size());
    line->length = static_cast<int>(text.size());
    DataChanged(task, line, true);
    return 0;
}

// Removes up to count bytes from column on. Inside a segment the columns after it keep their
// place; otherwise the line gets shorter.
int CharDelete(Task* task, LineRecord* line, int column, int count) {
    if (!line || column < 1 || count < 0) return -1;
    if (!IsEditable(line)) {
        Msg(task, IsHexHigh(line) || IsHexLow(line) ? M_DEL_HEXROW : M_DEL_NOTMOD);
        return -1;
    }
    SpecialEdited(task, line);
    if (count == 0) return 0;
    ColRange seg;
    const SegResult sr = SegmentFind(task, line, column, &seg);
    if (sr == SEG_REFUSED) {
        Msg(task, M_DEL_NUMBERS);
        return -1;
    }
    // Deleting past the text is no error and leaves no journal entry, but it comes after the
    // segment test, so a protected column is still refused with its message.
    if (column > line->length) return 0;
    Journal(task, line);
    if (sr == SEG_OK) {
        // The segment closes up and blanks fill its end; the record keeps its length.
        if (LinePad(task, line, seg.to) < 0) return -1;
        // A delete never reaches beyond its segment: 10 bytes from column 70 of the segment 7..72
        // become 3.
        count = std::min(count, seg.to - column + 1);
        // For the segment 1..10, deleting 2 at column 4 moves the five bytes of columns 6 to 10 to
        // column 4 and blanks columns 9 and 10.
        std::memmove(line->text + column - 1, line->text + column - 1 + count,
                     static_cast<size_t>(seg.to - column + 1 - count));
        std::memset(line->text + seg.to - count, TaskCharBlank(task), static_cast<size_t>(count));
    } else if (column + count - 1 < line->length) {
        // With a length of 20, deleting 3 at column 5 moves the last 13 bytes left and leaves 17.
        std::memmove(line->text + column - 1, line->text + column - 1 + count,
                     static_cast<size_t>(line->length - (column - 1 + count)));
        line->length -= count;
    } else {
        line->length = column - 1;
    }
    DataChanged(task, line, false);
    return 0;
}

int CharIn(Task* task, unsigned char ch) {
    LineRecord* line = TaskGetCursorLine(task);
    if (!line) {
        Msg(task, M_NO_LINE);
        return -1;
    }
    // Comes ahead of the browse test because line commands may be typed in browse mode too.
    if (InLcmdArea(task)) return LcmdType(task, line, ch);
    if (Browse(task)) {
        Msg(task, M_BROWSE_TYPE);
        return -1;
    }
    if (IsAnyHexRow(line)) return HexRowType(task, line, ch);
    if (TaskHasSelection(task)) {
        // The delete may take away or move the line under the cursor, so the line is looked up
        // again before it is used.
        SelectionDelete(task);
        line = TaskGetCursorLine(task);
        if (!line) {
            Msg(task, M_NO_LINE);
            return -1;
        }
        // The typed byte is meant as data, so a cursor left in the command area moves to the first
        // data column.
        if (InLcmdArea(task)) task->cursorCol = task->lcmdWidth + 1;
    }
    const int d = TaskGetCursorDataCol(task);
    // A bound of 72 still takes a character in column 72 and wraps at 73; a bound of 0 turns
    // wrapping off.
    if (task->textEntryBound > 0 && d > task->textEntryBound && !task->cursorState.wrapping)
        return WordWrap(task, line, ch);
    const int rc = task->session->insertMode ? CharInsert(task, line, &ch, d, 1)
                                             : CharOvertype(task, line, &ch, d, 1);
    if (rc == 0) {
        // The repaint uses the cursor's present row, so it precedes the cursor move. A refused
        // character moves nothing.
        RepaintCursorRows(task, line);
        CursorRight(task, 0);
    }
    // Refused inserts and overtypes count as keystrokes as well.
    KeystrokeCount(task);
    return rc;
}

int CharInXlate(Task* task, unsigned char ch) {
    LineRecord* line = TaskGetCursorLine(task);
    // Line commands and digits typed on hex rows stay as they came, since only DATA and MASK text
    // is in the file's character set.
    if (line && TaskIsEbcdic(task) &&
        (line->kind == LineKind::DATA || line->kind == LineKind::MASK) && !InLcmdArea(task))
        ch = TaskGetCharsetDisplay(task) == 1 ? IbmpcToEbcdic(ch) : Iso8859ToEbcdic(ch);
    return CharIn(task, ch);
}

int HexIn(Task* task, std::string_view text) {
    if (text.empty()) {
        MainWindowPostCommand(task->session, "DIALOG HEXIN");
        return 0;
    }
    LineRecord* line = TaskGetCursorLine(task);
    if (!line || InLcmdArea(task)) {
        Msg(task, M_HEX_AREA);
        return -1;
    }
    if (!IsData(line)) {
        Msg(task, M_HEX_TEXTLINE);
        return -1;
    }
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    // Blanks may stand between pairs but not inside one: "C1 C2" types two bytes, while "C 1" is
    // refused as a bad digit. "C1C" types the first byte and then reports the odd digit.
    while (i < text.size()) {
        if (i + 1 >= text.size()) {
            Msg(task, M_HEX_PAIRS);
            return -1;
        }
        if (!IsHexDigit(text[i]) || !IsHexDigit(text[i + 1])) {
            Msg(task, M_HEX_DIGIT);
            return -1;
        }
        // The byte is already the value wanted in the file, so it goes to CharIn without
        // translation.
        const int rc = CharIn(task, HexToByte(text[i], text[i + 1]));
        if (rc != 0) return rc;
        i += 2;
        while (i < text.size() && text[i] == ' ') ++i;
    }
    return 0;
}

int DataCommand(Task* task, std::string_view operand) {
    if (task->cursorRow < 1 || InLcmdArea(task)) {
        Msg(task, M_DATA_AREA);
        return -1;
    }
    if (operand.empty()) {
        Msg(task, M_DATA_NOPARM);
        return -1;
    }
    size_t i = 0;
    while (i < operand.size() && operand[i] == ' ') ++i;
    std::string_view data = operand.substr(i);
    // Quotes allow data that begins with blanks. Text after the matching quote is dropped, and
    // without a closing quote the rest of the operand is taken.
    if (!data.empty() && (data[0] == '\'' || data[0] == '"')) {
        const size_t close = data.find(data[0], 1);
        data = data.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
    }
    for (char c : data) {
        // DATA text is handled like typing, translation included, and stops at the first character
        // refused.
        const int rc = CharInXlate(task, static_cast<unsigned char>(c));
        if (rc != 0) return rc;
    }
    return 0;
}

void KeyDelete(Task* task) {
    if (TaskHasSelection(task)) {
        if (Browse(task))
            Msg(task, M_DEL_SEL_BROWSE);
        else
            SelectionDelete(task);
        return;
    }
    LineRecord* line = TaskGetCursorLine(task);
    if (!line) {
        Msg(task, M_DEL_KEY_NOLINE);
        return;
    }
    if (InLcmdArea(task)) {
        const int w = FieldWidth(task);
        LineLabelSet(line, "");
        // The old command is forgotten before the field changes; if characters remain, the line is
        // put back on the list below with the new text.
        LineCmdDrop(task, line);
        std::string field(LineGetLineCmd(line), static_cast<size_t>(w));
        const int c = std::max(task->cursorCol, 1);
        if (c <= w) {
            // The rest of the field closes up and a blank fills its end, keeping the width: "DD3"
            // with the cursor in column 1 becomes "D3" and a blank.
            field.erase(static_cast<size_t>(c - 1), 1);
            field.push_back(' ');
        }
        FieldStore(task, line, field);
        if (!AllBlank(field.c_str(), w)) TaskLineCmdAdd(task, line);
    } else if (Browse(task)) {
        Msg(task, M_DEL_BROWSE);
        return;
    } else {
        CharDelete(task, line, TaskGetCursorDataCol(task), 1);
    }
    RepaintCursorRows(task, line);
}

void KeyBackspace(Task* task) {
    Session* s = task->session;
    const bool tolmar = EditIsTolmar(s);
    if (tolmar && !TaskGetCursorLine(task)) {
        Msg(task, M_BACKSPACE_NOLINE);
        return;
    }
    if (TaskHasSelection(task)) {
        // A selection is deleted as a whole, without the step left that a plain backspace makes
        // first.
        KeyDelete(task);
        return;
    }
    if (task->cursorCol <= 1) return;
    CursorLeft(task, 0);
    bool destructive;
    if (tolmar) {
        // Only this exact word makes the key delete here, so an empty value means that it just
        // moves the cursor, unlike the default of the other edition.
        destructive = VarGet(s, "ZBACKSPACE") == "DESTRUCTIVE";
    } else {
        const std::string mode = VarGet(s, "ZEDIT.BACKSPACEKEYMODE");
        destructive = mode.empty() || mode[0] == 'D' || mode[0] == 'd';  // "Destructive" by default
    }
    // The cursor has already moved left, so KeyDelete removes the character that stood before it.
    // In insert mode this happens whatever the setting.
    if (s->insertMode || destructive) KeyDelete(task);
}

int CharDeleteToEnd(Task* task) {
    LineRecord* line = TaskGetCursorLine(task);
    if (task->cursorRow < 1 || !line) {
        Msg(task, M_DELEOL_NOLINE);
        return -1;
    }
    int rc = 0;
    if (InLcmdArea(task)) {
        LcmdEraseToEnd(task, line);
    } else if (Browse(task)) {
        Msg(task, M_DELEOL_BROWSE);
        return -1;
    } else {
        const int d = TaskGetCursorDataCol(task);
        // The count runs to the end of the line, but CharDelete cuts it at the segment: with
        // numbers in 73 to 80 and the cursor in column 10, columns 10 to 72 are blanked and the
        // numbers stay. Past the text nothing is deleted and the result is 0.
        if (d <= line->length) rc = CharDelete(task, line, d, line->length - d + 1);
    }
    RepaintCursorRows(task, line);
    return rc;
}

int WordDelete(Task* task) {
    if (TaskHasSelection(task)) {
        if (Browse(task)) {
            Msg(task, M_DELWORD_SEL_BROWSE);
            return -1;
        }
        PrimaryCommandRun(task->session, "DELETE");
        return 0;
    }
    LineRecord* line = TaskGetCursorLine(task);
    if (!line || InLcmdArea(task)) {
        Msg(task, M_DELWORD_AREA);
        return -1;
    }
    if (Browse(task)) {
        Msg(task, M_DELWORD_BROWSE);
        return -1;
    }
    const unsigned char blank = BlankFor(task, line);
    // The word is looked for no further than the right bound, even when the text goes on after it.
    const int end = std::min(line->length, TaskGetBoundsRight(task));
    int d = TaskGetCursorDataCol(task);
    if (d > end || !line->text || line->text[d - 1] == blank) {
        Msg(task, M_DELWORD_BLANK);
        return -1;
    }
    // The cursor moves back together with d, so it ends on the column where the word began.
    while (d > 1 && line->text[d - 2] != blank) {
        CursorLeft(task, 0);
        --d;
    }
    int e = d;
    while (e <= end && line->text[e - 1] != blank) ++e;
    while (e <= end && line->text[e - 1] == blank) ++e;
    // The blanks after the word go with it: in "one two three" with the cursor on the "w", d is 5
    // and e is 9, so four bytes go and "one three" is left.
    const int rc = CharDelete(task, line, d, e - d);
    RepaintCursorRows(task, line);
    return rc;
}

// This and the next three give the edits one common command signature; DELEOL and DELWORD ignore
// their operands.
int EditCmdHexin(Session*, Task* task, std::string_view operands) {
    return HexIn(task, operands);
}
int EditCmdData(Session*, Task* task, std::string_view operands) {
    return DataCommand(task, operands);
}
int EditCmdDeleol(Session*, Task* task, std::string_view) {
    return CharDeleteToEnd(task);
}
int EditCmdDelword(Session*, Task* task, std::string_view) {
    return WordDelete(task);
}
