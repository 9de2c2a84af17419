// The edit primary commands that the edit-command dispatcher carries out itself: CAPS, COLORMAP,
// ENCRYPT, DECRYPT, FINDHK, HELP, HEX, HIDE, INSERTLINE, LABELS, NUMBER, PROFILE, RULER, SAVE,
// the SAVEAS entry, SHOWEOL, TABS, the selection checks of COPY, CUT and DELETE, and COLSCOPY's
// clearing of the selection. Each takes the operands as typed, compares keywords in capitals, and
// returns 0, or -1 after its message.
#pragma once

#include <string_view>

struct Session;
struct Task;

int CapsCommand(Session* s, Task* task, std::string_view ops);
int ColormapCommand(Session* s, Task* task, std::string_view ops);
int EncryptCommand(Session* s, Task* task, std::string_view ops);
int DecryptCommand(Session* s, Task* task, std::string_view ops);
int FindHkCommand(Session* s, Task* task, std::string_view ops);
int HelpEditCommand(Session* s, Task* task, std::string_view ops);
int HexCommand(Session* s, Task* task, std::string_view ops);
int HideCommand(Session* s, Task* task, std::string_view ops);
int InsertLineCommand(Session* s, Task* task, std::string_view ops);
int LabelsCommand(Session* s, Task* task, std::string_view ops);
int NumberCommand(Session* s, Task* task, std::string_view ops);
int ProfileCommand(Session* s, Task* task, std::string_view ops);
int RulerCommand(Session* s, Task* task, std::string_view ops);
int SaveCommand(Session* s, Task* task, std::string_view ops);
int SaveAsEntry(Session* s, Task* task, std::string_view ops);
int ShowEolCommand(Session* s, Task* task, std::string_view ops);
int TabsCommand(Session* s, Task* task, std::string_view ops);
// COPY, CUT and DELETE without operands refuse ("No selection") when the task has no selection
// and the cursor is on the command line.
int CopyEntry(Session* s, Task* task, std::string_view ops);
int CutEntry(Session* s, Task* task, std::string_view ops);
int DeleteEntry(Session* s, Task* task, std::string_view ops);
// COLSCOPY, then the selection is cleared.
int ColsCopyEntry(Session* s, Task* task, std::string_view ops);
