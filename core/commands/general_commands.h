// The general primary commands of the Lumira edition (its general table, 1-53): the commands that
// need no edit task. GeneralCommandDispatch carries out DIALOG <name>, BACKUP, CANCEL, END, EXIT,
// FILELIST, KEY, OPEN, RETRIEVE, SETNAME, WINDOW, WINDOWSAVE and the like itself and hands the
// rest to their owners (opening files, FILEHEAD, FILEPARTITION, dialogs, file lists); commands
// not built yet say so (GPCMD5).
#pragma once

#include <string_view>

struct Session;
struct Task;

// Runs one general command (the runner's general-table call point): verb upper-cased, operands
// as typed, the row's number. Nothing for a null session or a number outside 1-53.
void GeneralCommandDispatch(Session* s, std::string_view verb, std::string_view operands,
                            int number);
// CANCEL of a task: a modified one loses its changes, after "Do you really want to exit without
// saving changes?" when ZEDIT.PROMPTONCANCEL is TRUE (only YES goes on); then "end" runs.
void TaskCancel(Session* s, Task* task);
// RETURN: ends every task as END does, stopping at one that stays; when all went, drops every
// frame and file list and shows the idle caption, else shows the task that stayed.
void ReturnCommand(Session* s);
// Makes GeneralCommandDispatch the session's general-table call point in the Lumira edition;
// nothing in another edition.
void GeneralCommandsInstall(Session* s);
