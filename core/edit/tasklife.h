// The life of an edit task: made around a file (TaskNew), loaded (TaskLoadFile), ended with its
// save questions (TaskEnd) and freed (TaskDestroy); and the task hooks through which the session
// core reads a task. Opening, reading, saving, decrypting and encrypting the file and its sticky
// labels are the files layer's work, reached through the session (EditFileCalls).
#pragma once

#include <string>
#include <string_view>

struct Session;
struct Task;

constexpr size_t kFileSpecMax = 255;
constexpr const char* kEncryptedTag = "Encrypted<V7.";  // starts an encrypted file's first line

// Creates the task of a file (a full path) in mode 'E', 'B' or 'V' (the hidden tasks of file-list
// work pass 0 or 1), loads its first records, makes it the current task and runs its initial
// macro. Null when the file could not be opened (reported) or the initial macro ended the task.
Task* TaskNew(Session* s, std::string_view fileSpec, char mode);
// The width of the line-command area a task in that mode gets (ZEDIT.LCMDCOLS.*).
int TaskLcmdWidthFor(Session* s, char mode);
// Appends the Top of File line, opens the file and reads its first records; a file whose first
// line carries the encryption tag is decrypted, or stays encrypted in browse without a key.
// 0, or -1 after the open's message.
int TaskLoadFile(Task* task);
// Ends the task: a modified edit task is saved (asking first with ZEDIT.PROMPTONEXIT), an
// unsaved empty new file is deleted, the task is freed and its display frame popped.
// 1 when the task is gone, 0 when it stays (answer CANCEL, a failed save, a view task the user
// wants to SAVEAS).
int TaskEnd(Task* task);
// Frees the given task (null is ignored) and takes it off the task list; when it was the current
// task the next one becomes current.
void TaskDestroy(Task* task);

// Installs the hooks through which the task list, the title and SWAP read edit tasks.
void TaskHooksInstall(Session* s);
