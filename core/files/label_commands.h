// LABELS as an edit primary command: SHOW lists the task's labels in their dialog, SAVE writes
// them to the file's label file, RESTORE puts the label file's labels back (EDIT62 when it holds
// none). Any other operand does nothing. 0, or -1 after the message.
#pragma once

#include <string_view>

struct Session;
struct Task;

int LabelsCommand(Session* s, Task* task, std::string_view ops);
