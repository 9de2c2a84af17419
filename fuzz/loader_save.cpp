// The loader followed by SAVE: any bytes opened in edit mode under the record format the first
// byte picks, saved, and opened again: the saved bytes must give the lines the task held.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "core/edit/task.h"
#include "core/files/filesave.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "fuzz/support/fuzz_session.h"

namespace {

std::string Shown(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) {
        out += '[';
        for (unsigned char c : l) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%02X", c);
            out += hex;
        }
        out += "]\n";
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const uint8_t selector = in.Byte();
    const FuzzFormat& format = FuzzFormatPick(selector);
    FuzzSession fs;
    Session* s = fs.session();
    VarSet(s, "ZEDIT.VIRTUALLOAD", (selector & 0x40) ? "TRUE" : "FALSE");
    VarSet(s, "ZBACKUP", "NEVER");
    std::string path = fs.WriteFile("f/file.fz", std::string(in.Rest()));
    Task* task = FuzzOpen(fs, format, path, 'E');
    // A file that opens in browse (characters above 0xFF, too long records) is not saved.
    if (!task || TaskGetMode(task) != 'E') return 0;
    task->modified = true;
    if (FileSave(task, 1) != 0) return 0;
    // SAVE may pad or renumber the lines in the task itself: what it wrote is what the task holds.
    std::vector<std::string> saved = FuzzDataLines(task);
    FuzzCloseAll(fs);
    Task* again = FuzzOpen(fs, format, path, 'E');
    if (!again) FuzzFail("the saved file does not open again", format.name);
    std::vector<std::string> read = FuzzDataLines(again);
    if (read != saved)
        FuzzFail("the saved file reads back as other lines",
                 std::string(format.name) + "\nsaved:\n" + Shown(saved) + "read:\n" + Shown(read));
    return 0;
}
