#include "core/files/filesave.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/edit/line.h"
#include "core/edit/task.h"
#include "core/edit/taskprofile.h"
#include "core/files/crypt.h"
#include "core/files/fileload.h"
#include "core/files/labelfile.h"
#include "core/files/numbering.h"
#include "core/profiles/path.h"
#include "core/profiles/profile.h"
#include "core/session/codepage.h"
#include "core/session/command.h"
#include "core/session/msg.h"
#include "core/session/options.h"
#include "core/session/optstate.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/os/files.h"
#include "platform/os/tempfile.h"

namespace {

// Output goes out in large writes: a 64 MB file is 64 system calls, and the buffer stays small
// beside the lines of a large file.
constexpr size_t kOutChunk = size_t{1} << 20;
constexpr unsigned char kEofChar = 0x1A;
constexpr unsigned char kCR = 0x0D;

bool IsTolmar(const Task* t) {
    return EditIsTolmar(t->session);
}

// Bytes gathered in one large buffer and written out whenever it fills.
class OutBuffer {
   public:
    explicit OutBuffer(int fd) : fd_(fd), buf_(new unsigned char[kOutChunk]) {}

    // Room for n bytes (n at most kOutChunk); null after a failed write.
    unsigned char* Room(size_t n) {
        if (n > kOutChunk) return nullptr;  // never past the buffer
        if (used_ + n > kOutChunk && !Flush()) return nullptr;
        return buf_.get() + used_;
    }
    void Commit(size_t n) { used_ += n; }
    bool Put(const unsigned char* data, size_t n) {
        unsigned char* p = Room(n);
        if (!p) return false;
        std::memcpy(p, data, n);
        used_ += n;
        return true;
    }
    bool Flush() {
        if (failed_) return false;
        if (used_ > 0) {
            if (OsWriteFull(fd_, buf_.get(), used_) != 0) {
                failed_ = true;
            } else {
                // The disk gets to work while the next buffer fills.
                OsStartWriteback(fd_, written_, static_cast<long long>(used_));
                written_ += static_cast<long long>(used_);
            }
        }
        used_ = 0;
        return !failed_;
    }

