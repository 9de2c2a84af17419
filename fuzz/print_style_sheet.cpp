// A print style of any bytes read for editing (the defaults, then the file's keys cut to their
// widths), its rows put on a property list, one row set and the style written back, and the
// style list built over its folder.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/dialogs/printstyle.h"
#include "core/session/propsheet.h"
#include "core/session/session.h"
#include "fuzz/support/fuzz_session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSession fs;
    Session* s = fs.session();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    fs.WriteNamed("FZ.pstl", bytes);
    PrintStyleRecord record;
    if (PrintStyleRead(s, "FZ", &record) == 0) {
        PropSheetMake(s, "Print Style Options", "PRINTSTYLE");
        PrintStyleSheetFill(s, record);
        PrintStyleSetField(&record, std::string("HeaderText=") + std::string(bytes.substr(0, 120)));
        PrintStyleWrite(s, record, "FZ");
        PropSheetFree(s);
    }
    PrintStyleListRows(s);
    return 0;
}
