// File names from disk are outside text: a listing of fuzzed names (one a line; the first line a
// mask, the second a LOCATE parameter, the third a SORT parameter) is matched, sorted by every
// field, located in and written as the file list's report, on a fresh headless session.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/dirlist.h"
#include "core/files/dirsort.h"
#include "core/files/flist.h"
#include "core/files/flist_commands.h"
#include "core/files/flist_report.h"
#include "core/files/install.h"
#include "core/session/frame.h"
#include "core/session/session.h"
#include "platform/ui/headless/headless.h"
#include "platform/ui/ui.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view in(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines;
    size_t i = 0;
    while (i <= in.size() && lines.size() < 2000) {
        size_t j = in.find('\n', i);
        if (j == std::string_view::npos) j = in.size();
        lines.emplace_back(in.substr(i, j - i));
        i = j + 1;
    }
    while (lines.size() < 3) lines.emplace_back();

    UiReset();
    UiBackendRegister(HeadlessBackend());
    UiBackendSet(HeadlessBackend());
    Session* s = SessionCreate();
    FilesInstall(s);
    s->edition = size % 2 ? "Tolmar" : "Lumira";
    s->batch = true;

    FlistWindow* list = new FlistWindow();
    list->paths.push_back("/fuzz/");
    list->showDirs = list->showFiles = true;
    list->listing = new DirListRoot();
    for (size_t k = 3; k < lines.size(); ++k) {
        const std::string& name = lines[k];
        bool isDir = !name.empty() && (static_cast<unsigned char>(name[0]) & 1);
        DirEntry* e = DirEntryNew(list->listing, isDir, "/fuzz/", name);
        DirEntrySetSize(e, k * 2654435761ULL);
        e->year = static_cast<int>(k % 3000);
        e->month = static_cast<int>(k % 14);
        e->day = static_cast<int>(k % 32);
        e->action = static_cast<int>(k % 25);
        e->attrR = k % 2;
        e->hidden = k % 7 == 0;
        (void)DirMaskMatch(lines[0], name);
        (void)FileNameExt(name);
    }
    DisplayFrameLink(s, "filelist", "FLIST");
    FlistPush(s, list);
    FlistCountShown(s);
    for (const char* field : {"NAME", "EXT", "SIZE", "DATE D", "ATTR", "ACTION D", "PATH"})
        DirListSort(s, list->listing, field);
    DirListSort(s, list->listing, lines[2]);
    PcmdFlistLocate(s, lines[1]);
    PcmdFlistShow(s, lines[1]);
    (void)FlistReportText(s);
    SessionDestroy(s);
    UiReset();
    return 0;
}
