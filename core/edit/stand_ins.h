// The edit engine's stand-ins for work not built yet: each says that its command is not
// available (EDITCMD5), or does the least that a task held in memory needs, until its area lands.
#pragma once

#include <string>
#include <string_view>

struct Session;
struct Task;
struct LineRecord;

// "The %s command is not available yet." (EDITCMD5); -1. The edit-command table and the other
// layers' stand-ins say it too.
int EditCmdUnavailable(Session* s, std::string_view verb);

// HELP with operands: the help command the commands layer installed (HelpState), else
// EDITCMD5 and -1.
int EditCallHelp(Session* s, std::string_view ops);

// FIND (change false) or CHANGE without operands: their dialog (DIALOG FIND or DIALOG CHANGE's
// opener), 0.
int FindDialogShow(Session* s, Task* task, bool change);

// Printing a file from disk with the title on its page headers: the files layer's print by the
// file's profile when installed; else its LF-ended lines (CRs dropped) go to PrintLines as they
// stand; 0.
int EditCallFlatFilePrint(Session* s, const std::string& path, const std::string& title);