   private:
    int fd_;
    std::unique_ptr<unsigned char[]> buf_;
    size_t used_ = 0;
    long long written_ = 0;
    bool failed_ = false;
};

// How the records of this save are laid out.
struct RecordForm {
    char recfm = 'V';
    bool utf16 = false;
    bool littleEndian = true;  // UTF-16: FF FE
    unsigned char term[2] = {};
    int termLen = 0;
    std::string rdpBefore, rdpAfter;  // RDP static bytes
    bool rdpIntel = false;
    int32_t rdpAdd = 0;
};

// One character of a UTF-16 file, or one byte.
unsigned char* PutChar(unsigned char* p, unsigned char c, const RecordForm& f) {
    if (!f.utf16) {
        *p = c;
        return p + 1;
    }
    p[0] = f.littleEndian ? c : 0;
    p[1] = f.littleEndian ? 0 : c;
    return p + 2;
}

// One record; a RECFM V record always ends with its terminator, the last one too.
bool WriteRecord(OutBuffer& out, const RecordForm& f, const unsigned char* data, int len) {
    size_t need =
        static_cast<size_t>(len) * (f.utf16 ? 2 : 1) + 4 + f.rdpBefore.size() + f.rdpAfter.size();
    unsigned char* start = out.Room(need);
    if (!start) return false;
    unsigned char* p = start;
    if (f.recfm == 'R') {
        std::memcpy(p, f.rdpBefore.data(), f.rdpBefore.size());
        p += f.rdpBefore.size();
        auto value = static_cast<uint32_t>(f.rdpAdd + len);
        unsigned char lo = value & 0xFF, hi = (value >> 8) & 0xFF;
        *p++ = f.rdpIntel ? lo : hi;
        *p++ = f.rdpIntel ? hi : lo;
        std::memcpy(p, f.rdpAfter.data(), f.rdpAfter.size());
        p += f.rdpAfter.size();
    }
    if (f.utf16) {
        for (int i = 0; i < len; ++i) p = PutChar(p, data[i], f);
    } else if (len > 0) {
        std::memcpy(p, data, static_cast<size_t>(len));
        p += len;
    }
    if (f.recfm == 'V')
        for (int i = 0; i < f.termLen; ++i) p = PutChar(p, f.term[i], f);
    out.Commit(static_cast<size_t>(p - start));
    return true;
}

// The RDP static bytes of a profile text: hex digits, unless empty or starting with 'N'.
std::string StaticBytes(const std::string& text) {
    std::string bytes;
    if (!text.empty() && text[0] != 'N' && text[0] != 'n') HexStringToBytes(text, &bytes);
    return bytes;
}

RecordForm FormOf(Task* t, const FileProfile* p, const FileReader* r) {
    RecordForm f;
    f.recfm = p->Recfm ? p->Recfm : 'V';
    if (f.recfm == 'V') {
        f.utf16 = r && r->utf16;
        f.littleEndian = !r || !(r->firstBytes[0] == 0xFE && r->firstBytes[1] == 0xFF);
        std::string name = FileTerminatorName(t);
        unsigned char lf = TaskCharLF(t);
        if (name == "LF") {
            f.term[0] = lf;
            f.termLen = 1;
        } else if (name == "CR") {
            f.term[0] = kCR;
            f.termLen = 1;
        } else {
            f.term[0] = kCR;
            f.term[1] = lf;
            f.termLen = 2;
        }
    } else if (f.recfm == 'R') {
        f.rdpBefore = StaticBytes(p->RDPStaticBefore);
        f.rdpAfter = StaticBytes(p->RDPStaticAfter);
        f.rdpIntel = p->RDPReclenByteOrder == "Intel";
        f.rdpAdd = p->RDPAddToReclen;
    }
    return f;
}

// The backup folder the backup-path list gives the task's file: "" for none (a .bak beside it).
std::string BackupFolderFor(Task* t) {
    Session* s = t->session;
    std::vector<BackupPathEntry>* list = OptionsBackupPathsRead(s);
    for (const BackupPathEntry& e : *list) {
        if (e.source == "*" || PathAddSlash(e.source) == TaskGetFolder(t)) return e.backup;
    }
    return {};
}

// Where the old file goes before the new one takes its name (or, inPlace, before the new bytes
// go into it). 0, or -1 after FILE75.
int BackupMake(Task* t, const std::string& target, bool inPlace) {
    Session* s = t->session;
    const std::string& path = TaskGetFileSpec(t);
    std::string folder = BackupFolderFor(t);
    if (folder.empty()) {
        std::string bak = target + ".bak";
        if (OsRemoveFile(bak) != 0 && errno != ENOENT) {
            ShowMsg(s, "FILE75",
                    "Unable to delete old backup file:\n\n%s.bak\n\nUse SAVEAS to save.",
                    path.c_str());
            return -1;
        }
        // The old file keeps its bytes under the new name; the save then renames the new file
        // over the old name, so the old file is never missing.
        // A file written in place would give a second name the new bytes too: copy it then.
        if ((inPlace || OsHardLink(target, bak) != 0) && OsFileCopy(target, bak, true) != 0) {
            if (IsTolmar(t))
                ShowMsg(
                    s, "FILE75",
                    "Unable to rename original file for backup to:\n\n%s.bakUse SAVEAS to save.",
                    path.c_str());
            else
                ShowMsg(
                    s, "FILE75",
                    "Unable to rename original file to '%s.bak' for backup, use SAVEAS to save.",
                    path.c_str());
            return -1;
        }
        return 0;
    }
    if (!OsIsDir(folder)) {
        ShowMsg(s, "FILE75",
                "Specified backup path does not exist:\n\n        %s\n\nCreate this path then SAVE "
                "your file again.",
                folder.c_str());
        return -1;
    }
    folder = PathAddSlash(folder);
    // The same folder by another spelling (a link, "..") would copy the file onto itself.
    if (folder == TaskGetFolder(t) || OsResolvePath(folder) == OsResolvePath(OsDirName(target))) {
        ShowMsg(s, "FILE75",
                "Can not backup modified file, backup path is same as current path, use SAVEAS to "
                "save.");
        return -1;
    }
    std::string copy = folder + OsBaseName(target);
    // As beside the file: the old file itself under a second name where the folder is on the
    // same file system and the file is not written in place; a copy otherwise.
    if ((inPlace || OsLinkOver(target, copy) != 0) && OsFileCopy(target, copy, true) != 0) {
        if (IsTolmar(t))
            ShowMsg(s, "FILE75",
                    "Unable to copy modified file '%s' to '%s' for backup, use SAVEAS to save.",
                    path.c_str(), copy.c_str());
        else
            ShowMsg(s, "FILE75",
                    "Unable to copy modified file '%s' for backup, use SAVEAS to save.",
                    path.c_str());
        return -1;
    }
    return 0;
}

bool BackupWanted(Task* t, const FileProfile* p, const std::string& target) {
    std::string mode = VarGet(t->session, "ZBACKUP");
    if (mode != "ALWAYS" && !(mode == "FILEPROF" && p->BOOLbackup == 1)) return false;
    OsFileInfo info;
    return OsFileInfoGet(target, true, &info) == 0 && info.type == OS_TYPE_FILE && info.size > 0;
}

// A save that failed: the task stays (END must not drop the lines) and, when it held the file,
// holds it again.
int SaveFailed(Task* t, int closing, bool reopen) {
    t->endConfirmed = false;
    if (!closing && reopen) FileReaderReopen(t);
    return -1;
}

// The data lines out to fd in the record form: all of the task's, or (an export) those from
// first through last, whose padding and stripping then go into the written bytes only. 0, or -1
// after FILE85, FILE86 or FILE87 (or the line module's message); an export's write error is 1,
// left to the caller to report.
int WriteLines(Task* t, const FileProfile* p, const RecordForm& f, int fd, const std::string& path,
               LineRecord* first = nullptr, LineRecord* last = nullptr) {
    Session* s = t->session;
    OutBuffer out(fd);
    const int maxRec = TaskGetMaxRecLen(t);
    const bool exporting = first != nullptr;
    // An encrypted text goes out exactly as the cipher made it: nothing padded, stripped or
    // tabbed, no end-of-file byte.
    const LineRecord* head = t->first;
    while (head && head->kind != LineKind::DATA) head = head->next;
    const bool raw = !exporting && f.recfm == 'V' && head && LineView(head).starts_with(kCryptTag);
    const char tb = raw ? 'L' : p->TrailingBlanksOption.empty() ? 'S' : p->TrailingBlanksOption[0];
    const int tabsOut = f.recfm == 'V' && !raw && !exporting ? p->TabsOut : 0;
    const unsigned char blank = TaskCharBlank(t);
    std::vector<unsigned char> work;
    bool ok = true;
    if (f.utf16) {
        const FileReader* r = TaskGetFileReader(t);
        unsigned char mark[2] = {0xFF, 0xFE};
        if (r && (r->firstBytes[0] == 0xFE && r->firstBytes[1] == 0xFF))
            mark[0] = 0xFE, mark[1] = 0xFF;
        ok = out.Put(mark, 2);
    }
    int recNo = 0;
    for (LineRecord* l = exporting ? first : t->first; l && ok;
         l = exporting && l == last ? nullptr : l->next) {
        if (l->kind != LineKind::DATA) continue;
        ++recNo;
        int padTo = 0;  // an export's record: blanks written after the text up to this length
        if (f.recfm == 'F') {
            if (l->length < maxRec && exporting)
                padTo = maxRec;
            else if (l->length < maxRec && LinePadToMaxRecLen(t, l) != 0)
                return -1;
            if (l->length > maxRec) {
                ShowMsg(
                    s, "FILE86",
                    "File:  %s\n\nRecord(%d)  length %d exceeds  MaxRecordLength(%d)  of a RECFM=F "
                    "file.\n\n"
                    "File not written; shorten the record or use SAVEAS with another File Profile.",
                    path.c_str(), recNo, l->length, maxRec);
                return -1;
            }
        } else if (f.recfm == 'V') {
            if (tb == 'P' && l->length < maxRec && exporting) {
                padTo = maxRec;
            } else if (tb == 'P' && l->length < maxRec) {
                if (LinePadToMaxRecLen(t, l) != 0) return -1;
            } else if (tb == 'S' && !exporting) {
                LineStripTrailingBlanks(t, l);
            }
        } else if (f.recfm == 'R') {
            long value = static_cast<long>(f.rdpAdd) + l->length;
            if (value < 0 || value > kRdpRecordMax) {
                ShowMsg(s, "FILE87",
                        "File:  %s\n\nRecord(%d)  length %d with RDPAddToReclen(%d) does not fit "
                        "the RDP length field (0 to %d).\n\n"
                        "File not written.",
                        path.c_str(), recNo, l->length, f.rdpAdd, kRdpRecordMax);
                return -1;
            }
        }
        const unsigned char* data = l->text;
        int len = l->length;
        if (exporting && f.recfm == 'V' && tb == 'S')
            while (len > 0 && data[len - 1] == blank) --len;
        if (padTo > len) {
            work.assign(data, data + len);
            work.resize(static_cast<size_t>(padTo), blank);
            data = work.data();
            len = padTo;
        }
        if (tabsOut > 0 && len > 1) {
            if (work.size() < static_cast<size_t>(len)) work.resize(static_cast<size_t>(len));
            len = TabsCompress(t, work.data(), data, len, len, tabsOut);
            data = work.data();
        }
        ok = WriteRecord(out, f, data, len);
    }
    if (ok && f.recfm == 'V' && p->BOOLeofwrite && !raw && !exporting) {
        unsigned char eof[2];
        ok = out.Put(eof, static_cast<size_t>(PutChar(eof, kEofChar, f) - eof));
    }
    if (ok) ok = out.Flush();
    if (!ok && exporting) return 1;
    if (!ok) {
        ShowMsg(s, "FILE85", "Write error on file:\n\n%s", path.c_str());
        return -1;
    }
    return 0;
}

}  // namespace

