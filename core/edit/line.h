// Lines of an edit task: the record with its kind and flags, its text, display and colour buffers,
// and the operations on one line (buffers, command field and label, padding, display text, case,
// the excluded-lines marker text). None of them touches the screen.
//
// A record is small on purpose (32 bytes, one slot of lineslots.h): its links are slot numbers, and
// the fields that few lines need (label, line command, selected columns, marker count, EBCDIC
// display text) live in a LineExtra made on first use and kept beside the record, found by its
// address; the record holds only a bit saying there is one. Read and write them through the
// accessors below; the plain fields may be used directly.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/edit/lineslots.h"

struct Task;
struct LineRecord;

enum class LineKind : uint8_t {
    NONE = 0,      // a fresh record before its kind is set
    TOF = 1,       // "*** Top of File ***"
    BOF = 2,       // "*** Bottom of File ***"
    BNDS = 3,      // the =BNDS> line
    COLS = 4,      // the column ruler
    EXCLUDED = 5,  // the marker " %d lines excluded " of a run of hidden lines
    HEXROW1 = 6,   // HEX view: high digits
    HEXROW2 = 7,   // HEX view: low digits
    HEXSEP = 8,    // HEX view: separator row
    MASK = 9,
    NOTE = 10,  // also the two rows of an HX display (hexHigh / hexLow)
    TABS = 11,
    DATA = 12,  // a record of the file; the only kind written to the file
};

constexpr int kTextBufMax = 128000;  // the largest record the editor handles
constexpr int kLineFieldWidth = 9;   // characters of the line-command field and of a label

struct LineExtra {
    unsigned char* displayBuf = nullptr;  // EBCDIC line translated for display, displayCap bytes
    int displayCap = 0;
    int hiddenCount = 0;                // EXCLUDED marker: the data lines it stands for
    int selStart = 0, selEnd = 0;       // selected columns, 0 = none
    LineRecord* runEnd = nullptr;       // marker: first line after its hidden run ...
    uint64_t runStamp = 0;              // ... valid while this equals the task's stamp
    char lineCmd[kLineFieldWidth + 1];  // blank-filled, NUL at the end
    char label[kLineFieldWidth + 1];
};

struct LineRecord {
    LineLink prev;
    LineLink next;
    unsigned char* text = nullptr;  // `length` bytes in use of `capacity`; not NUL-terminated
    int32_t number = 0;             // ordinal of a DATA line, 1-based
    int32_t capacity = 0;
    int32_t length = 0;
    LineKind kind = LineKind::NONE;
    bool hexHigh : 1 = false;        // NOTE row of an HX display: first hex digits
    bool hexLow : 1 = false;         // ... second hex digits
    bool ebcdic : 1 = false;         // the text is EBCDIC
    bool errorFlag : 1 = false;      // shows "==ERR>"
    bool found : 1 = false;          // holds a FIND/CHANGE hit
    bool inserted : 1 = false;       // freshly inserted, not yet typed into
    bool keep : 1 = false;           // destination command given in its keep form
    bool changed : 1 = false;        // shows "==CHG>"
    bool numberChecked : 1 = false;  // number columns hold digits only
    bool undoSaved : 1 = false;      // before-image journaled this interaction
    bool visible : 1 = true;         // 0 = excluded
    bool wasCols : 1 = false;        // made from a COLS line by MD
    bool wasNote : 1 = false;        // made from a NOTE line by MD
    // The text buffer holds `capacity` colour bytes after its `capacity` text bytes. One buffer
    // instead of two keeps the record small: a million-line file costs less than twice its size.
    bool colorMem : 1 = false;
    bool marked : 1 = false;    // the task holds found marks of the line (find_marks.h)
    bool hasExtra : 1 = false;  // a LineExtra is kept for the line (LineExtraOf)
};

// The line's rare fields, or null when it has none.
LineExtra* LineExtraOf(const LineRecord* line);
// The rare fields, made blank on first use.
LineExtra* LineExtraGet(LineRecord* line);
// The rare fields and the display buffer go (a freed line, a line the undo journal holds).
void LineExtraDrop(Task* task, LineRecord* line);

// One colour byte per text byte (capacity bytes), or null when the line is not coloured.
inline unsigned char* LineColorBuf(const LineRecord* l) {
    return l->colorMem ? l->text + l->capacity : nullptr;
}

// Text buffers: every line text, display and colour buffer comes from these. A length outside
// 1..128000 shows TEXTBUF5 and gives null. The buffer is zero-filled; *capacity = length.
unsigned char* TextBufAlloc(Task* task, int* capacity, int length);
void TextBufFree(Task* task, unsigned char* buffer, int capacity);

