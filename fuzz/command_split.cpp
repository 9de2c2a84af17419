// The command splitter on any bytes, with recorders in place of the dispatchers so that what each
// command would be handed to is kept, not run. First byte, bit 0 clear: the rest is a command line
// typed with no frame, an edit task's or a dialog's frame on top (bits 1-2), in either edition
// (bit 3). Bit 0 set: the rest is text from outside, quoted as one operand between two commands;
// it must come back whole and exact.
#include <cstddef>
#include <cstdint>

#include "core/session/command.h"
#include "core/session/frame.h"
#include "core/session/session.h"
#include "fuzz/support/fuzz_session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const uint8_t selector = in.Byte();
    FuzzSession fs;
    Session* s = fs.session();
    fs.RecordDispatch();
    if (selector & 8) s->edition = "Lumira";
    if (!(selector & 1)) {
        switch ((selector >> 1) & 3) {
            case 1:
                DisplayFramePush(s, "task", "file.txt");
                break;
            case 2:
                DisplayFramePush(s, "dialog", "FZ");
                break;
            default:
                break;
        }
        fs.Run(in.Rest());
        return 0;
    }
    std::string text(in.Rest());
    std::string line = "BROWSE " + CommandQuote(text) + ";TOP";
    if (line.size() > kCommandMax) return 0;
    fs.Run(line);
    const std::vector<DispatchRecord>& got = fs.Dispatched();
    if (got.size() != 2 || got[0].verb != "BROWSE" || CommandUnquote(got[0].operands) != text)
        FuzzFail("a quoted operand does not come back whole", line);
    return 0;
}
