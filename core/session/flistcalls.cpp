#include "core/session/flistcalls.h"

#include "core/session/session.h"
#include "core/session/stand_ins.h"

FileListCalls FileListCallsDefaults() {
    // Positional, in member order; the four middle entries share one signature, so the compiler
    // cannot catch a swap.
    return {FileListOpenNone,     FileListNewNone,      FileListOperandsNone,
            FileListOperandsNone, FileListOperandsNone, FileListEndNone};
}

void FileListCallsSet(Session* s, const FileListCalls& calls) {
    FileListCalls& c = s->flistCalls;
    if (calls.open) c.open = calls.open;
    if (calls.newList) c.newList = calls.newList;
    if (calls.lineCmds) c.lineCmds = calls.lineCmds;
    if (calls.show) c.show = calls.show;
    if (calls.resize) c.resize = calls.resize;
    if (calls.end) c.end = calls.end;
}
