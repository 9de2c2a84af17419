// The edit primary commands FIND, CHANGE, EXCLUDE, RFIND, RCHANGE, FLIP and FUZZYDATE: what each
// resets and remembers around the search engine, how the repeats go on and wrap around the end
// of the file, what EXCLUDE and FLIP do to the shown lines, and the date scan of FUZZYDATE.
// Each handler takes the operands as typed and returns 0, or -1 after its message.
#pragma once

#include <string>
#include <string_view>

struct Session;
struct Task;

// FIND [operands]: without operands the FIND dialog; else the old highlights go and the search
// runs.
int FindCommand(Session* s, Task* task, std::string_view ops);
// CHANGE [operands]: likewise with the CHANGE dialog and the change.
int ChangeCommand(Session* s, Task* task, std::string_view ops);
// EXCLUDE [operands]: hides the lines holding the string (ALL: every such line; no string with
// ALL: every data line); FIND10 with the count. Never marks the file modified.
int ExcludeCommand(Session* s, Task* task, std::string_view ops);
// RFIND [F|FIND|C|CHANGE operands]: repeats the last FIND (or searches for the last CHANGE's
// string) one occurrence on from the cursor; after a miss the next one starts at the other end.
int RFindCommand(Session* s, Task* task, std::string_view ops);
// RCHANGE: repeats the last CHANGE one occurrence on, wrapping likewise; operands are ignored.
int RChangeCommand(Session* s, Task* task, std::string_view ops);
// FLIP: shown data lines are hidden and hidden ones shown.
int FlipCommand(Session* s, Task* task, std::string_view ops);
// FUZZYDATE: finds the next text from the cursor on that looks like a date; FIND215 at the end.
int FuzzyDateCommand(Session* s, Task* task, std::string_view ops);

// A date found in a line's bytes: the column of its first part and its text.
struct FuzzyDate {
    int col = 0;  // 0: none
    std::string text;
};
// The first date in text from column from on (1-based). Reports nothing.
FuzzyDate FuzzyDateScan(std::string_view text, int from);
