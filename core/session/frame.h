// The display-frame stack: what has the focus (a task, a file list, a dialog, a menu).
#pragma once

#include <string>
#include <string_view>

struct Session;

struct DisplayFrame {
    std::string kind;  // "task", "filelist", "dialog", "menu"
    std::string name;  // at most 63 characters
};

// The top frame, or null for an empty stack.
const DisplayFrame* DisplayFrameTop(Session* s);
void DisplayFramePush(Session* s, std::string_view kind, std::string_view name);
// Pops the top frame and re-activates the one below.
void DisplayFramePop(Session* s);
