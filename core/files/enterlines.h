// The Enter work of an edit task: the =BNDS>, =MASK> and =TABS> lines typed over since the last
// Enter change the file profile, the undo interaction closes, freshly inserted lines are settled
// (insert mode goes on while the user types into each new line), typed line commands run.
#pragma once

#include <string_view>

struct Session;
struct Task;

// The Enter key and the ENTER command. 1 when a new insert line was opened, else the result of
// the line-command processing (0 when none was pending).
int EnterCommand(Task* task);
// The ENTER command as the edit-command dispatcher calls it (operands ignored). 0.
int EnterPrimaryCommand(Session* s, Task* task, std::string_view operands);

// One typed-over special line applied (each clears its edited flag first):
// =BNDS>: '<' and '>' give the bounds, run as "BOUNDS left right" when left < right;
// =MASK>: its first 127 bytes become the profile's mask line; the profile is written;
// =TABS>: a tab stop at each '*' (at most 30); the profile is written.
void BndsLineApply(Task* task);
void MaskLineApply(Task* task);
void TabsLineApply(Task* task);

// Drops the inserted lines never typed into (empty, or equal to the mask line) with their hex
// rows and pending commands, pads (RECFM F) and recolours those that stay, numbers them when the
// file is numbered, and ends the insert range. Also used by UNDO.
void InsertedLinesPurge(Task* task);
