// The line-command processor: the table of line-command verbs, the task's list of typed commands,
// the run of one Enter (parse with repeat counts, X moved last, dispatch in line order,
// repositioning, cursor), the report of incomplete commands, and the entry for a line command
// typed on the command line.
#pragma once

#include <cstdint>
#include <string_view>

struct Session;
struct Task;
struct LineRecord;

// One row of the verb table: the verb, its code (0..48; synonyms share one), whether BROWSE
// allows it, and whether it is a keep form (AK, BK, OK, OOK).
struct LineCmdTableRow {
    const char* verb;
    int code;
    bool browse;
    bool keep;
};

enum LineCmdCode {
    LC_LABEL = 0,
    LC_COLSHL = 1,
    LC_COLSHL_BLK = 2,
    LC_COLSHR = 3,
    LC_COLSHR_BLK = 4,
    LC_DATASHL = 5,
    LC_DATASHL_BLK = 6,
    LC_DATASHR = 7,
    LC_DATASHR_BLK = 8,
    LC_A = 9,
    LC_AK = 10,
    LC_B = 11,
    LC_BK = 12,
    LC_BNDS = 13,
    LC_C = 14,
    LC_CC = 15,
    LC_COLS = 16,
    LC_D = 17,
    LC_DD = 18,
    LC_F = 19,
    LC_HX = 20,
    LC_HXX = 21,
    LC_I = 22,
    LC_L = 23,
    LC_LC = 24,
    LC_LCC = 25,
    LC_M = 26,
    LC_MM = 27,
    LC_MASK = 28,
    LC_MD = 29,
    LC_MDD = 30,
    LC_O = 31,
    LC_OK = 32,
    LC_OO = 33,
    LC_OOK = 34,
    LC_R = 35,
    LC_RR = 36,
    LC_S = 37,
    LC_TABS = 38,
    LC_TE = 39,
    LC_TF = 40,
    LC_TJ = 41,
    LC_TS = 42,
    LC_UC = 43,
    LC_UCC = 44,
    LC_X = 45,
    LC_XX = 46,
    LC_Z = 47,
    LC_ZZ = 48
};

// The 61 rows in table order (the end row, with a null verb, not counted).
const LineCmdTableRow* LineCmdTable();
int LineCmdTableSize();
// The row of a verb (exact, upper case; any verb starting with '.' is the label row); null when
// the verb is in no row.
const LineCmdTableRow* LineCmdTableFind(std::string_view verb);

constexpr int kLineCmdVerbMax = 11;

// One typed line command of a task, in the task's pending list ordered by line.
struct LineCmdPending {
    LineCmdPending* prev = nullptr;
    LineCmdPending* next = nullptr;
    LineRecord* line = nullptr;
    int32_t count = 0;    // repeat count, 0 when none was typed
    int32_t done = 0;     // consumed; freed at the end of the run
    int32_t waiting = 0;  // waits for its partner
    char verb[kLineCmdVerbMax + 1] = {};
    bool linked = false;  // still on the list (a run keeps removed nodes until its end)
    int64_t order = 0;    // sort key in list order
};

// Registers a line whose command field was typed into: first every destination and block end on
// the line is cleared; then, when the field is not blank and the line has no entry, one is made.
void TaskLineCmdAdd(Task* task, LineRecord* line);
// Unlinks and frees an entry (kept until the end of a run that is under way).
void TaskLineCmdRemove(Task* task, LineCmdPending* node);
// The entry of a line, null when none.
LineCmdPending* TaskLineCmdFind(Task* task, const LineRecord* line);
// True when typed line commands wait for Enter.
bool TaskHasLineCmds(const Task* task);
// The pending entry of a line that is going away (the line list calls it).
void LineCmdPendingForget(Task* task, LineRecord* line);
// Frees every entry (RESET COMMAND; the task's end).
void TaskLineCmdsClear(Task* task);

// Runs the task's typed line commands. 0, or -1 when a parse error or a refused command stopped
// the run (its message shown).
int LineCmdProcess(Task* task);
// Shows the text as LCMD5, puts the cursor on the entry's line and removes the entry.
void LineCmdError(Task* task, LineCmdPending* node, const char* text);
// True when a destination or a block end waits for its partner.
bool LineCmdSlotsPending(const Task* task);
// The "Line Command Pending" box listing every incomplete command; 1 when shown, 0 when nothing
// is pending.
int LineCmdPendingReport(Task* task);
// Applies a reposition request made by X, XX, F, L or S.
void LineCmdReposition(Task* task);
// A line command typed on the command line (the runner has removed the leading ':'): written into
// the field of the cursor line (or of the top line, the cursor then going to row 1, column 1),
// registered and run.
void LineCommandEnter(Session* session, std::string_view text);
