// The edit task: one open file in mode 'E' (edit), 'B' (browse) or 'V' (view) with its lines,
// the rows on screen, cursor, pending blocks, selection, FIND state and flags; the accessors, the
// profile shortcuts, block-end bookkeeping, scratch buffers, hex rows, the last FIND/CHANGE texts
// and a task built from lines in memory.
//
// Flags and plain counters are public fields, read and written directly; functions exist where
// more happens than a store (a repaint, a message, a session variable).
//
// Working with lines: make them with LineNew (line.h), put them on the list with TaskLineInsert
// (a change of the file) or TaskLineLinkBefore / TaskLineAppend (no change: special lines, the
// loader), take them off with TaskLinesDelete (linelist.h). Whoever changes the list, the top
// line or which lines are hidden calls FrameRebuild (rows.h) before the next paint; whoever hides
// or shows lines ends with ExcludedMarkersRebuild (exclude.h). Never relink prev/next by hand:
// the line count, the DATA index and the frame's record of hidden runs follow the list functions.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/edit/cursorstate.h"
#include "core/edit/find_marks.h"
#include "core/edit/find_parms.h"
#include "core/edit/line.h"
#include "core/edit/lineindex.h"

struct Session;
struct LineCmdPending;    // a typed line command waiting for Enter (line-command processor)
struct LineCmdRun;        // a run of the line-command processor under way (linecmd.cpp)
struct UndoJournal;       // the task's undo journal
struct TaskProfileState;  // the profile record and colouring state (taskprofile.h)
struct FileReader;  // the task's open file and the state of reading it (core/files/fileload.h)
// The files layer that makes a reader gives it its own free function: the edit engine never
// calls into that layer.
struct FileReaderFree {
    void (*destroy)(FileReader* reader) = nullptr;
    void operator()(FileReader* reader) const {
        if (reader && destroy) destroy(reader);
    }
};
class TaskArena;

constexpr int kFrameRowsMax = 200;

// Block pairs of line commands, in the task's order.
enum BlockPairId {
    BLK_COLS_LEFT,   // (( ))
    BLK_COLS_RIGHT,  // )) ((
    BLK_DATA_LEFT,   // << >>
    BLK_DATA_RIGHT,  // >> <<
    BLK_CC,
    BLK_DD,
    BLK_HXX,
    BLK_LCC,
    BLK_MDD,
    BLK_MM,
    BLK_OO,
    BLK_RR,
    BLK_UCC,
    BLK_XX,
    BLK_ZZ,
    BLK_COUNT
};

struct BlockPair {
    LineRecord* first = nullptr;
    LineRecord* second = nullptr;
};

enum SelectionMode { SEL_NONE = 0, SEL_BLOCK = 1, SEL_STREAM = 2, SEL_WHOLELINE = 3 };

struct TaskSelection {
    LineRecord* startLine = nullptr;
    LineRecord* endLine = nullptr;  // the line after the end (exclusive)
    int mode = SEL_NONE;
    int startCol = 0;
    int endCol = 0;  // the column after the end
};

// The file-profile fields the edit engine reads. They stand in for the task's FileProfile until
// the profile record lands; the Task*Get shortcuts below are the only readers.
struct TaskProfileFields {
    std::string name;  // profile name
    char recfm = 'V';  // 'F', 'V' or 'R' (RDP)
    int maxRecLen = 128;
    int offset = 0;          // first data column shown
    int charsetFile = 0;     // 2 = EBCDIC
    int charsetDisplay = 0;  // 0 ISO 8859, 1 IBM PC code page 437
    bool capsOn = false;     // caps in effect
    int numberType = 0;      // 0 NONE, 1 COBOL, 2 STANDARD, 3 COB+STD, 4 OTHER
    int numberAuto = 0;      // 0 None, 1 Full, 2 Incr
    int numberStart = 100;
    int numberIncrement = 100;
    int numberStepdown = 0;  // NumberStepdownIncrement
    int numberColStart = 0;
    int numberColEnd = 0;
    int boundsLeft = 1;
    int boundsRight = 255;
    bool hasColorization = false;
    // Read by the character edits and cursor moves (copied with the others when the profile is
    // set).
    std::vector<int> tabStops;     // the Tab key's stops, data columns ascending
    std::vector<int> fieldStarts;  // first columns of the colorization's column fields, ascending
    int promptKeystrokeLimit = 0;  // typed characters before the SAVE reminder; 0 never
};

