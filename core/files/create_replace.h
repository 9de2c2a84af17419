// CREATE and REPLACE: a CC or MM block written to a file of its own through EXPORT's rules
// (CREATE refuses an existing file, REPLACE replaces it), or the command waiting for the block.
#pragma once

#include <string_view>

struct Session;
struct Task;

// Writes the pending CC block (else the MM block, whose lines then leave the task once written)
// to file; kind 1 CREATE, 2 REPLACE. Without a complete block the command waits for the next one
// (TASK100). 0 on success, -1 while waiting, else the export's result.
int CreateReplaceStart(Task* task, std::string_view file, int kind);

// The block that a waiting CREATE or REPLACE was waiting for has completed.
int CreateReplaceResume(Task* task);

int CreateCommand(Session* s, Task* task, std::string_view ops);
int ReplaceCommand(Session* s, Task* task, std::string_view ops);
