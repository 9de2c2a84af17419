// The life of an edit task: made around a file (TaskNew), loaded (TaskLoadFile), ended with its
// save questions (TaskEnd) and freed (TaskDestroy); the task hooks through which the session core
// reads a task; and the call points into areas that land elsewhere (save, undo, encryption,
// sticky labels, pending line commands).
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

// Call points into areas built elsewhere. The save is FileSave; each other default does the least:
// no journal, no decryption or encryption, no labels, no history.
struct TaskLifeCalls {
    int (*fileSave)(Task* task, int closing);  // 0 written, -1 after its message
    void (*undoNew)(Task* task);
    void (*undoFree)(Task* task);
    int (*fileDecrypt)(Task* task);            // 0 decrypted, -1 after its message
    int (*fileEncrypt)(Task* task);            // 0, -1 after its message
    void (*labelsRestore)(Task* task);         // sets labelsChanged when it set a label
    void (*lineCmdsFree)(Task* task);          // drops every pending line command
    void (*fileHistoryAdd)(Session* s, const std::string& path);  // the file history's top
};
// The defaults.
TaskLifeCalls TaskLifeCallDefaults();
// The calls in force (process-wide); a null member keeps its default.
const TaskLifeCalls& TaskLifeCallsGet();
void TaskLifeCallsSet(const TaskLifeCalls& calls);
