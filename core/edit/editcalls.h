// Call points of the edit-command dispatcher into areas built elsewhere: the selection and
// clipboard, line insertion, RESET, help, label files, saving, encryption and the caret. Each is
// one function whose body the owning area points at its own work; until then it says that the
// command is not available (EDITCMD5) or does the least.
#pragma once

#include <array>
#include <string_view>

struct Session;
struct Task;

// "The %s command is not available yet." (EDITCMD5); -1.
int EditCmdUnavailable(Session* s, std::string_view verb);

// Selection and clipboard: COPY, CUT and DELETE of the selection; COLSCOPY; a text put on the
// clipboard (ENCRYPT's file and key line).
int EditCmdCallCopy(Task* task);
int EditCmdCallCut(Task* task);
int EditCmdCallSelectionDelete(Task* task);
int EditCmdCallColsCopy(Session* s, Task* task, std::string_view ops);
void EditCmdCallClipboardPut(Task* task, std::string_view text);

// DATALINE (INSERTLINE inserts through it); RESET with operands (HEX ON runs RESET HX).
int EditCmdCallDataLine(Session* s, Task* task, std::string_view ops);
int EditCmdCallTaskReset(Session* s, Task* task, std::string_view ops);

// HELP with operands.
int EditCmdCallHelp(Session* s, std::string_view ops);

// Label files: save the task's labels (0 or -1); restore them: the number of labels set, or -1
// after a message.
int EditCmdCallLabelsSave(Task* task);
int EditCmdCallLabelsRestore(Task* task);

// Saving: SAVE (closing 0) and SAVEAS. 0 when written, nonzero after a message.
int EditCmdCallFileSave(Task* task, int closing);
void EditCmdCallSaveAs(Session* s, std::string_view ops);

// Encryption: decrypt the task's text with its registered key (0, or -1 after a message); a new
// key of 16 different characters, none of 0, I, O, l, o (NUL-terminated).
int EditCmdCallFileDecrypt(Task* task);
void EditCmdCallCryptKeyGenerate(Session* s, std::array<char, 17>* key);