// A new record from the task's pool: blank command field and label, visible, kind NONE; with
// length > 0 the text is copied into a buffer of exactly that size. Null after TEXTBUF5.
LineRecord* LineNew(Task* task, const unsigned char* text, int length);
LineRecord* LineNew(Task* task, LineKind kind, std::string_view text);
// Replaces the buffers by one of exactly `length` bytes holding text (or nothing when text is
// null: length 0); length < 1 leaves the line without buffers. The old text, colour and display
// buffers are freed here: do not free them first. 0, or -1 after TEXTBUF5.
int LineTextSet(Task* task, LineRecord* line, const unsigned char* text, int length);
// Grows the text (and colour) buffer to newCapacity, keeping the text. 0, or -1 after LINE70 or
// TEXTBUF5.
int LineIncreaseLength(Task* task, LineRecord* line, int newCapacity);
void LineBuffersFree(Task* task, LineRecord* line);
void LineColorBufFree(Task* task, LineRecord* line);
// Gives the line a zero-filled colour buffer of `capacity` bytes when it has none. 0 or -1.
int LineColorBufAlloc(Task* task, LineRecord* line);
// Zero-fills the text and display buffers (lines of an encrypted file before they are freed).
void LineBuffersWipe(LineRecord* line);
// Frees the buffers and returns the record to the pool; null is ignored. The line must be off the
// list.
void LineFree(Task* task, LineRecord* line);
// A new line with the same text, kind, ebcdic, hiddenCount, found and colours; other flags fresh.
LineRecord* LineCopy(Task* task, const LineRecord* line);

// The text as a view (empty for a line without text).
inline std::string_view LineView(const LineRecord* line) {
    return line->text ? std::string_view(reinterpret_cast<const char*>(line->text),
                                         static_cast<size_t>(line->length))
                      : std::string_view();
}

// Accessors.
inline LineRecord* LineNext(const LineRecord* l) {
    return l->next;
}
inline LineRecord* LinePrev(const LineRecord* l) {
    return l->prev;
}
inline LineKind LineGetType(const LineRecord* l) {
    return l->kind;
}
inline void LineSetType(LineRecord* l, LineKind k) {
    l->kind = k;
}
inline unsigned char* LineGetText(const LineRecord* l) {
    return l->text;
}
inline int LineGetLength(const LineRecord* l) {
    return l->length;
}
inline void LineSetLength(LineRecord* l, int n) {
    l->length = n;
}
inline int LineGetCapacity(const LineRecord* l) {
    return l->capacity;
}
inline int LineGetNumber(const LineRecord* l) {
    return l->number;
}
inline void LineSetNumber(LineRecord* l, int n) {
    l->number = n;
}
inline int LineGetHiddenCount(const LineRecord* l) {
    return l->hasExtra ? LineExtraOf(l)->hiddenCount : 0;
}
inline int LineGetSelStart(const LineRecord* l) {
    return l->hasExtra ? LineExtraOf(l)->selStart : 0;
}
inline int LineGetSelEnd(const LineRecord* l) {
    return l->hasExtra ? LineExtraOf(l)->selEnd : 0;
}
// Setting the start clears the end.
void LineSetSelStart(LineRecord* l, int column);
// Stored only when a start is set and column >= start; otherwise both become 0.
void LineSetSelEnd(LineRecord* l, int column);
inline bool LineGetHexHigh(const LineRecord* l) {
    return l->hexHigh;
}
inline void LineSetHexHigh(LineRecord* l, bool v) {
    l->hexHigh = v;
}
inline bool LineGetHexLow(const LineRecord* l) {
    return l->hexLow;
}
inline void LineSetHexLow(LineRecord* l, bool v) {
    l->hexLow = v;
}
inline bool LineGetEbcdic(const LineRecord* l) {
    return l->ebcdic;
}
inline void LineSetEbcdic(LineRecord* l, bool v) {
    l->ebcdic = v;
}
inline bool LineGetErrorFlag(const LineRecord* l) {
    return l->errorFlag;
}
inline void LineSetErrorFlag(LineRecord* l, bool v) {
    l->errorFlag = v;
}
inline bool LineGetFound(const LineRecord* l) {
    return l->found;
}
inline void LineSetFound(LineRecord* l, bool v) {
    l->found = v;
}
inline bool LineGetInserted(const LineRecord* l) {
    return l->inserted;
}
inline void LineSetInserted(LineRecord* l, bool v) {
    l->inserted = v;
}
inline bool LineGetKeep(const LineRecord* l) {
    return l->keep;
}
inline void LineSetKeep(LineRecord* l, bool v) {
    l->keep = v;
}
inline bool LineGetChanged(const LineRecord* l) {
    return l->changed;
}
inline void LineSetChanged(LineRecord* l, bool v) {
    l->changed = v;
}
inline bool LineGetNumberChecked(const LineRecord* l) {
    return l->numberChecked;
}
inline void LineSetNumberChecked(LineRecord* l, bool v) {
    l->numberChecked = v;
}
inline bool LineGetUndoSaved(const LineRecord* l) {
    return l->undoSaved;
}
inline void LineSetUndoSaved(LineRecord* l, bool v) {
    l->undoSaved = v;
}
inline bool LineGetWasCols(const LineRecord* l) {
    return l->wasCols;
}
inline void LineSetWasCols(LineRecord* l, bool v) {
    l->wasCols = v;
}
inline bool LineGetWasNote(const LineRecord* l) {
    return l->wasNote;
}
inline void LineSetWasNote(LineRecord* l, bool v) {
    l->wasNote = v;
}
// Sets the raw flag. Whoever hides or shows lines ends with ExcludedMarkersRebuild; prefer
// LineExclude / LineUnexclude, which also carry the hex rows.
inline void LineSetVisible(LineRecord* l, bool v) {
    l->visible = v;
}
// The visible flag; also false for an EXCLUDED marker while the session's current task has HIDE X.
bool LineIsVisible(const LineRecord* line);
// The same for a given task's HIDE X (what the task's frame shows).
inline bool LineShownIn(bool hideExcluded, const LineRecord* l) {
    return l->visible && !(hideExcluded && l->kind == LineKind::EXCLUDED);
}
// BNDS, COLS, MASK, NOTE and TABS lines (those LOCATE SPECIAL stops at and RESET SPECIAL
// deletes); not the Top and Bottom of File lines, hex rows or excluded markers.
inline bool LineIsSpecial(const LineRecord* l) {
    return l->kind == LineKind::BNDS || l->kind == LineKind::COLS || l->kind == LineKind::MASK ||
           l->kind == LineKind::NOTE || l->kind == LineKind::TABS;
}
inline bool LineIsHexRow(const LineRecord* l) {
    return l->kind == LineKind::HEXROW1 || l->kind == LineKind::HEXROW2 ||
           l->kind == LineKind::HEXSEP;
}

