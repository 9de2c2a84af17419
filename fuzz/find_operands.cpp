// The FIND/CHANGE/EXCLUDE operand parser on any bytes, then the command itself: the first byte
// picks the command (bits 0-1), an EBCDIC file (bit 2), caps (bit 3) and remembered operands from
// an earlier FIND (bit 4); the rest is the operand text, parsed as the command parses it for its
// task and then run on a task of a few lines.
#include <cstddef>
#include <cstdint>

#include "core/edit/find_parms.h"
#include "core/edit/find_walk.h"
#include "core/edit/line.h"
#include "core/edit/task.h"
#include "core/session/frame.h"
#include "core/session/optkeys.h"
#include "core/session/session.h"
#include "fuzz/support/fuzz_session.h"

namespace {

struct Command {
    const char* verb;
    int strings;
    int kind;
    int searchKind;
};

const Command kCommands[] = {
    {"FIND", 1, FIND_PARSE_SEARCH, SEARCH_FIND},
    {"CHANGE", 2, FIND_PARSE_CHANGE, SEARCH_CHANGE},
    {"EXCLUDE", 1, FIND_PARSE_SEARCH, SEARCH_EXCLUDE},
    {"RFIND", 1, FIND_PARSE_SEARCH, SEARCH_RFIND},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const uint8_t selector = in.Byte();
    const Command& c = kCommands[selector & 3];
    FuzzSession fs;
    Session* s = fs.session();
    OptionsEditorRead(s);
    s->edit.rows = 20;
    s->edit.columns = 80;
    Task* task =
        TaskNewFromLines(s,
                         {"IDENTIFICATION DIVISION.", "  move a to b.  ", "", "abc abc ABC",
                          "x'00' \"quoted\" 'it''s'", "last line with tabs\t\tend"},
                         'E', fs.root() + "/f/PROG1.cbl");
    task->prof.maxRecLen = 80;
    task->prof.boundsRight = 80;
    if (selector & 4) {
        task->prof.charsetFile = 2;
        for (LineRecord* l = task->first; l; l = l->next) l->ebcdic = true;
    }
    task->prof.capsOn = (selector & 8) != 0;
    DisplayFramePush(s, "task", "PROG1.cbl");
    if (selector & 16) fs.Run("FIND abc ALL");
    std::string text(in.Rest());
    {
        SearchCommandScope scope(s, c.searchKind);
        FindParseForTask(task, text, c.strings, c.kind, c.searchKind != SEARCH_RFIND);
    }
    fs.Run(std::string(c.verb) + " " + text);
    return 0;
}
