// SAVEAS: the task's lines written under another name, which then becomes the task's file (edit
// mode, the new name in the title, task bar, file history and ZDSN variables).
#pragma once

#include <string>
#include <string_view>

struct Session;
struct Task;

// SAVEAS [name] in the current task. Lumira: a name without '/' goes into ZDSNPATH, no name asks
// with the open-file dialog; an existing file is overwritten only after the user agrees.
// Tolmar: with a name, the dialog's checks (an existing file is refused); without, DIALOG SAVEAS.
void SaveAsCommand(Session* s, Task* task, std::string_view ops);

// The Tolmar dialog's checks on a typed name (a name without a folder goes into ZDSNPATH; an
// existing file is refused), then the save; a file list showing the folder is refreshed onto the
// new file and the cursor goes to the command line. 0, or -1 after the check's message.
int SaveAsNamed(Session* s, std::string_view name);

// Makes target (a full path, checked by the caller) the task's file and saves it there. A failed
// save leaves the task its old file, name, mode and lock. 0, or -1 after the save's message.
int SaveAsApply(Task* task, const std::string& target);
