// DATALINE and NOTELINE: one line given on the command inserted before the line on the cursor row.
#pragma once

#include <string_view>

#include "core/edit/line.h"

struct Session;
struct Task;
struct LineRecord;

// The line a command inserts before: the line on the cursor row, moved off the Top of File line
// (one row down) and off hex rows (up to the line they belong to). Null when the cursor row holds
// no line.
LineRecord* DataLineBase(Task* task);

// Inserts a line of the kind holding text before the base line (a quote at the start drops the
// quote and everything from the next same quote on). 0, or -1 after TASK44/TASK50 (verb "DATA" or
// "NOTE": "...LINE must be in data area, command ignored.").
int DataLineInsert(Task* task, std::string_view text, std::string_view verb, LineKind kind);

// DATALINE text (EBCDIC files: the display text translated) and NOTELINE text (the modified flag
// kept). 0 or -1.
int DataLineCommand(Task* task, std::string_view text);
int NoteLineCommand(Task* task, std::string_view text);
int DataLineEntry(Session* s, Task* task, std::string_view ops);
int NoteLineEntry(Session* s, Task* task, std::string_view ops);
