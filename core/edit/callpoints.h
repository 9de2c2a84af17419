// Call points of the edit engine into areas that are built elsewhere: file loading, renumbering
// and printing.
#pragma once

#include <string>

struct Session;
struct Task;

// Files: read the rest of a partly read file; read one more chunk (1 while records remain).
void EditCallLoadRest(Task* task);
int EditCallLoadChunk(Task* task);
// RENUMBER: rewrite the sequence numbers of all data lines.
void EditCallLineRenumber(Task* task);

// Printing: print a text file with the title on its page headers. 0, or -1 after its message.
int EditCallFlatFilePrint(Session* session, const std::string& path, const std::string& title);
