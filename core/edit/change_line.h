// CHANGE on the bytes of one line: string 1 replaced by string 2 at the columns a search found,
// kept within the right bound, the record length and the edit segments of numbered and fixed
// records, with data shift, the number-field guard and the one-character fast paths. The walk
// over a task's lines calls these once per line with a reused result.
#pragma once

#include <climits>
#include <string>
#include <vector>

#include "core/edit/find_parms.h"

struct Session;
struct FindMatcher;

// The task's settings a change of a line obeys.
struct ChangeLineCtx {
    int rightBound = 255;
    int maxRecLen = 128;
    char recfm = 'V';    // 'F': records are kept MaxRecLen long
    int numberType = 0;  // 0 NONE, 1 COBOL, 2 STANDARD, 3 COB+STD, 4 OTHER
    int numberAuto = 0;  // 0 None: the number columns may be changed
    int numColStart = 0;
    int numColEnd = 0;
    bool dataShift = false;  // ZEDIT.DATASHIFTINCHANGE "TRUE" and MaxRecLen below 256
    bool caps = false;       // caps in effect: a changed line is upper-cased
    bool ebcdic = false;
    int charsetDisplay = 0;  // the display set picture literals were typed in
};

// The new text of one change, for the FOUND TEXT colours.
struct ChangeMark {
    int col = 0;
    int len = 0;
};

// What one call did to its line. Reset it before each line; the vectors keep their room.
struct ChangeLineResult {
    int matches = 0;         // occurrences handled (the fast paths count what they find)
    int changes = 0;         // replacements that altered the line (it gets the changed flag)
    bool errorMark = false;  // refused by FIND210: the line gets the error flag in place of the
                             // changed flag (changes made before on it stay)
    bool stop = false;       // a change was refused after its message: the CHANGE ends here
    std::vector<ChangeMark> marks;      // each change's new text (general path, string 2 not empty)
    std::vector<int> cols;              // scratch of the fast path
    std::string scratch, out, string2;  // scratch of the general path

    void Reset() {
        matches = changes = 0;
        errorMark = stop = false;
        marks.clear();
        cols.clear();
    }
};

// FIND60 when the lines are numbered automatically and colStart..colEnd lies wholly inside the
// number columns: -1 after the message, with parms->error set; else 0.
int ChangeNumberFieldCheck(Session* s, FindParms* parms, const ChangeLineCtx& ctx);

// True when CHANGE ALL of these parms takes the one-character path (ChangeLineAllChars).
bool ChangeUsesFastPath(const FindParms& parms);

// Applies the changes at cols (1-based, ascending, not overlapping, as found in the text as it
// stands) to text. With data shift in force give one column per call and search on in the
// changed text. A refusal (FIND60, FIND205, FIND210) is shown, sets result->stop, and keeps the
// changes made before it. Both strings blank on a line that is blank from end to end: nothing.
void ChangeLineApply(Session* s, const FindParms& parms, const ChangeLineCtx& ctx,
                     std::string* text, const std::vector<int>& cols, ChangeLineResult* result);

// CHANGE ALL of one character to one or none, over colStart..colEnd of the line: every byte
// that string 1 matches (m built from the same parms) is deleted or replaced. A replacement that
// leaves the byte as it was is no change.
void ChangeLineAllChars(Session* s, const FindParms& parms, const FindMatcher& m,
                        const ChangeLineCtx& ctx, std::string* text, ChangeLineResult* result);