constexpr int kCharsetEbcdic = 2;

struct ScratchBuf;

struct Task {
    Session* session = nullptr;
    char mode = 'E';

    // Lines: a doubly linked list from the task's pool, first the Top of File line.
    LineRecord* first = nullptr;
    LineRecord* last = nullptr;
    int lineCount = 0;
    std::unique_ptr<TaskArena> pool;
    // Bumped by every change of the list and by exclude/unexclude; frame hints check it.
    uint64_t stamp = 1;
    // DATA lines in order, valid while dataIndexValid and not renumberNeeded (see linelist.h).
    LineIndex dataIndex;
    bool dataIndexValid = false;
    // Lines in the order shown with the current visibility (scroll bar), built on demand.
    LineIndex visIndex;
    uint64_t visIndexStamp = 0;
    bool visIndexHideX = false;

    // Frame of rows: the line on each screen row 1..200 (rows[0] is row 1); topLine stays set
    // even while a window of no rows empties the frame.
    std::array<LineRecord*, kFrameRowsMax> rows{};
    LineRecord* topLine = nullptr;
    int rowsHeight = 0;
    FoundMarkSet foundMarks;             // found marks of lines without a colour buffer
    std::vector<LineRecord*> hexFilled;  // hex rows whose text the painter made

    // Lines the commands keep between calls.
    LineRecord* insertFirst = nullptr;
    LineRecord* insertLast = nullptr;
    LineRecord* findLine = nullptr;
    LineRecord* clrCarryLine = nullptr;
    LineRecord* bndsLine = nullptr;
    LineRecord* maskLine = nullptr;
    LineRecord* tabsLine = nullptr;
    LineRecord* repoTop = nullptr;
    LineRecord* repoCursor = nullptr;

    // Pending line commands, destinations and blocks.
    LineCmdPending* pendingFirst = nullptr;
    LineCmdRun* lineCmdRun = nullptr;  // the innermost run on this task's list; null between runs
    LineRecord* destA = nullptr;
    LineRecord* destB = nullptr;
    int destACount = 0;
    int destBCount = 0;
    std::array<BlockPair, BLK_COUNT> blocks{};
    std::array<int, 4> shiftAmount{};  // ((, )), <<, >>
    int repeatCount = 0;               // RR

    UndoJournal* undo = nullptr;  // null while undo is off
    TaskSelection sel;
    FindParms find;
    std::vector<ScratchBuf*> scratchBufs;

    TaskProfileFields prof;
    // The profile record and the colouring carry-over (core/edit/taskprofile.h), made on first use.
    std::shared_ptr<TaskProfileState> profState;
    std::unique_ptr<FileReader, FileReaderFree> reader;  // null for a task built in memory

    // Cursor and view.
    int cursorRow = 0;       // 0 = the command line, 1.. = rows of the data window
    int cursorCol = 0;       // 1-based screen column, counting the line-command area
    int horzOffset = 0;      // data columns scrolled off to the left
    int lcmdWidth = 0;       // width of the line-command area
    int focusArea = 2;       // 2 command field, 3 data window
    int hexRowsPerLine = 0;  // 3 while HEX view is on
    int textEntryBound = 0;
    int mouseX = 0, mouseY = 0, caretX = 0, caretY = 0;
    CursorState cursorState;  // scroll-bar positions and the top line's place (cursor moves)

