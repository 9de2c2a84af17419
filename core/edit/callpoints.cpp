#include "core/edit/callpoints.h"

#include "core/edit/linecolor.h"
#include "core/session/codepage.h"
#include "core/session/session.h"
#include "core/session/tasklist.h"

// Until the owning areas fill these, a task lives wholly in memory: there is nothing left to load,
// no journal, no pending list, no printer and no windows.

void EditCallLoadRest(Task*) {}
int EditCallLoadChunk(Task*) { return 0; }
void EditCallLineRenumber(Task*) {}
void EditCallLineColorize(Task* task, LineRecord* line) { LineColorize(task, line); }
void EditCallTaskRecolor(Task* task) { TaskRecolor(task); }
void EditCallUndoChanged(Task*, LineRecord*) {}
void EditCallUndoInserted(Task*, LineRecord*) {}
bool EditCallUndoDeleted(Task*, LineRecord*, LineRecord*) { return false; }
void EditCallPendingForget(Task*, LineRecord*) {}
int EditCallFlatFilePrint(Session*, const std::string&, const std::string&) { return 0; }
void EditCallInvalidate(Task*, int, int, int, int, bool) {}
void EditCallFrameLayout(Session*) {}
void EditCallFieldbarRepaint(Task*) {}
void EditCallFocus(Task*, int) {}
void EditCallLocateDialog(Session*) {}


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
