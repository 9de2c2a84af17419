// MERGEMSG: a compiler-message file merged into the edit task of the file it names.
#pragma once

#include <string>

struct Session;
struct Task;

// Inserts each message of the file that names the task's file as a note line after the line it
// names. True when something was merged.
bool MergeMessages(Session& s, Task& t, const std::string& fileName);