    // Counters.
    int createKind = 0;  // 1 CREATE, 2 REPLACE waiting for a CC or MM block
    int64_t bytesLoaded = 0;
    int findCol = 0;
    int findStringCount = 0;
    int findLineCount = 0;
    int keystrokes = 0;
    int savedCursorLine = 0;
    int savedCursorCol = 0;
    int changedLineCount = 0;
    int interaction = 0;
    int paddedRecords = 0;
    int foldedRecords = 0;
    int clrState = 0;  // colouring state kept by line colouring
    int sortState[8] = {};

    // Flags.
    bool labelsChanged = false;
    bool bndsLineEdited = false;
    bool createWaiting = false;
    bool encryptedNoKey = false;
    bool encryptedForEdit = false;  // opened for edit, shown in browse until DECRYPT
    bool wipeFreed = false;         // a key is registered: freed text buffers are zero-filled
    bool fieldbarShown = false;
    bool findHighlightKeep = false;
    bool hexPainted = false;
    bool hexView = false;
    bool hideExcluded = false;
    bool lcmdPending = false;
    bool maskLineEdited = false;
    bool findCont = false, rfindCont = false, changeCont = false, rchangeCont = false;
    bool rulerOn = false;
    bool tabsLineEdited = false;
    bool repaintNeeded = false;
    bool hScrollAtEdge = false;
    bool vScrollAtEdge = false;
    bool cursorMoved = false;
    bool shiftWarned = false;
    bool writeLock = false;
    bool modified = false;
    bool findFlag = false;
    bool clrInComment = false;
    bool mouseSelecting = false;
    bool newFile = false;
    bool newFileSaved = false;
    bool renumberNeeded = false;
    bool showEol = false;
    bool sorting = false;
    bool quietSave = false;
    bool endConfirmed = false;
    bool clrFlag = false;
    bool repoPending = false;

    // Texts.
    std::string lastChangeParms;
    std::string lastFindParms;
    std::string lastStr1;
    std::string lastStr2;
    std::string createFile;
    std::string fileSpec;   // the full path as given
    std::string fileName;   // without folder
    std::string folder;     // up to and including the last '/'
    std::string extension;  // the file name's text after its first period
};

// A task record with its pool and no lines; not made current. Free it with TaskRecordFree.
Task* TaskCreate(Session* session, char mode);
// A task holding the Top of File line, one DATA line per text and the Bottom of File line,
// numbered, with its top line set and its frame built; it becomes the session's current task. For
// tests and for callers that hold text in memory. Null after TEXTBUF5 (a text above 128000 bytes).
Task* TaskNewFromLines(Session* session, const std::vector<std::string>& lines, char mode = 'E',
                       std::string_view fileSpec = "");
// Frees every line on the list, the scratch buffers, the pool and the record; clears the session's
// current task when it is this one. Lines held off the list (the undo journal's) must be freed
// with LineFree before. Null is ignored.
void TaskRecordFree(Task* task);
// Splits a path into fileSpec, folder, fileName and extension (a name starting with '.' has none).
void TaskSetFileSpec(Task* task, std::string_view path);

// The Tolmar edition (its message IDs and texts differ in a few places).
bool EditIsTolmar(const Session* session);

