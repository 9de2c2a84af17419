// Every Options file reader on any bytes: the first byte picks the file (its low bits) and the
// edition (bit 7), the rest is the user's own copy of that file; the reader runs as at start-up,
// then its writer puts back what was read. Key maps have their own target (keymaps).
#include "core/session/options.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/session/optkeys.h"
#include "core/session/optstate.h"
#include "core/session/session.h"
#include "core/session/userprofile.h"
#include "fuzz/support/fuzz_session.h"
#include "panel/options.h"
#include "panel/profile.h"

namespace {

struct Reader {
    const char* file;
    void (*read)(Session* s);
};

const Reader kReaders[] = {
    {"OptionsAliasCmds.txt",
     [](Session* s) {
         OptionsAliasCmdsRead(s, &s->aliasCmds);
         OptionsAliasCmdsWrite(s, &s->aliasCmds);
     }},
    {"OptionsAliasProfs.txt",
     [](Session* s) {
         OptionsAliasProfsRead(s, &s->aliasProfs);
         OptionsAliasProfsWrite(s, &s->aliasProfs);
     }},
    {"OptionsBackupPaths.txt",
     [](Session* s) {
         OptionsBackupPathsRead(s);
         OptionsBackupPathsWrite(s);
     }},
    {"OptionsDisplayCodes.txt",
     [](Session* s) {
         OptionsDisplayCodesRead(s);
         OptionsDisplayCodesWrite(s);
     }},
    {"OptionsFilters.txt",
     [](Session* s) {
         OptionsFiltersRead(s);
         OptionsFiltersWrite(s);
     }},
    {"OptionsMessages.txt",
     [](Session* s) {
         OptionsMessagesRead(s);
         OptionsMessagesWrite(s);
     }},
    {"OptionsPathAssociate.txt",
     [](Session* s) {
         OptionsPathAssociateRead(s);
         OptionsPathAssociateWrite(s);
     }},
    {"OptionsEditor.txt",
     [](Session* s) {
         OptionsEditorRead(s);
         OptionsEditorWrite(s);
     }},
    {"OptionsDisplayColors.txt",
     [](Session* s) {
         OptionsDisplayColorsRead(s);
         OptionsDisplayColorsWrite(s);
     }},
    {"OptionsFileList.txt",
     [](Session* s) {
         OptionsFileListRead(s);
         OptionsFileListWrite(s);
     }},
    {"OptionsGeneral.txt",
     [](Session* s) {
         OptionsGeneralRead(s);
         OptionsGeneralWrite(s);
     }},
    {"OptionsDisplay.txt", [](Session* s) { OptionsDisplayRead(s); }},
    {"OptionsMenuBar.txt", [](Session* s) { OptionsMenuBarRead(s); }},
    // The user profile and everything start-up reads after it.
    {"VEKRQ.prf",
     [](Session* s) {
         PanelProfileLoad(s);
         ProfileWrite(s);
     }},
};

// Found along ZPATH.FILEPROFILES rather than in the System folders.
struct ListReader {
    const char* file;
    void (*read)(Session* s);
};

const ListReader kProfileFolderReaders[] = {
    {"OptionsRegApp.txt",
     [](Session* s) {
         std::vector<RegAppEntry> list;
         if (OptionsRegAppRead(s, &list) == 0) OptionsRegAppWrite(s, list);
     }},
    {"OptionsRegExt.txt",
     [](Session* s) {
         std::vector<RegExtEntry> list;
         if (OptionsRegExtRead(s, &list) == 0) OptionsRegExtWrite(s, list);
     }},
};

// The Tolmar edition's own version of a shared file, after the others so that the seeds keep
// their readers.
const Reader kPanelReaders[] = {
    {"OptionsFileList.txt",
     [](Session* s) {
         PanelOptionsFileListRead(s);
         PanelOptionsFileListWrite(s);
     }},
};

constexpr size_t kUserCount = sizeof kReaders / sizeof kReaders[0];
constexpr size_t kListEnd =
    kUserCount + sizeof kProfileFolderReaders / sizeof kProfileFolderReaders[0];
constexpr size_t kAllCount = kListEnd + sizeof kPanelReaders / sizeof kPanelReaders[0];

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const uint8_t selector = in.Byte();
    FuzzSession fs;
    Session* s = fs.session();
    if (selector & 0x80) s->edition = "Lumira";
    size_t which = (selector & 0x7F) % kAllCount;
    if (which < kUserCount) {
        fs.WriteUserOption(kReaders[which].file, in.Rest());
        kReaders[which].read(s);
    } else if (which < kListEnd) {
        const ListReader& r = kProfileFolderReaders[which - kUserCount];
        fs.WriteNamed(r.file, in.Rest());
        r.read(s);
    } else {
        fs.WriteUserOption(kPanelReaders[which - kListEnd].file, in.Rest());
        kPanelReaders[which - kListEnd].read(s);
    }
    return 0;
}
