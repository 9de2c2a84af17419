#include "core/files/fileclipboard.h"

#include <vector>

#include "core/files/flist.h"
#include "core/session/ask.h"
#include "core/session/msg.h"
#include "core/session/ossvc.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/os/filelock.h"
#include "platform/os/files.h"

namespace {

std::string ClipboardPath(Session* s) {
    return OsPathJoin(UserFolderPath(s, "System"), "VEKclipboard.txt");
}

// The clipboard's bytes, read under its lock; the file is removed before the lock goes, so an
// instance adding at the same moment starts a new clipboard. -1 when there is none.
int ClipboardTake(Session* s, std::string* bytes) {
    std::string path = ClipboardPath(s);
    int fd = OsFileOpenReadLocked(path);
    if (fd < 0) return -1;
    char buf[4096];
    long long n;
    while ((n = OsReadFull(fd, buf, sizeof buf)) > 0) bytes->append(buf, static_cast<size_t>(n));
    OsRemoveFile(path);
    OsFileClose(fd);
    return 0;
}

// One line pasted: 0, or -1 when it was skipped or failed.
int PasteLine(Session* s, const FileClipboardLine& line, const std::string& target) {
    const std::string& src = line.path;
    if (src.empty()) return -1;
    std::string dst = OsPathJoin(target, OsBaseName(src));
    // Pasted where it already is: there is nothing to copy, and a CUT must not delete it.
    if (OsSameFile(src, dst)) return 0;
    if (OsExists(dst)) {
        AskYesNo(s, "File already exists:\n\n" + dst + "\n\nOK to overwrite?");
        if (VarGet(s, "ZYESNOANSWER") != "YES") return -1;
    }
    if (OsFileCopy(src, dst, true) != 0) {
        ShowMsg(s, "", "Unable to copy file:\n\n%s", src.c_str());
        return -1;
    }
    if (line.word == "CUT") {
        if (OS_file_delete(s, src) != 0) return 0;
        if (DirEntry* e = FlistEntryFind(s, src)) FlistEntryRemove(s, e);
    }
    return 0;
}

}  // namespace

int FileClipboardAdd(Session* s, std::string_view word, const std::string& path) {
    std::string w(word);
    if (OsIsDir(path)) {
        ShowMsg(s, "", "Not allowed to %s directory to VEK file clipboard.", w.c_str());
        return -1;
    }
    // One line a file: a name holding a line end would add a line the user never picked.
    if (path.find_first_of("\n\r") != std::string::npos) {
        ShowMsg(s, "FILESERV151", "Not allowed to %s a file whose name holds a line end.",
                w.c_str());
        return -1;
    }
    std::string clip = ClipboardPath(s);
    int fd = OsFileOpenAppendLocked(clip);
    std::string line = w + " " + path + "\n";
    bool written = fd >= 0 && OsWriteFull(fd, line.data(), line.size()) == 0;
    if (fd >= 0 && OsFileClose(fd) != 0) written = false;
    if (!written) {
        ShowMsg(s, "", "Unable to open VEK file clipboard for write:\n\n%s", clip.c_str());
        return -1;
    }
    return 0;
}

int FileClipboardPaste(Session* s, const std::string& target) {
    if (!OsIsDir(target)) {
        ShowMsg(s, "",
                "Not allowed to paste file into file.\n\nCorrect operation is to paste file into "
                "directory.");
        return -1;
    }
    std::string bytes;
    if (ClipboardTake(s, &bytes) != 0) {
        ShowMsg(s, "", "VEK file clipboard is empty.");
        return -1;
    }
    int rc = 0;
    for (const FileClipboardLine& line : FileClipboardParse(bytes))
        if (PasteLine(s, line, target) != 0) rc = -1;
    return rc;
}

std::vector<FileClipboardLine> FileClipboardParse(std::string_view bytes) {
    std::vector<FileClipboardLine> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        size_t blank = line.find(' ');
        FileClipboardLine out;
        out.word = std::string(line.substr(0, blank));
        size_t from =
            blank == std::string_view::npos ? line.size() : line.find_first_not_of(' ', blank);
        if (from != std::string_view::npos) out.path = std::string(line.substr(from));
        lines.push_back(std::move(out));
    }
    return lines;
}
