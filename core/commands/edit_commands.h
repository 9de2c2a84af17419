// The edit primary commands: EditCommandDispatch hands each command of the edit table, by its
// number in either edition, to its handler on the current task, then brings the task's screen
// state up to date (renumber, one more chunk of a partly read file, repaint, caret). The table
// wires handlers of the edit engine and of the files layer; the commands not built yet say so
// (EDITCMD5).
#pragma once

#include <string_view>

struct Session;
struct Task;

// A handler: 0, or -1 after its message.
using EditCmdFn = int (*)(Session* s, Task* task, std::string_view ops);

// Runs one edit command (the runner's edit-table call point). A number outside the edition's
// edit table, or no current task, runs only the common tail.
void EditCommandDispatch(Session* s, std::string_view verb, std::string_view operands, int number);
// Installs the dispatcher as the session's edit-table call point, the line-command entry (a line
// command typed on the command line), the colorization reader and freer of file profiles (a
// profile's Color key loads its definition), the file-profile dialogs' opener and the files
// layer's work for the edit engine (FilesInstall), and in the Lumira edition its general
// commands (GeneralCommandsInstall), and the macro runner (MacroInstall). The edition's start-up
// calls it once the session is made.
void EditCommandsInstall(Session* s);
// The command's position in the edit table of the Lumira edition (its number - 54) for a number
// of the session's edition; -1 outside the table.
int EditCommandIndex(const Session* s, int number);
// The verb of the dispatcher's row at that position; "" outside 0..72.
const char* EditCommandVerb(int index);
// After every command: renumber when lines came or went, read one more chunk of a partly read
// file, invalidate the rows when a repaint is asked for, update the caret when the cursor moved.
void EditCommandTail(Session* s);
