// Call points of the edit engine into areas that are built elsewhere: file loading, line colouring,
// the undo journal, pending line commands, renumbering, printing, the task list, and the code-page translations. Each is one function whose body the owning area
// points at its own implementation; until then it does what a task held in memory needs (nothing,
// or the local translation tables).
#pragma once

#include <string>
#include <vector>

struct Session;
struct Task;
struct LineRecord;

// Files: read the rest of a partly read file; read one more chunk (1 while records remain).
void EditCallLoadRest(Task* task);
int EditCallLoadChunk(Task* task);
// RENUMBER: rewrite the sequence numbers of all data lines.
void EditCallLineRenumber(Task* task);

// Colouring: recolour one line; recolour every line of the task (colour table changed).
void EditCallLineColorize(Task* task, LineRecord* line);
void EditCallTaskRecolor(Task* task);

// Undo journal (each does nothing while the task has no journal): the before-image of a line
// about to change; a line just inserted; a line about to be deleted, with the next data line (or
// the Bottom of File line) as its position. The last returns true when the journal keeps the
// record, which the caller then must not free.
void EditCallUndoChanged(Task* task, LineRecord* line);
void EditCallUndoInserted(Task* task, LineRecord* line);
bool EditCallUndoDeleted(Task* task, LineRecord* line, LineRecord* position);

// Line commands: drop the pending entry of a line that is going away.
void EditCallPendingForget(Task* task, LineRecord* line);

// Printing: print a text file with the title on its page headers. 0, or -1 after its message.
int EditCallFlatFilePrint(Session* session, const std::string& path, const std::string& title);

// The session's tasks in task-list order (most recently opened first).
std::vector<Task*> EditCallTaskList(Session* session);

// Code pages: EBCDIC to the display code page (0 ISO 8859, 1 IBM PC 437), count bytes, src and
// dst may be the same; EBCDIC case of one byte.
void EditCallXlateEbcdicToDisplay(Session* session, int charsetDisplay, const unsigned char* src,
                                  unsigned char* dst, int count);
unsigned char EditCallEbcdicToUpper(unsigned char c);
unsigned char EditCallEbcdicToLower(unsigned char c);