// The 9 characters of the line-command field and of the label (blank-filled, NUL-terminated).
const char* LineGetLineCmd(const LineRecord* line);
const char* LineGetLabel(const LineRecord* line);
bool LineHasLineCmd(const LineRecord* line);  // any of the 9 characters is not blank
bool LineHasLabel(const LineRecord* line);    // the first character is not blank
// Blanks the field, then copies text cut to the task's line-command width (7 when 0, at most 9);
// a longer text shows LINE135 (Tolmar: LSLC5) with the whole text. Null line or text: nothing.
void LineCmdFieldSet(Task* task, LineRecord* line, const char* text);
// An empty text blanks the label; otherwise its first 9 characters go over the blank field.
void LineLabelSet(LineRecord* line, std::string_view text);
// The label text equals the field for its whole length and the field goes on with a blank or ends.
bool LineLabelMatches(const LineRecord* line, std::string_view label);

// Appends blanks up to newLength (DATA and MASK lines the file's blank, others 0x20). 0 or -1.
int LinePad(Task* task, LineRecord* line, int newLength);
// Grows a DATA line to the maximum record length with the file's blank; another kind shows LINE72.
int LinePadToMaxRecLen(Task* task, LineRecord* line);
// A DATA line of a RECFM V file drops its trailing file blanks.
void LineStripTrailingBlanks(Task* task, LineRecord* line);
// The bytes to show: an EBCDIC file's DATA and MASK lines translated into the line's display
// buffer for the display code page; otherwise (and for an empty line) the text itself.
const unsigned char* LineDisplayText(Task* task, LineRecord* line);
// 0 when length <= column; else the first column after `column` holding a non-blank, or when
// there is none the last non-blank column of the line.
int LineNonBlankBeyond(Task* task, const LineRecord* line, int column);
// Makes the line the marker of `count` hidden lines: " %d lines excluded " centred in
// min(width, 256) columns between dashes. 0, or -1 after TEXTBUF5.
int ExcludedMarkerSet(Task* task, LineRecord* line, int width, int count);

// Case change (mode 1 upper, 2 lower), journaling the line first. The bounds form works on the
// columns left bound .. min(right bound, length); the range form on from .. min(to, length).
void LineCaseBounds(Task* task, LineRecord* line, int mode);
inline void LineUpperCaseBounds(Task* t, LineRecord* l) {
    LineCaseBounds(t, l, 1);
}
inline void LineLowerCaseBounds(Task* t, LineRecord* l) {
    LineCaseBounds(t, l, 2);
}
void LineCaseRange(Task* task, LineRecord* line, int from, int to, int mode);
inline void LineUpperCaseRange(Task* t, LineRecord* l, int from, int to) {
    LineCaseRange(t, l, from, to, 1);
}
inline void LineLowerCaseRange(Task* t, LineRecord* l, int from, int to) {
    LineCaseRange(t, l, from, to, 2);
}
