#include "core/macro/macro_error.h"

#include "core/macro/compblk.h"
#include "core/macro/preprocess.h"
#include "core/session/msg.h"
#include "core/session/rwfolders.h"
#include "core/session/session.h"
#include "platform/os/files.h"

namespace {

// The full path of the file an error lies in: the file as the preprocessor read it, else as a
// macro file is found; the bare name when it is nowhere.
std::string ErrorFileOf(CompBlk* b, std::string_view fileName) {
    for (const MacroFile& f : b->files)
        if (f.name == fileName) return f.path;
    bool inFolder = false;
    std::string found = MacroFileFind(b, fileName, &inFolder);
    return found.empty() ? std::string(fileName) : found;
}

}  // namespace

std::string MacroErrorFilePath(Session* s) {
    return UserFolderPath(s, "Temp") + "/VEKerrmsg.txt";
}

void MacroError(CompBlk* b, std::string_view fileName, int line, int column,
                std::string_view text) {
    b->errorCode = -1;
    b->lastError = text;
    Session* s = CompBlkGetSession(b);
    if (!s) return;
    std::string path = ErrorFileOf(b, fileName);
    bool first = false;
    if (b->errorFd < 0 && b->errorFilePath.empty()) {
        UserFolderPathMade(s, "Temp");
        b->errorFilePath = MacroErrorFilePath(s);
        // Never through a link: the file is made or emptied in the user's own folder only.
        b->errorFd = OsFileOpenEmptied(b->errorFilePath, 0600);
        first = b->errorFd >= 0;
    }
    std::string entry = path + "(" + std::to_string(line) + "," + std::to_string(column) + ") ";
    entry += text;
    if (b->errorFd < 0) {
        ShowMsgText(s, s->edition == "Lumira" ? "XMAC-CTERP5" : "XMAC-SYNANA5", entry);
        return;
    }
    std::string out = first ? path + "\n" : std::string();
    out += entry + "\n";
    OsWriteFull(b->errorFd, out.data(), out.size());
}
