// FILEHEAD and FILEPARTITION on file contents from outside: the input file holds the fuzz bytes;
// the first byte picks the record format and whether the file is cut or only its head copied.
// Each run uses a fresh headless session whose answers are YES, in a folder of its own.
#include "core/files/filepartition.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/commands/edit_commands.h"
#include "core/session/session.h"
#include "platform/os/files.h"
#include "platform/os/tempfile.h"
#include "platform/ui/headless/headless.h"
#include "platform/ui/ui.h"

namespace {

std::string Folder() {
    static std::string dir = [] {
        std::string tmpl = OsSystemTempFolder() + "/vekfuzz.XXXXXX";
        return std::string(mkdtemp(tmpl.data()) ? tmpl : std::string());
    }();
    return dir;
}

void Clear(const std::string& dir) {
    std::vector<std::string> names;
    if (OsDirNames(dir, false, &names) == 0)
        for (const std::string& n : names) OsRemoveFile(dir + "/" + n);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string dir = Folder();
    if (dir.empty() || size == 0) return 0;
    Clear(dir);
    const char* formats[] = {"LF", "CR", "CR+LF", "F2", "F7", "F80"};
    const uint8_t pick = data[0];
    OsWriteFileWhole(dir + "/in.dat",
                     std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    UiReset();
    UiBackendRegister(HeadlessBackend());
    UiBackendSet(HeadlessBackend());
    HeadlessClearShown();
    HeadlessSetAnswers("YES");
    Session* s = SessionCreate();
    EditCommandsInstall(s);
    s->rwRoot = dir;
    s->userName = "fuzz";
    std::string parms = dir + "/in.dat " + formats[pick % 6] + " 1000";
    FileHeadPartition(s, (pick & 0x80) != 0, parms);
    SessionDestroy(s);
    UiReset();
    return 0;
}
