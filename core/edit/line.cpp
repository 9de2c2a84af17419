/*
 * Builds, resizes, copies and frees the line records of an edit task, and changes their text,
 * padding, case, command field and label. Text buffers come from the task's pool; colour bytes
 * share the text's buffer, so colorMem and capacity together give the size that must be handed
 * back. The rarely used fields sit in one process-wide table keyed by record address, and an entry
 * counts only while the record's hasExtra bit is set. Freeing therefore runs in a fixed order:
 * buffers, table entry, then the slot. Columns are 1-based, so column c is text[c - 1].
 */
#include "core/edit/line.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <unordered_map>

#include "core/edit/arena.h"
#include "core/edit/find_marks.h"
#include "core/edit/task.h"
#include "core/edit/undo.h"
#include "core/session/codepage.h"
#include "core/session/msg.h"
#include "core/session/session.h"

namespace {

// Nine blanks and the NUL. Copies use sizeof, so each one also renews the terminator, and lines
// without a LineExtra hand out this array itself as their empty field.
const char kBlankField[kLineFieldWidth + 1] = "         ";

// Called before a buffer is requested from the pool, so a refused length costs nothing but the
// message. Both 1 and kTextBufMax are accepted; 0 is refused, which is why callers deal with empty
// text beforehand.
bool LengthValid(Task* task, int length) {
    if (length >= 1 && length <= kTextBufMax) return true;
    if (EditIsTolmar(task->session))
        ShowMsg(task->session, "TEXTBUF5",
                "TextBufAlloc: length requested %d, must be between 1 and %d, can not continue.",
                length, kTextBufMax);
    else
        ShowMsg(task->session, "TEXTBUF5",
                "TextBufAlloc length requested %d, must be between 1 and %d, can not continue.",
                length, kTextBufMax);
    return false;
}

// The rare fields of every line that has them, by the line's address: few lines have any, so a
// pointer in each record would cost more than the table. Never destroyed: a task freed late in
// the program's exit still finds it.
std::unordered_map<const LineRecord*, LineExtra>& Extras() {
    // Entries of an unordered_map stay where they are when the table grows, so a LineExtra pointer
    // remains good until its own entry is erased.
    static auto* extras = new std::unordered_map<const LineRecord*, LineExtra>();
    return *extras;
}

// Only the buffer goes; the entry stays, because the label, line command and selection in it are
// still in use.
void DisplayBufFree(Task* task, LineRecord* line) {
    LineExtra* x = LineExtraOf(line);
    if (x && x->displayBuf) {
        TextBufFree(task, x->displayBuf, x->displayCap);
        x->displayBuf = nullptr;
        x->displayCap = 0;
    }
}

// The buffers go; the found marks stay (the text only moves to a larger buffer).
void BuffersRelease(Task* task, LineRecord* line) {
    // A coloured line of capacity 80 owns 160 bytes. The size is worked out here, before colorMem
    // and capacity are reset below.
    if (line->text)
        task->pool->BufFree(line->text,
                            static_cast<size_t>(line->capacity) * (line->colorMem ? 2 : 1));
    line->text = nullptr;
    line->colorMem = false;
    DisplayBufFree(task, line);
    line->length = 0;
    line->capacity = 0;
}

unsigned char FileBlankFor(const Task* task, const LineRecord* line) {
    return (line->kind == LineKind::DATA || line->kind == LineKind::MASK) ? TaskCharBlank(task)
                                                                          : 0x20;
}

// Mode 1 is upper case. For EBCDIC any other mode means lower; otherwise only mode 2 does, and
// bytes outside the 26 plain letters come back unchanged.
unsigned char CaseMap(const Task* task, unsigned char c, int mode) {
    if (TaskIsEbcdic(task)) return mode == 1 ? EbcdicToUpper(c) : EbcdicToLower(c);
    if (mode == 1 && c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
    if (mode == 2 && c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c - 'A' + 'a');
    return c;
}

// Both ends are included. With length 10, a request for 8 to 80 is cut to 8 to 10 and touches
// text[7] to text[9]; a start past the end returns before anything is journaled.
void CaseColumns(Task* task, LineRecord* line, int from, int to, int mode) {
    if (!line || !line->text || from < 1 || from > line->length) return;
    to = std::min(to, line->length);
    if (to < from) return;
    // Has to come before the loop, since the journal needs the text as it was.
    UndoJournalChanged(task, line);
    for (int c = from; c <= to; ++c) line->text[c - 1] = CaseMap(task, line->text[c - 1], mode);
}

}  // namespace

// The bit is tested first, which spares plain lines the hash lookup and hides an entry left behind
// by an earlier record at the same address.
LineExtra* LineExtraOf(const LineRecord* line) {
    if (!line->hasExtra) return nullptr;
    auto it = Extras().find(line);
    return it == Extras().end() ? nullptr : &it->second;
}

LineExtra* LineExtraGet(LineRecord* line) {
    if (LineExtra* x = LineExtraOf(line)) return x;
    // An entry left by a record that was at this address before is taken over and cleared.
    LineExtra& x = Extras()[line];
    x = LineExtra{};
    // The reset leaves zero bytes in both fields, and the tests for a command or label compare
    // with ' ', so without these copies a new entry would seem to have both.
    std::memcpy(x.lineCmd, kBlankField, sizeof kBlankField);
    std::memcpy(x.label, kBlankField, sizeof kBlankField);
    line->hasExtra = true;
    return &x;
}

// The display buffer is freed first because the entry being erased holds the only pointer to it.
void LineExtraDrop(Task* task, LineRecord* line) {
    if (!line->hasExtra) return;
    DisplayBufFree(task, line);
    Extras().erase(line);
    line->hasExtra = false;
}

// The capacity is set to 0 up front, so a caller that gets null also sees a size of 0. The
// capacity pointer may be null.
unsigned char* TextBufAlloc(Task* task, int* capacity, int length) {
    if (capacity) *capacity = 0;
    if (!LengthValid(task, length)) return nullptr;
    unsigned char* p = task->pool->BufAlloc(static_cast<size_t>(length));
    std::memset(p, 0, static_cast<size_t>(length));
    if (capacity) *capacity = length;
    return p;
}

void TextBufFree(Task* task, unsigned char* buffer, int capacity) {
    if (!buffer) return;
    if (task->wipeFreed) {
        // Writing through a volatile pointer keeps the compiler from dropping stores to memory
        // that is about to be freed.
        volatile unsigned char* p = buffer;
        for (int i = 0; i < capacity; ++i) p[i] = 0;
    }
    task->pool->BufFree(buffer, static_cast<size_t>(capacity));
}

// The record is constructed in place in a pool slot, so undoing it takes an explicit destructor
// call and the return of the slot. A length of 0 or less gives a record without a buffer; running
// out of slots throws instead of giving null.
LineRecord* LineNew(Task* task, const unsigned char* text, int length) {
    void* mem = task->pool->LineSlotAlloc();
    if (!mem) throw std::bad_alloc();
    auto* line = new (mem) LineRecord();
    if (length > 0 && LineTextSet(task, line, text, length) < 0) {
        line->~LineRecord();
        task->pool->LineSlotFree(mem);
        return nullptr;
    }
    return line;
}

LineRecord* LineNew(Task* task, LineKind kind, std::string_view text) {
    LineRecord* line = LineNew(task, reinterpret_cast<const unsigned char*>(text.data()),
                               static_cast<int>(text.size()));
    if (line) line->kind = kind;
    return line;
}

// The old text is gone even when the new length is refused, which leaves the line empty. For the
// same reason text must not point into this line's own buffer.
int LineTextSet(Task* task, LineRecord* line, const unsigned char* text, int length) {
    // Old buffers are freed here rather than left to the caller, so none is ever lost.
    LineBuffersFree(task, line);
    if (length < 1) return 0;
    if (!LengthValid(task, length)) return -1;
    unsigned char* buf = task->pool->BufAlloc(static_cast<size_t>(length));
    if (text)
        std::memcpy(buf, text, static_cast<size_t>(length));
    else
        std::memset(buf, 0, static_cast<size_t>(length));
    line->text = buf;
    line->capacity = length;
    // Null text only reserves room: a length of 80 gives capacity 80 with length 0.
    line->length = text ? length : 0;
    return 0;
}

// Never shrinks. The length is checked before anything is released, so a refused size leaves the
// line as it was.
int LineIncreaseLength(Task* task, LineRecord* line, int newCapacity) {
    if (!line) {
        ShowMsg(task->session, "LINE70", "LineIncreaseLength(), NULL line pointer");
        return -1;
    }
    if (line->capacity >= newCapacity) return 0;
    if (!LengthValid(task, newCapacity)) return -1;
    bool colored = line->colorMem;
    size_t bytes = static_cast<size_t>(newCapacity) * (colored ? 2 : 1);
    unsigned char* buf = task->pool->BufAlloc(bytes);
    std::memset(buf, 0, bytes);
    int keep = line->text ? line->length : 0;
    if (keep > 0) std::memcpy(buf, line->text, static_cast<size_t>(keep));
    // The colours start right after the text capacity, so they need a copy of their own: growing
    // from 80 to 100 moves them from offset 80 to offset 100.
    if (colored && keep > 0)
        std::memcpy(buf + newCapacity, LineColorBuf(line), static_cast<size_t>(keep));
    // This clears colorMem, length and capacity, so it must follow both copies, and the saved
    // values are put back afterwards. The display buffer goes too, as its size followed the old
    // capacity.
    BuffersRelease(task, line);
    line->text = buf;
    line->colorMem = colored;
    line->capacity = newCapacity;
    line->length = keep;
    return 0;
}

// For text that is being thrown away: the found marks go with it. Code that merely moves the text
// calls BuffersRelease instead.
void LineBuffersFree(Task* task, LineRecord* line) {
    FoundMarksDrop(task, line);
    BuffersRelease(task, line);
}

// The found marks are dropped even when the line has no colour bytes.
void LineColorBufFree(Task* task, LineRecord* line) {
    FoundMarksDrop(task, line);
    if (!line->colorMem) return;
    // Back to a text-only buffer of the same capacity.
    unsigned char* buf = task->pool->BufAlloc(static_cast<size_t>(line->capacity));
    std::memcpy(buf, line->text, static_cast<size_t>(line->capacity));
    task->pool->BufFree(line->text, static_cast<size_t>(line->capacity) * 2);
    line->text = buf;
    line->colorMem = false;
}

// A line without a buffer also returns 0 but gets no colours, so LineColorBuf can still be null
// after success. With capacity 80 the new buffer has text in bytes 0 to 79 and colours in 80 to
// 159.
int LineColorBufAlloc(Task* task, LineRecord* line) {
    if (line->colorMem || line->capacity <= 0) return 0;
    if (!LengthValid(task, line->capacity)) return -1;
    FoundMarksDrop(task, line);  // the colours written into the buffer take their place
    size_t cap = static_cast<size_t>(line->capacity);
    unsigned char* buf = task->pool->BufAlloc(cap * 2);
    std::memcpy(buf, line->text, cap);
    std::memset(buf + cap, 0, cap);
    task->pool->BufFree(line->text, cap);
    line->text = buf;
    line->colorMem = true;
    return 0;
}

// Clears the whole capacity, not just the length, because bytes past the length can still hold
// text from before the line was shortened.
void LineBuffersWipe(LineRecord* line) {
    if (line->text) std::memset(line->text, 0, static_cast<size_t>(line->capacity));
    if (const LineExtra* x = LineExtraOf(line); x && x->displayBuf)
        std::memset(x->displayBuf, 0, static_cast<size_t>(x->displayCap));
}

void LineFree(Task* task, LineRecord* line) {
    if (!line) return;
    // hexFilled holds pointers to hex rows, and one left there would refer to a slot that may be
    // reused.
    if (LineIsHexRow(line) && !task->hexFilled.empty()) std::erase(task->hexFilled, line);
    LineBuffersFree(task, line);
    // The table is keyed by address, so the entry must go before the slot can serve another line.
    LineExtraDrop(task, line);
    line->~LineRecord();
    task->pool->LineSlotFree(line);
}

// The copy's buffer is cut to the source's length, so the two capacities can differ. A line using
// 60 of 80 bytes has its colours at offset 80 while the copy has them at 60; LineColorBuf finds
// each from its own record.
LineRecord* LineCopy(Task* task, const LineRecord* line) {
    LineRecord* copy = LineNew(task, line->text, line->text ? line->length : 0);
    if (!copy) return nullptr;
    copy->kind = line->kind;
    copy->ebcdic = line->ebcdic;
    copy->found = line->found;
    if (LineGetHiddenCount(line)) LineExtraGet(copy)->hiddenCount = LineGetHiddenCount(line);
    if (line->colorMem && copy->capacity > 0) {
        if (LineColorBufAlloc(task, copy) == 0)
            std::memcpy(LineColorBuf(copy), LineColorBuf(line), static_cast<size_t>(copy->length));
    }
    // Comes last because allocating the colour bytes drops the found marks of the copy.
    FoundMarksCopy(task, line, copy);
    return copy;
}

void LineSetSelStart(LineRecord* l, int column) {
    // Clearing a line that has no rare fields must not create an entry for it.
    if (!l->hasExtra && column == 0) return;
    LineExtra* x = LineExtraGet(l);
    x->selStart = column;
    x->selEnd = 0;
}

// A line without an entry has no start, so there is nothing to end. With a start of 5, an end of 5
// is stored while an end of 3 cancels the selection.
void LineSetSelEnd(LineRecord* l, int column) {
    LineExtra* x = LineExtraOf(l);
    if (!x) return;
    if (x->selStart != 0 && column >= x->selStart) {
        x->selEnd = column;
    } else {
        x->selStart = 0;
        x->selEnd = 0;
    }
}

// The setting comes from the session's current task, which need not be the one that owns the line;
// LineShownIn takes it as an argument.
bool LineIsVisible(const LineRecord* line) {
    Session* s = SessionGet();
    bool hide = s && s->currentTask && s->currentTask->hideExcluded;
    return LineShownIn(hide, line);
}

// Never null. The pointer leads into the line's entry or to the shared blank field, so it follows
// later changes and must not be kept past LineExtraDrop.
const char* LineGetLineCmd(const LineRecord* line) {
    const LineExtra* x = LineExtraOf(line);
    return x ? x->lineCmd : kBlankField;
}

const char* LineGetLabel(const LineRecord* line) {
    const LineExtra* x = LineExtraOf(line);
    return x ? x->label : kBlankField;
}

// Looks at the whole field, so a command that starts after leading blanks counts; a label counts
// only from its first character.
bool LineHasLineCmd(const LineRecord* line) {
    const LineExtra* x = LineExtraOf(line);
    if (!x) return false;
    for (int i = 0; i < kLineFieldWidth; ++i)
        if (x->lineCmd[i] != ' ') return true;
    return false;
}

bool LineHasLabel(const LineRecord* line) {
    const LineExtra* x = LineExtraOf(line);
    return x && x->label[0] != ' ';
}

// The field is blanked before the copy so that a shorter command leaves no tail of the old one,
// which also means text must not point into this same field. With a width of 6, an 8-character
// text is stored as its first 6 characters and reported in full.
void LineCmdFieldSet(Task* task, LineRecord* line, const char* text) {
    if (!line || !text) return;
    size_t len = std::strlen(text);
    if (!line->hasExtra && len == 0) return;
    LineExtra* x = LineExtraGet(line);
    std::memcpy(x->lineCmd, kBlankField, sizeof kBlankField);
    int width = task->lcmdWidth > 0 ? task->lcmdWidth : 7;
    width = std::min(width, kLineFieldWidth);
    std::memcpy(x->lineCmd, text, std::min(len, static_cast<size_t>(width)));
    if (len > static_cast<size_t>(width)) {
        ShowMsg(task->session, EditIsTolmar(task->session) ? "LSLC5" : "LINE135",
                "Line command '%s' truncated to max width for line command field.", text);
    }
}

// Unlike the line command, a label that is too long is cut without a message.
void LineLabelSet(LineRecord* line, std::string_view text) {
    if (!line->hasExtra && text.empty()) return;
    LineExtra* x = LineExtraGet(line);
    std::memcpy(x->label, kBlankField, sizeof kBlankField);
    std::memcpy(x->label, text.data(), std::min(text.size(), static_cast<size_t>(kLineFieldWidth)));
}

// A field holding ".AB" does not match ".A", because the character after the compared part must be
// blank. A full 9-character label has no such character to check.
bool LineLabelMatches(const LineRecord* line, std::string_view label) {
    size_t n = label.size();
    if (n == 0 || n > static_cast<size_t>(kLineFieldWidth)) return false;
    const char* field = LineGetLabel(line);
    if (std::memcmp(field, label.data(), n) != 0) return false;
    return n == static_cast<size_t>(kLineFieldWidth) || field[n] == ' ';
}

int LinePad(Task* task, LineRecord* line, int newLength) {
    if (line->length >= newLength) return 0;
    if (line->capacity < newLength && LineIncreaseLength(task, line, newLength) < 0) return -1;
    // The text pointer is read only now because growing may have moved the buffer. Going from
    // length 5 to 8 fills text[5] to text[7].
    std::memset(line->text + line->length, FileBlankFor(task, line),
                static_cast<size_t>(newLength - line->length));
    line->length = newLength;
    return 0;
}

int LinePadToMaxRecLen(Task* task, LineRecord* line) {
    if (line->kind != LineKind::DATA) {
        if (EditIsTolmar(task->session))
            ShowMsg(
                task->session, "LINE72",
                "ERROR: function 'LinePadToMaxRecLen()' can only be applied to line type TEXT.");
        else
            ShowMsg(task->session, "LINE72",
                    "ERROR: function 'LinePadToMaxRecLen()' can only be applied to data lines.");
        return -1;
    }
    return LinePad(task, line, TaskGetMaxRecLen(task));
}

// Only the length goes down; the buffer keeps its capacity. A line of nothing but blanks ends with
// length 0.
void LineStripTrailingBlanks(Task* task, LineRecord* line) {
    if (line->kind != LineKind::DATA || TaskGetRecfm(task) != 'V' || !line->text) return;
    unsigned char blank = TaskCharBlank(task);
    while (line->length > 0 && line->text[line->length - 1] == blank) --line->length;
}

// The translation is redone on every call, so the result follows edits, but it is good only until
// the line's buffers next change.
const unsigned char* LineDisplayText(Task* task, LineRecord* line) {
    bool translate = (line->kind == LineKind::DATA || line->kind == LineKind::MASK) &&
                     TaskIsEbcdic(task) && line->length > 0;
    if (!translate) return line->text;
    LineExtra* x = LineExtraGet(line);
    // The display buffer must match the text capacity, or a longer text would run past its end.
    if (x->displayBuf && x->displayCap != line->capacity) DisplayBufFree(task, line);
    if (!x->displayBuf) {
        int cap = 0;
        x->displayBuf = TextBufAlloc(task, &cap, line->capacity);
        if (!x->displayBuf) return line->text;
        x->displayCap = cap;
    }
    const char* src = reinterpret_cast<const char*>(line->text);
    char* dst = reinterpret_cast<char*>(x->displayBuf);
    if (TaskGetCharsetDisplay(task) == 1)
        XlateEbcdicToIbmpc(task->session, src, dst, line->length);
    else
        XlateEbcdicToIso8859(task->session, src, dst, line->length);
    return x->displayBuf;
}

// A result at or below the given column means that nothing lies beyond it. For "AB  C" and column
// 2 the answer is 5; for "AB" followed by three blanks and column 3 it is 2.
int LineNonBlankBeyond(Task* task, const LineRecord* line, int column) {
    if (line->length <= column || !line->text) return 0;
    unsigned char blank = FileBlankFor(task, line);
    for (int c = std::max(column, 0) + 1; c <= line->length; ++c)
        if (line->text[c - 1] != blank) return c;
    for (int c = line->length; c >= 1; --c)
        if (line->text[c - 1] != blank) return c;
    return 0;
}

// Sets the text and the count but leaves the line's kind to the caller.
int ExcludedMarkerSet(Task* task, LineRecord* line, int width, int count) {
    constexpr int kMarkerCap = 256;
    if (line->capacity < kMarkerCap) {
        // Dropping the old text first keeps the growth from copying it.
        line->length = 0;
        if (LineIncreaseLength(task, line, kMarkerCap) < 0) return -1;
    }
    LineExtraGet(line)->hiddenCount = count;
    char mid[48];
    int n = std::snprintf(mid, sizeof mid, " %d lines excluded ", count);
    // With a count of 12 the text takes 19 characters. A width of 80 leaves 61 to spare, giving 30
    // dashes on the left and 31 on the right. A width of 20 leaves 1, too few for both sides, so
    // the text stands alone; it is not cut when the width is smaller still.
    int spare = std::min(width, kMarkerCap) - n;
    std::string out;
    if (spare < 2) {
        out.assign(mid, static_cast<size_t>(n));
    } else {
        int left = spare / 2;
        out.assign(static_cast<size_t>(left), '-');
        out.append(mid, static_cast<size_t>(n));
        out.append(static_cast<size_t>(spare - left), '-');
    }
    // Fits without a check: padded text is at most kMarkerCap long, and the bare text is far
    // shorter.
    std::memcpy(line->text, out.data(), out.size());
    line->length = static_cast<int>(out.size());
    return 0;
}

// A left bound past the end of the line leaves it unchanged and unjournaled.
void LineCaseBounds(Task* task, LineRecord* line, int mode) {
    CaseColumns(task, line, TaskGetBoundsLeft(task), TaskGetBoundsRight(task), mode);
}

void LineCaseRange(Task* task, LineRecord* line, int from, int to, int mode) {
    CaseColumns(task, line, from, to, mode);
}
