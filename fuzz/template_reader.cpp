// A template of any bytes inserted by TEMPLATE into an edit task under each record format, with
// the cursor at a column the input picks, as the command does.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/edit/rows.h"
#include "core/edit/task.h"
#include "core/edit/taskprofile.h"
#include "core/edit/template_command.h"
#include "core/profiles/profile.h"
#include "fuzz/support/fuzz_session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    FuzzSession fs;
    const FuzzFormat& format = FuzzFormatPick(in.Byte());
    const int column = in.Byte() % 90;
    const std::string host = fs.WriteNamed("host.txt", "a\nb\n");
    fs.WriteNamed("FZ/t.tpl", in.Rest());
    Task* task = FuzzOpen(fs, format, host, 'E');
    if (task) {
        if (FileProfile* fp = TaskProfile(task)) fp->Template = "FZ";
        TaskSetCursorRow(task, 2);
        TaskSetCursorCol(task, task->lcmdWidth + 1 + column);
        TemplateInsert(task, "t");
    }
    FuzzCloseAll(fs);
    return 0;
}
