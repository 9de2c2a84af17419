// Sequence numbers in the number columns of a file type: RENUMBER (also the automatic full
// renumbering of SAVE and the line commands) and UNNUMBER.
#pragma once

#include <string_view>

struct Session;
struct Task;

// Writes start + i * increment into the profile's number columns of every data line (zero-filled
// to the field's width, 4 to 8; other widths count but write nothing), padding short lines; the
// task is marked modified. When the last number would not fit the field, the increment is reduced
// (1000, 100, 10, 5, 2, 1) with the start equal to it, the profile rewritten and FILE105 shown;
// when even start 1 and increment 1 do not fit, FILE106 and nothing changes. Nothing for a
// profile without numbering.
void LineRenumber(Task* task);
// UNNUMBER [COB|COBOL|STD|STANDARD|COB+STD|OTHER] [QUIET]: blanks the number columns of every
// data line that reaches them (FILE110 unless QUIET) and runs "number off"; FILE115 when no kind
// is named and numbering is off. 0, or -1 after FILE115.
int UnnumberCommand(Session* s, Task* task, std::string_view operands);
// The RENUMBER command (operands ignored). 0.
int RenumberCommand(Session* s, Task* task, std::string_view operands);
