// The edit primary commands that change the current task's file profile and write it: BOUNDS,
// CAPS, COLORMAP and NUMBER; and PROFILE, which opens the profile's dialogs. Each takes the
// operands as typed, compares keywords in capitals, and returns 0, or -1 after its message.
#pragma once

#include <string_view>

struct Session;
struct Task;

// BOUNDS [left right]: without operands the defaults of the number type; '*' keeps a bound. The
// profile file is written at once and every =BNDS> line rebuilt.
int BoundsCommand(Session* s, Task* task, std::string_view ops);
int CapsCommand(Session* s, Task* task, std::string_view ops);
int ColormapCommand(Session* s, Task* task, std::string_view ops);
int NumberCommand(Session* s, Task* task, std::string_view ops);
int ProfileCommand(Session* s, Task* task, std::string_view ops);
