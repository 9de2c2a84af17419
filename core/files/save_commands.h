// SAVE and SAVEAS as edit primary commands: SAVE writes the modified task's file (no operands);
// SAVEAS hands its operands on. The Lumira edition refuses both for a file with a registered
// encryption key (it is saved, encrypted, when its task ends). 0, or -1 after the message.
#pragma once

#include <string_view>

struct Session;
struct Task;

int SaveCommand(Session* s, Task* task, std::string_view ops);
int SaveAsEntry(Session* s, Task* task, std::string_view ops);
