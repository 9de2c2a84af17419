// Opening a file as an edit task of this program instance: the full path of a typed name, the
// display frame of the task, and the task itself.
#pragma once

#include <string>
#include <string_view>

struct Session;

constexpr size_t kOpenPathMax = 255;

// Opens the file named (a full path, or a name relative to the current task's folder, else to
// the current directory) in mode 'E', 'B' or 'V': pushes a "task" frame and creates the task.
// 0 when opened, -1 after a message (a path too long, or the task's own reason).
int FileOpenInEditor(Session* s, std::string_view name, char mode);

// Opening in a new program instance (ZEDIT.NEWEDITS), which a front end puts into the session.
// Returns 0 when started, -1 after its message, 1 when there is no such way and the file opens
// here (the default).
using FileOpenNewInstanceFn = int (*)(Session* s, const std::string& path, char mode);
void FileOpenSetNewInstance(Session* s, FileOpenNewInstanceFn fn);
