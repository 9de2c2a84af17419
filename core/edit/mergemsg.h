// MERGEMSG: the messages of a compiler listing or of a message file ("name(line[,col]) : text",
// the macro error file too) put into the edited source as NOTE lines, each above the line it
// names; the task's modified flag is kept, as notes are no change of the file.
#pragma once

#include <string>
#include <string_view>

struct Session;
struct Task;

// Merges the message file fileName (a name without '/' is taken from the edited file's folder,
// ZDSNPATH) into the task, then shows the top and the first note. Messages MERGEMSG5-45. True
// when at least one note was inserted.
bool MergeMessages(Session& s, Task& t, const std::string& fileName);
// The merge of a message file's text (its path only for messages); as MergeMessages.
bool MergeMessagesText(Session& s, Task& t, std::string_view text);
// The MERGEMSG command: its operand may be quoted.
int MergeMsgCommand(Session* s, Task* task, std::string_view operands);