int TabsCompress(Task* task, unsigned char* out, const unsigned char* in, int outLength,
                 int inLength, int width) {
    const unsigned char blank = TaskCharBlank(task);
    const unsigned char tab = TaskCharTab(task);
    int o = 0, col = 0, i = 0;
    while (i < inLength && o < outLength) {
        if (in[i] == blank && width > 0) {
            int run = 1;
            while (run < width && i + run < inLength && in[i + run] == blank) ++run;
            int stop = (col + run) / width * width;
            if (run >= 2 && stop - col >= 2) {
                out[o++] = tab;
                i += stop - col;
                col = stop;
                continue;
            }
        }
        out[o++] = in[i++];
        ++col;
    }
    return o;
}

int FileSaveCopy(Task* task, const std::string& copyPath) {
    FileLoadRest(task);
    std::string tempPath;
    int fd = OsTempBeside(copyPath, &tempPath, true);
    if (fd < 0) {
        ShowMsg(task->session, "FILE85", "Write error on file:\n\n%s", copyPath.c_str());
        return -1;
    }
    RecordForm form = FormOf(task, TaskProfile(task), TaskGetFileReader(task));
    if (WriteLines(task, TaskProfile(task), form, fd, copyPath) != 0) {
        OsTempAbandon(fd, tempPath);
        return -1;
    }
    if (OsTempCommit(fd, tempPath, copyPath) != 0) {
        ShowMsg(task->session, "FILE85", "Write error on file:\n\n%s", copyPath.c_str());
        return -1;
    }
    return 0;
}

