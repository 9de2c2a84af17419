#include "core/edit/callpoints.h"

#include "core/edit/linecmd.h"
#include "core/edit/color_task.h"
#include "core/files/fileload.h"
#include "core/edit/undo.h"
#include "core/files/numbering.h"
#include "core/session/codepage.h"
#include "core/session/session.h"
#include "core/session/tasklist.h"

// Until the owning areas fill these: no printer and no windows.

void EditCallLoadRest(Task* task) { FileLoadRest(task); }
int EditCallLoadChunk(Task* task) { return FileLoadChunk(task); }
void EditCallLineRenumber(Task* task) { LineRenumber(task); }
void EditCallLineColorize(Task* task, LineRecord* line) { LineColorize(task, line); }
void EditCallTaskRecolor(Task* task) { TaskRecolor(task); }
void EditCallUndoChanged(Task* task, LineRecord* line) { UndoJournalChanged(task, line); }
void EditCallUndoInserted(Task* task, LineRecord* line) { UndoJournalInserted(task, line); }
bool EditCallUndoDeleted(Task* task, LineRecord* line, LineRecord* position) {
    return UndoJournalDeleted(task, line, position);
}
void EditCallPendingForget(Task* task, LineRecord* line) { LineCmdPendingForget(task, line); }
int EditCallFlatFilePrint(Session*, const std::string&, const std::string&) { return 0; }
void EditCallXlateEbcdicToDisplay(Session* session, int charsetDisplay, const unsigned char* src,
                                  unsigned char* dst, int count) {
    if (!src || !dst || count <= 0) return;
    const char* in = reinterpret_cast<const char*>(src);
    char* out = reinterpret_cast<char*>(dst);
    if (charsetDisplay == 1)
        XlateEbcdicToIbmpc(session, in, out, count);
    else
        XlateEbcdicToIso8859(session, in, out, count);
}

unsigned char EditCallEbcdicToUpper(unsigned char c) { return EbcdicToUpper(c); }
unsigned char EditCallEbcdicToLower(unsigned char c) { return EbcdicToLower(c); }

std::vector<Task*> EditCallTaskList(Session* session) { return TaskList(session); }