// Accessors.
inline Session* TaskGetSession(const Task* t) {
    return t->session;
}
inline LineRecord* TaskGetFirstLine(const Task* t) {
    return t->first;
}
inline LineRecord* TaskGetLastLine(const Task* t) {
    return t->last;
}
inline int TaskGetLineCount(const Task* t) {
    return t->lineCount;
}
inline LineCmdPending* TaskGetFirstPending(const Task* t) {
    return t->pendingFirst;
}
inline LineRecord* TaskGetBndsLine(const Task* t) {
    return t->bndsLine;
}
inline void TaskSetBndsLine(Task* t, LineRecord* l) {
    t->bndsLine = l;
}
inline LineRecord* TaskGetMaskLine(const Task* t) {
    return t->maskLine;
}
inline void TaskSetMaskLine(Task* t, LineRecord* l) {
    t->maskLine = l;
}
inline LineRecord* TaskGetTabsLine(const Task* t) {
    return t->tabsLine;
}
inline void TaskSetTabsLine(Task* t, LineRecord* l) {
    t->tabsLine = l;
}
inline LineRecord* TaskGetSelStartLine(const Task* t) {
    return t->sel.startLine;
}
inline LineRecord* TaskGetSelEndLine(const Task* t) {
    return t->sel.endLine;
}
inline int TaskGetSelMode(const Task* t) {
    return t->sel.mode;
}
inline int TaskGetSelStartCol(const Task* t) {
    return t->sel.startCol;
}
inline int TaskGetSelEndCol(const Task* t) {
    return t->sel.endCol;
}
inline bool TaskHasSelection(const Task* t) {
    return t->sel.startLine != nullptr;
}
inline void TaskSetFocusArea(Task* t, int area) {
    t->focusArea = area;
}
inline FindParms* TaskGetFindBlock(Task* t) {
    return &t->find;
}
inline int TaskGetHexRowsPerLine(const Task* t) {
    return t->hexRowsPerLine;
}
inline int TaskGetLcmdWidth(const Task* t) {
    return t->lcmdWidth;
}
inline void TaskSetLcmdWidth(Task* t, int w) {
    t->lcmdWidth = w;
    t->repaintNeeded = true;
}
inline int TaskGetTextEntryBound(const Task* t) {
    return t->textEntryBound;
}
inline void TaskSetTextEntryBound(Task* t, int b) {
    t->textEntryBound = b;
}
inline int TaskGetCursorCol(const Task* t) {
    return t->cursorCol;
}
inline void TaskSetCursorCol(Task* t, int c) {
    t->cursorCol = c;
}
inline int TaskGetCursorRow(const Task* t) {
    return t->cursorRow;
}
inline int TaskGetHorzOffset(const Task* t) {
    return t->horzOffset;
}
inline void TaskSetHorzOffset(Task* t, int o) {
    t->horzOffset = o;
}
inline int TaskGetFindStringCount(const Task* t) {
    return t->findStringCount;
}
inline void TaskSetFindStringCount(Task* t, int n) {
    t->findStringCount = n;
}
inline int TaskGetFindLineCount(const Task* t) {
    return t->findLineCount;
}
inline void TaskSetFindLineCount(Task* t, int n) {
    t->findLineCount = n;
}
inline int TaskGetChangedLineCount(const Task* t) {
    return t->changedLineCount;
}
inline void TaskSetChangedLineCount(Task* t, int n) {
    t->changedLineCount = n;
}
inline void TaskCountChangedLine(Task* t) {
    ++t->changedLineCount;
}
inline int TaskGetInteraction(const Task* t) {
    return t->interaction;
}
inline void TaskNextInteraction(Task* t) {
    ++t->interaction;
}
inline char TaskGetMode(const Task* t) {
    return t->mode;
}
inline void TaskSetMode(Task* t, char m) {
    t->mode = m;
}
inline const std::string& TaskGetFileSpec(const Task* t) {
    return t->fileSpec;
}
inline const std::string& TaskGetFileName(const Task* t) {
    return t->fileName;
}
inline const std::string& TaskGetFolder(const Task* t) {
    return t->folder;
}
inline const std::string& TaskGetLastFindParms(const Task* t) {
    return t->lastFindParms;
}
inline const std::string& TaskGetLastChangeParms(const Task* t) {
    return t->lastChangeParms;
}
// The remembered search string (1) or replacement (2) in its quoted form.
inline const std::string& TaskGetLastString(const Task* t, int which) {
    return which == 2 ? t->lastStr2 : t->lastStr1;
}
// One word of the FIND block for RFIND and RCHANGE: 0 direction, 1 scope, 2 match kind,
// 3 start column, 4 end column; other indexes give 0.
int TaskGetFindOption(const Task* task, int index);

