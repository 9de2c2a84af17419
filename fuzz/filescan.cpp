// FILESCAN of a file holding the input: the counts, the report written and opened in browse.
#include "core/files/filescan.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/edit/tasklife.h"
#include "core/session/tasklist.h"
#include "core/session/var.h"
#include "tests/support/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TestSession ts;
    Session* s = ts.session();
    ts.WriteFile("tmp/.keep", "");
    VarSet(s, "ZPATH.TEMP", ts.root() + "/tmp");
    FileScanFile(s,
                 ts.WriteFile("scanned", std::string(reinterpret_cast<const char*>(data), size)));
    // The report opened in browse goes before the session.
    while (Task* task = TaskFirst(s)) TaskDestroy(task);
    return 0;
}
