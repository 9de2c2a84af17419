#include "core/edit/callpoints.h"

#include "core/files/fileload.h"
#include "core/files/numbering.h"

// Until the owning areas fill these: no printer.

void EditCallLoadRest(Task* task) { FileLoadRest(task); }
int EditCallLoadChunk(Task* task) { return FileLoadChunk(task); }
void EditCallLineRenumber(Task* task) { LineRenumber(task); }
int EditCallFlatFilePrint(Session*, const std::string&, const std::string&) { return 0; }