int FileWriteRecords(Task* task, LineRecord* first, LineRecord* last, const std::string& path) {
    const FileProfile* p = TaskProfile(task);
    RecordForm form = FormOf(task, p, nullptr);
    if (form.recfm == 'V') {
        // A file of its own: the terminator new files get.
        const unsigned char lf = TaskCharLF(task);
        const std::string& name = p->NewFileRecordTerminator;
        form.termLen = name == "LF" || name == "CR" ? 1 : 2;
        form.term[0] = name == "LF" ? lf : kCR;
        form.term[1] = lf;
    }
    std::string tempPath;
    int fd = OsTempBeside(path, &tempPath, true);
    if (fd < 0) return 1;
    int rc = WriteLines(task, p, form, fd, path, first, last);
    if (rc != 0) {
        OsTempAbandon(fd, tempPath);
        return rc;
    }
    return OsTempCommit(fd, tempPath, path) == 0 ? 0 : 1;
}

int FileSave(Task* task, int closing) {
    Session* s = task->session;
    const bool tolmar = IsTolmar(task);
    const char mode = TaskGetMode(task);
    if (mode == 'B' || mode == 'V') {
        // The edits stay marked: nothing of them was written.
        ShowMsg(s, "FILE65", "SAVE is disabled, file not written");
        return -1;
    }
    FileProfile* p = TaskProfile(task);
    const std::string path = TaskGetFileSpec(task);
    FileReader* r = TaskGetFileReader(task);
    if (r) r->bomWritten = false;
    FileLoadRest(task);

    // The exit macro runs once: a SAVE inside it finds its task already being saved.
    if (s->edit.savingTask != task) {
        std::string xmacro = VarGet(s, "ZXMACRO");
        if (xmacro.empty()) xmacro = p->Xmacro;
        if (!xmacro.empty() && VarGet(s, "ZSUPPRESSIANDX") != "TRUE") {
            const Task* outer = s->edit.savingTask;
            s->edit.savingTask = task;
            PrimaryCommandRun(s, xmacro);
            // A macro that ends the task frees it (TaskDestroy lets go of savingTask): its end
            // saved the edits or the user let them go, and nothing of the task is left to touch.
            const bool ended = s->edit.savingTask != task;
            s->edit.savingTask = outer;
            if (ended) return 0;
        }
    }

    const bool reopen =
        !closing && (tolmar ? VarGet(s, "ZEDIT.WRITELOCK") == "TRUE" : task->writeLock);
    if (r && FileChangedOnDisk(r, path)) {
        task->endConfirmed = false;
        if (tolmar)
            ShowMsg(s, "FILE70",
                    "File:  %s\n\nmodified by another program, you can not write it under this "
                    "name, use SAVEAS to save contents.",
                    path.c_str());
        else
            ShowMsg(s, "FILE70",
                    "File:  %s\n\nwas modified by another program, you can not write it under "
                    "this name,\nuse SAVEAS to save contents.",
                    path.c_str());
        return -1;
    }
    if (r && r->fd >= 0) FileReaderClose(task);

    // A link keeps pointing at the file: the new bytes go where it points.
    std::string target = path;
    OsFileInfo linkInfo;
    if (OsFileInfoGet(path, false, &linkInfo) == 0 && linkInfo.type == OS_TYPE_LINK) {
        std::string resolved = OsResolvePath(path);
        if (!resolved.empty()) target = resolved;
    }

    // A file with other names keeps them, and a writable file in a folder one cannot write to is
    // still saved: the new bytes go into the file itself once a whole copy of the old is safe.
    // They are made first in the user's temporary folder.
    const bool inPlace = !path.empty() && OsWriteInPlaceWanted(target);
    std::string tempPath;
    // A save killed while writing leaves a named temporary file only where the file system has
    // no unnamed ones; the next save of the file removes it.
    if (!path.empty() && !inPlace) OsTempSweep(target, 60);
    // In place, the new bytes are made first in the user's own temporary folder where it exists.
    std::string privateTemp;
    if (inPlace) {
        privateTemp = UserFolderPath(s, "Temp");
        if (!OsIsDir(privateTemp)) privateTemp = OsSystemTempFolder();
    }
    const std::string tempTarget =
        inPlace ? PathAddSlash(privateTemp) + OsBaseName(target) : target;
    int fd = path.empty() ? -1 : OsTempBeside(tempTarget, &tempPath, true);
    if (fd < 0) {
        task->endConfirmed = false;
        if (tolmar)
            ShowMsg(s, "FILE80", "Unable to re-open file for write:\n\n%s\n\nUse SAVEAS to save.",
                    path.c_str());
        else
            ShowMsg(s, "FILE80", "Unable to re-open for write:\n\n%s\n\nUse SAVEAS to save.",
                    path.c_str());
        return SaveFailed(task, closing, reopen);
    }

    if (p->NumberAuto == FP_NUMAUTO_FULL && p->NumberType != FP_NUMBER_NONE) LineRenumber(task);

    RecordForm form = FormOf(task, p, r);
    if (WriteLines(task, p, form, fd, path) != 0) {
        OsTempAbandon(fd, tempPath);
        return SaveFailed(task, closing, reopen);
    }

    const bool backup = BackupWanted(task, p, target);
    if (backup && BackupMake(task, target, inPlace) != 0) {
        OsTempAbandon(fd, tempPath);
        return SaveFailed(task, closing, reopen);
    }
    if (inPlace) {
        // Without the profile's backup a flushed copy in the temporary folder stands in for it
        // until the new bytes are on disk; it stays, and is named, when they could not be.
        std::string copy;
        if (!backup) {
            if (OsCopyAside(target, privateTemp, &copy) != 0) {
                OsTempAbandon(fd, tempPath);
                ShowMsg(s, "FILE100", "File not written to disk:\n\n%s", path.c_str());
                return SaveFailed(task, closing, reopen);
            }
        }
        int rc = OsWriteInPlace(fd, target);
        OsTempAbandon(fd, tempPath);
        if (rc != 0) {
            std::string folder = BackupFolderFor(task);
            std::string kept = !backup          ? copy
                               : folder.empty() ? target + ".bak"
                                                : PathAddSlash(folder) + OsBaseName(target);
            ShowMsg(s, "FILE100",
                    "File not written to disk:\n\n%s\n\nThe old file is kept in:\n\n%s",
                    path.c_str(), kept.c_str());
            return SaveFailed(task, closing, reopen);
        }
        if (!copy.empty()) OsRemoveFile(copy);
    } else {
        OsOwnerCopy(fd, target);
        if (OsTempCommit(fd, tempPath, target) != 0) {
            ShowMsg(s, "FILE100", "File not written to disk:\n\n%s", path.c_str());
            return SaveFailed(task, closing, reopen);
        }
    }

    // After the file is in place, so the label file is the newer of the two.
    if (VarGet(s, "ZEDIT.STICKY.LABELS") == "TRUE") LabelsSave(task);
    if (!task->quietSave) ShowMsg(s, "FILE90", "File saved");
    task->quietSave = false;
    int result = 0;
    if (reopen && (!r || FileReaderReopen(task) != 0)) {
        ShowMsg(s, "FILE95", "Unable to re-open file for write after SAVE:\n\n%s", path.c_str());
        result = -1;
    }
    OsFileInfo saved;
    if (r) {
        if (OsFileInfoGet(path, true, &saved) == 0)
            FileStampNote(r, saved);
        else
            r->savedTime = 0;
    }
    task->modified = false;
    if (task->newFile) task->newFileSaved = true;
    return result;
}
