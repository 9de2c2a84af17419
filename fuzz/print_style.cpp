// A print style of any bytes, read as PRINT reads ZPRNSTYLE's file, then used to lay out a few
// lines (long, form-fed, coloured, underscored) on a recording sink.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/edit/line.h"
#include "core/edit/printlines.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "fuzz/support/fuzz_session.h"
#include "platform/print/recordsink.h"

namespace {

RecordSinkState* gState = nullptr;

PageSink* OpenRecording(Session*, const PrintSetup&, std::string*, std::string*) {
    return RecordSinkCreate(gState, 80, 60);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSession fs;
    Session* s = fs.session();
    fs.WriteNamed("FZ.pstl", std::string_view(reinterpret_cast<const char*>(data), size));
    VarSet(s, "ZPRNSTYLE", "fz");
    RecordSinkState state;
    gState = &state;
    s->edit.print.open = OpenRecording;
    // The third line carries its colour bytes after its text, as a coloured line does.
    std::string texts[] = {std::string(300, 'x'), "\fnext page", "a_b_c\x1f\x1f\x2e\x3d\x3d", "",
                           "\f"};
    const size_t count = std::size(texts);
    LineSlotRun run(count);
    LineRecord* lines = run.lines();
    for (size_t i = 0; i < count; ++i) {
        LineRecord& l = lines[i];
        l.kind = LineKind::DATA;
        l.text = reinterpret_cast<unsigned char*>(texts[i].data());
        l.length = l.capacity = static_cast<int32_t>(texts[i].size());
        if (i == 2) {
            l.length = l.capacity = 5;
            l.colorMem = true;
        }
        if (i + 1 < count) l.next = &lines[i + 1];
        if (i > 0) l.prev = &lines[i - 1];
    }
    PrintLines(s, 0, lines, lines + count - 1, "/fuzz/file.txt", PRINT_ALL);
    gState = nullptr;
    return 0;
}
