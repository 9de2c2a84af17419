// IMPORT of any bytes under each record format into an edit task, as the command does.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/edit/rows.h"
#include "core/edit/task.h"
#include "core/files/import_command.h"
#include "core/session/var.h"
#include "fuzz/support/fuzz_session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    FuzzSession fs;
    Session* s = fs.session();
    const FuzzFormat& format = FuzzFormatPick(in.Byte());
    const std::string host = fs.WriteNamed("host.txt", "a\nb\n");
    const std::string src = fs.WriteNamed("src.dat", in.Rest());
    Task* task = FuzzOpen(fs, FuzzFormatPick(0), host, 'E');
    if (task) {
        // The imported file's own profile, written after the host task took its own.
        fs.WriteNamed("FZ.fp", format.fp);
        TaskSetCursorRow(task, 2);
        VarSet(s, "ZPROFILE", "FZ");
        TaskImport(task, src + " 1 1000");
    }
    FuzzCloseAll(fs);
    return 0;
}
