// LABELS RESTORE on any label file: the first byte says whether the edited file is the newer
// (bit 0: the label file is then deleted after the restore); the rest is the label file, put
// back into a task of a few lines as the command puts it back, then saved again.
#include "core/files/labelfile.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/edit/task.h"
#include "core/session/frame.h"
#include "core/session/session.h"
#include "fuzz/support/fuzz_session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const uint8_t selector = in.Byte();
    FuzzSession fs;
    Session* s = fs.session();
    s->edit.rows = 20;
    s->edit.columns = 80;
    std::string path = fs.WriteNamed("f.txt", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n");
    std::string labels = fs.WriteNamed("$LabelFiles/f.txt.vekl", in.Rest());
    namespace fsys = std::filesystem;
    std::error_code ec;
    fsys::last_write_time(
        labels, fsys::last_write_time(path, ec) + std::chrono::seconds(selector & 1 ? -10 : 10),
        ec);
    Task* task =
        TaskNewFromLines(s, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, 'E', path);
    DisplayFramePush(s, "task", "f.txt");
    LabelsRestore(task);
    LabelsSave(task);
    return 0;
}
