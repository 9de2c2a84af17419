// The edit primary commands that change how the current task is shown: FINDHK, HEX, HIDE, RULER,
// SHOWEOL and TABS, and HELP (the pending line commands or the help chooser). Each takes the
// operands as typed, compares keywords in capitals, and returns 0, or -1 after its message.
#pragma once

#include <string_view>

struct Session;
struct Task;

int FindHkCommand(Session* s, Task* task, std::string_view ops);
int HelpEditCommand(Session* s, Task* task, std::string_view ops);
int HexCommand(Session* s, Task* task, std::string_view ops);
int HideCommand(Session* s, Task* task, std::string_view ops);
int RulerCommand(Session* s, Task* task, std::string_view ops);
int ShowEolCommand(Session* s, Task* task, std::string_view ops);
int TabsCommand(Session* s, Task* task, std::string_view ops);
