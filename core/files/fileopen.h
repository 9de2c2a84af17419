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

// The folder a name typed in a command is relative to: the current file list's (first) folder
// when a file list is the top frame, the current task's file's folder when a task is, else the
// program's current folder.
std::string FileFolderOfTopFrame(Session* s);
// The full path of a name so typed (one pair of surrounding quotes dropped).
std::string FileFullPathOfTyped(Session* s, std::string_view name);

// Opening in a new program instance (ZEDIT.NEWEDITS), which a front end puts into the session.
// Returns 0 when started, -1 after its message, 1 when there is no such way and the file opens
// here (the default).
using FileOpenNewInstanceFn = int (*)(Session* s, const std::string& path, char mode);
void FileOpenSetNewInstance(Session* s, FileOpenNewInstanceFn fn);
