// The search engine over a task's lines: the parse of FIND/CHANGE/EXCLUDE operands for a task,
// the walk through the lines in both directions within scope, columns and labels, the FIND search
// with its start position, single and ALL forms, found marks, shown hits and cursor placement,
// DUPLINES, the not-found report, and the program-wide number of the search command running.
//
// The four repeat flags of a task are its FIND continuation flags: findCont is RFIND running,
// rfindCont RFIND wrapped, changeCont RCHANGE running and rchangeCont RCHANGE wrapped (the
// cursor moves clear the two wrapped flags).
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "core/edit/find_parms.h"

struct Session;
struct Task;
struct LineRecord;
struct FindMatcher;

// The search command that is running in the session (SearchCommandKind); 0 when none.
int SearchCommandKindGet(const Session* s);
// Sets it for the life of the object and puts the one before back after.
class SearchCommandScope {
   public:
    SearchCommandScope(Session* s, int kind);
    ~SearchCommandScope();
    SearchCommandScope(const SearchCommandScope&) = delete;
    SearchCommandScope& operator=(const SearchCommandScope&) = delete;

   private:
    Session* s_;
    int before_;
};

// Repeat flags: FIND, CHANGE and EXCLUDE clear all four; a cursor move up or down clears the two
// wrapped flags, so a repeat after it does not wrap.
void FindRepeatFlagsClear(Task* task);
void FindRepeatWrapClear(Task* task);

// Parses operands into the task's FIND block (cleared first) with the task's bounds, record
// length, character set, caps, remembered texts, selection and labels. 0, or -1 after the
// parser's message (task->find.error set). Reads and empties "ZFIND.SAVE".
int FindParseForTask(Task* task, std::string_view text, int expectedStrings, int kind,
                     bool string1Required);

// 1 when the line is the one the label names: ".ZF"/".ZFIRST" the Top of File line,
// ".ZL"/".ZLAST" the Bottom of File line, ".ZC"/".ZCSR" the cursor line (the top line when the
// cursor is on no line), any other label the line whose label field holds it.
int LineIsAtLabel(Task* task, const LineRecord* line, std::string_view label);
// The line a label names in that sense (for another label the first line holding it); null.
LineRecord* FindLabelLine(Task* task, std::string_view label);
// 1 when the cursor is on a line and it is the line of the label.
int CursorLineIsLabel(Task* task, std::string_view label);
// 1 when the cursor is on a line lying from the line of label 1 to the line of label 2 (to the
// end when label 2 names no line); 0 when on no line or label 1 names no line.
int CursorInLabelRange(Task* task, std::string_view label1, std::string_view label2);

// The first match at or after (line, col) in the parms' direction (NEXT and ALL forward, PREV
// backward), within scope, columns and labels, with m built from the same parms. 1 with the
// match in *outLine/*outCol (also the task's last found position), else 0 (*outLine null).
// An EOL search writes its column window back into parms. Reports nothing.
int FindNextMatch(Task* task, FindParms* parms, const FindMatcher& m, LineRecord* line, int col,
                  LineRecord** outLine, int* outCol);
// Every DATA line in scope from line on (the first searched from col, the others from column 1)
// forward to the line of label 2 that holds a match: fn gets the line and all its matches (not
// overlapping) and returns false to stop. Reports nothing.
void FindEachLine(Task* task, FindParms* parms, const FindMatcher& m, LineRecord* line, int col,
                  const std::function<bool(LineRecord*, const std::vector<int>&)>& fn);
// Builds the matcher of the task's parms for the task's file (PADBLANKSINFIND read here).
void FindMatcherForTask(Task* task, const FindParms& parms, FindMatcher* m);

// Marks columns col..col+len-1 of a line with the FOUND TEXT colours (the line gets a colour
// buffer of EDIT TEXT, or BROWSE TEXT, first) and sets its found flag; in batch mode only the flag.
void LineMarkFound(Task* task, LineRecord* line, int col, int len);
// Clears every found flag and recolours those lines; nothing in batch mode or under FINDHK.
void FindHighlightsClear(Task* task);
// Brings the line and columns col..col+len-1 on screen and puts the cursor on them (col 0: the
// cursor column is left alone): a line already on a row keeps the view, otherwise it goes to
// row ZEDIT.LINEPOSAFTERFIND (1, else 2 under one line of context).
void FindCursorPlace(Task* task, LineRecord* line, int col, int len);
// FIND40, FIND45 or FIND50 for a search without a match; a running repeat becomes wrapped.
void FindNotFoundReport(Task* task);

// Runs the parsed FIND of the task and sets its found-string and found-line counts.
void FindSearch(Task* task);
// Parses FIND operands (1, 1, required) and runs FindSearch. An empty text only zeroes both
// counts. 0, or -1 when the operands were in error (after the parser's message).
int TextFindByParms(Task* task, std::string_view text);
// FIND DUPLINES: of the excluded DATA lines of the label range, every one equal to another in
// columns colStart..colEnd (a shorter line padded with blanks) is shown; FIND200 (Tolmar
// FIND197) with the count.
void DupLinesShow(Task* task, const FindParms& parms);

// The start of a search for FIND, CHANGE and EXCLUDE: the line and data column by direction
// (FIRST becomes NEXT and LAST PREV in parms), from the cursor or from the label range. fromCursor
// says the start is the cursor line (or the top line).
struct FindStart {
    LineRecord* line = nullptr;
    int col = 1;
    bool fromCursor = false;
};
FindStart FindStartPosition(Task* task, FindParms* parms);
// The data column under the cursor when it is right of the line-command area, else 0.
int FindCursorDataCol(const Task* task);
// Moves a line to the top of the view as LOCATE does (shown again when excluded); cursor to the
// command line.
void FindLineToTop(Task* task, LineRecord* line);

// Writes bytes over a line's text (growing its buffer as needed). 0, or -1 after TEXTBUF5.
int FindLineTextPut(Task* task, LineRecord* line, std::string_view bytes);