// Profile shortcuts.
inline int TaskGetBoundsLeft(const Task* t) {
    return t->prof.boundsLeft;
}
inline int TaskGetBoundsRight(const Task* t) {
    return t->prof.boundsRight;
}
inline int TaskGetCharsetFile(const Task* t) {
    return t->prof.charsetFile;
}
inline int TaskGetCharsetDisplay(const Task* t) {
    return t->prof.charsetDisplay;
}
inline int TaskGetMaxRecLen(const Task* t) {
    return t->prof.maxRecLen;
}
inline int TaskGetNumberType(const Task* t) {
    return t->prof.numberType;
}
inline int TaskGetOffset(const Task* t) {
    return t->prof.offset;
}
inline char TaskGetRecfm(const Task* t) {
    return t->prof.recfm;
}
inline bool TaskIsEbcdic(const Task* t) {
    return t->prof.charsetFile == kCharsetEbcdic;
}

// Characters of the file's character set.
inline unsigned char TaskCharBlank(const Task* t) {
    return TaskIsEbcdic(t) ? 0x40 : 0x20;
}
inline unsigned char TaskCharTab(const Task* t) {
    return TaskIsEbcdic(t) ? 0x05 : 0x09;
}
inline unsigned char TaskCharCR(const Task*) {
    return 0x0D;
}
inline unsigned char TaskCharLF(const Task* t) {
    return TaskIsEbcdic(t) ? 0x25 : 0x0A;
}
inline unsigned char TaskCharDigit0(const Task* t) {
    return TaskIsEbcdic(t) ? 0xF0 : 0x30;
}
inline unsigned char TaskCharDigit9(const Task* t) {
    return TaskIsEbcdic(t) ? 0xF9 : 0x39;
}
inline unsigned char TaskCharLowerA(const Task* t) {
    return TaskIsEbcdic(t) ? 0x81 : 0x61;
}
inline unsigned char TaskCharUpperA(const Task* t) {
    return TaskIsEbcdic(t) ? 0xC1 : 0x41;
}
inline unsigned char TaskCharLowerZ(const Task* t) {
    return TaskIsEbcdic(t) ? 0xA9 : 0x7A;
}
inline unsigned char TaskCharUpperZ(const Task* t) {
    return TaskIsEbcdic(t) ? 0xE9 : 0x5A;
}

// Block ends. Forget: the line's pending entry goes, and every pair (destinations included) with
// an end on the line loses both ends (shift amounts and the RR count with them); the other lines
// the task keeps (selection, insert range, special lines, search and colour lines) let go of it.
void TaskBlockEndsForget(Task* task, LineRecord* line);
// Typing over a command field: only the ends that are this line become null.
void TaskBlockEndClear(Task* task, LineRecord* line);

// A scratch buffer of at least MaxRecLen + 8 bytes, reused after release.
unsigned char* TaskScratchGet(Task* task);
// Gives it back; a buffer that is not the task's, or whose guard was overwritten, shows TASK105.
void TaskScratchRelease(Task* task, unsigned char* buffer);

// Three empty hex rows (HEXROW1, HEXROW2, HEXSEP) with the given visible flag before a line.
// 0, or -1 after TEXTBUF5.
int TaskHexRowsInsert(Task* task, LineRecord* before, bool visible);
// Unlinks and frees every hex row; hexRowsPerLine becomes 0.
void TaskHexRowsRemove(Task* task);
int TaskMaxLineLength(const Task* task);
int TaskMaxDataLineLength(const Task* task);

// Remember the operands of the last FIND / CHANGE; with ZEDIT.FIND.GLOBAL "TRUE" also in
// ZFIND.LAST.FIND.PARMS (and for CHANGE ZFIND.LAST.CHANGE.PARMS). Texts are cut to 255.
void TaskSetLastFindParms(Task* task, std::string_view text);
void TaskSetLastChangeParms(Task* task, std::string_view text);
// Remembers string 1 (with its p/x/c prefix) or string 2 of the FIND block in quoted form, in the
// task and, when global, in ZFIND.LAST.STR1 / ZFIND.LAST.STR2.
void TaskSaveFindString(Task* task, int which);
