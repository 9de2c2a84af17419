// PASTE and COLSPASTE of any clipboard bytes: the first byte picks the command and its operand
// (bits 0-2), an EBCDIC file (bit 3), a RECFM F file (bit 4), a selection to paste over (bit 5),
// a pending A line (bit 6) and numbering with NumberAuto Incr (bit 7); the rest is the clipboard.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/edit/line.h"
#include "core/edit/linecmd.h"
#include "core/edit/linelist.h"
#include "core/edit/rows.h"
#include "core/edit/task.h"
#include "core/session/frame.h"
#include "core/session/session.h"
#include "fuzz/support/fuzz_session.h"
#include "platform/ui/clipboard.h"

namespace {

const char* const kCommands[] = {"PASTE",     "PASTE STREAM", "PASTE LINE",    "PASTE X",
                                 "COLSPASTE", "COLSPASTE 3",  "COLSPASTE 200", "COPY"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const uint8_t selector = in.Byte();
    FuzzSession fs;
    Session* s = fs.session();
    s->edit.rows = 20;
    s->edit.columns = 80;
    Task* task = TaskNewFromLines(s, {"first line", "  second", "", "fourth line of text"}, 'E',
                                  fs.root() + "/f/data.txt");
    task->prof.maxRecLen = 40;
    if (selector & 8) {
        task->prof.charsetFile = 2;
        for (LineRecord* l = task->first; l; l = l->next) l->ebcdic = true;
    }
    if (selector & 16) task->prof.recfm = 'F';
    if (selector & 128) {
        task->prof.numberType = 2;
        task->prof.numberColStart = 33;
        task->prof.numberColEnd = 40;
        task->prof.numberAuto = 2;
    }
    DisplayFramePush(s, "task", "data.txt");
    if (selector & 32) fs.Run("SELECT STREAM 2 2 3 1");
    if (selector & 64) {
        LineCmdFieldSet(task, TaskGetDataLine(task, 2), "A");
        TaskLineCmdAdd(task, TaskGetDataLine(task, 2));
        LineCmdProcess(task);
    }
    TaskCursorToLine(task, TaskGetDataLine(task, 1));
    task->cursorCol = task->lcmdWidth + 3;
    std::string_view rest = in.Rest();
    UiClipboardSet(rest);
    fs.Run(kCommands[selector & 7]);
    fs.Run("UNDO");
    return 0;
}
