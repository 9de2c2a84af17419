// MERGEMSG on any message file: the first byte picks the source's name (so that the lines may
// name it) and a short record length (bit 2); the rest is the file, merged into a task of a few
// lines as the command merges it.
#include "core/edit/mergemsg.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/edit/task.h"
#include "core/session/frame.h"
#include "core/session/session.h"
#include "fuzz/support/fuzz_session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const uint8_t selector = in.Byte();
    const char* names[] = {"prog.c", "MYMAC.C", "PROG.CBL", "a"};
    FuzzSession fs;
    Session* s = fs.session();
    s->edit.rows = 20;
    s->edit.columns = 80;
    Task* task = TaskNewFromLines(s, {"one", "two", "three", "four", "five", "six"}, 'E',
                                  fs.root() + "/src/" + names[selector & 3]);
    if (selector & 4) task->prof.maxRecLen = 4;
    DisplayFramePush(s, "task", "prog");
    std::string path = fs.WriteNamed("msgs.err", in.Rest());
    MergeMessages(*s, *task, path);
    return 0;
}
