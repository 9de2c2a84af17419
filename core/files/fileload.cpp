#include "core/files/fileload.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/edit/color_table.h"
#include "core/edit/color_task.h"
#include "core/edit/line.h"
#include "core/edit/linelist.h"
#include "core/edit/rows.h"
#include "core/edit/task.h"
#include "core/edit/taskprofile.h"
#include "core/files/crypt.h"
#include "core/profiles/profile.h"
#include "core/session/codepage.h"
#include "core/session/cryptkey.h"
#include "core/session/frontend.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/title.h"
#include "core/session/var.h"
#include "platform/os/files.h"

namespace {

constexpr char kHiddenFindMode = 1;  // the hidden task of a file-list FIND

// Large reads: a 64 MB file is a few hundred system calls, and the first screen one.
constexpr int32_t kBlockV = 256 * 1024;
constexpr int32_t kBlockFMin = 4096;
constexpr int32_t kTitleEvery = 5000;

constexpr unsigned char kCR = 0x0D;
constexpr unsigned char kFF = 0x0C;
constexpr unsigned char kEofChar = 0x1A;

// Message IDs that the two editions number differently.
struct LoadIds {
    const char* writeDenied;
    const char* unableToOpen;
    const char* lengthZero;
    const char* newFile;
    const char* caps;
    const char* rdpBefore;
    const char* rdpAfter;
    const char* recfm;
    const char* numbers;
};
constexpr LoadIds kLumiraIds = {"FILE20", "FILE25", "FILE30", "FILE35", "FILE40",
                                "FILE42", "FILE44", "FILE50", "FILE52"};
constexpr LoadIds kTolmarIds = {"FILE15", "FILE20", "FILE25", "FILE30", "FILE35",
                                "FILE40", "FILE42", "FILE48", "FILE50"};

const LoadIds& Ids(const Task* t) {
    return EditIsTolmar(t->session) ? kTolmarIds : kLumiraIds;
}

bool VarTrue(Session* s, const char* name) {
    return VarGet(s, name) == "TRUE";
}

// The profile record, up to date with the task's shortcuts. Taken once per chunk, not per line.
FileProfile* Prof(Task* t) {
    return TaskProfile(t);
}
FileReader* Reader(const Task* t) {
    return t->reader.get();
}

bool FirstIs(const std::string& text, char c) {
    return !text.empty() && text[0] == c;
}

// The modification time, size and identity of the open file, kept to tell a later change or
// replacement by another program.
void NoteSavedTime(FileReader* r) {
    OsFileInfo info;
    if (r->fd >= 0 && OsFileInfoOf(r->fd, &info) == 0) FileStampNote(r, info);
}

void CloseFd(FileReader* r) {
    if (r->fd >= 0) OsFileClose(r->fd);  // closing the description also drops its lock
    r->fd = -1;
    r->locked = false;
}

// The task's shortcut is what the profile record takes over; both change at once.
void SyncMaxRecLen(Task* t, FileProfile* p, int32_t value) {
    p->MaxRecLen = value;
    t->prof.maxRecLen = value;
}

// A load that cannot go on keeps what it read; the task goes to browse so a partial file is
// never written over the whole one.
void StopToBrowse(Task* t, FileReader* r) {
    r->atEnd = true;
    TaskSetMode(t, 'B');
    const std::string w = VarGet(t->session, "ZEDIT.LCMDCOLS.BROWSE");
    int width = (w.size() == 1 && w[0] >= '0' && w[0] <= '9') ? w[0] - '0' : 0;
    TaskSetLcmdWidth(t, width);
    ColorTableLoad(t);
}

void ReadError(Task* t, FileReader* r) {
    ShowMsg(t->session, "FILE57", "Read error on file:\n\n%s\n\n%s\n\nFile load terminated.",
            t->fileSpec.c_str(), std::strerror(errno));
    StopToBrowse(t, r);
}

// UTF-16: the pairs from block[from] up to block[count] become one character each (its low
// byte) from block[to] on. A pair split by the read waits for the next one. The first character
// above 0xFF is noted for its warning.
void Narrow(FileReader* r, int32_t to, int32_t from, int32_t count) {
    unsigned char* b = r->block.get();
    const bool little = r->firstBytes[0] == 0xFF;
    int32_t out = to;
    int32_t i = from;
    for (; i + 1 < count; i += 2) {
        unsigned char lo = little ? b[i] : b[i + 1];
        unsigned char hi = little ? b[i + 1] : b[i];
        if (hi != 0 && r->utf16Bad < 0 && !r->utf16Warned) r->utf16Bad = out;
        b[out++] = lo;
    }
    r->hasOddByte = i < count;
    if (r->hasOddByte) r->oddByte = b[i];
    r->blockCount = out;
}

// Reads more into the block. The bytes from *keep to the end of the block (the record being
// read) move to the front first, and *keep and blockIndex move with them. False when nothing new
// was read: the end of the data (atEnd set) or a read error (reported).
bool Refill(Task* t, FileReader* r, int32_t* keep = nullptr) {
    if (!r->block) {
        if (r->blockSize <= 0) r->blockSize = kBlockV;
        r->block.reset(new unsigned char[static_cast<size_t>(r->blockSize)]);
    }
    unsigned char* b = r->block.get();
    int32_t kept = 0;
    if (keep && *keep < r->blockCount) {
        kept = r->blockCount - *keep;
        std::memmove(b, b + *keep, static_cast<size_t>(kept));
    }
    const int32_t shift = keep ? *keep : r->blockCount;
    if (keep) *keep = 0;
    r->blockIndex = std::max(0, r->blockIndex - shift);
    r->blockCount = kept;
    if (r->fd < 0) {
        r->atEnd = true;
        return false;
    }
    int32_t lead = 0;
    if (r->utf16 && r->hasOddByte) {
        b[kept] = r->oddByte;
        lead = 1;
        r->hasOddByte = false;
    }
    long long n =
        OsReadFull(r->fd, b + kept + lead, static_cast<size_t>(r->blockSize - kept - lead));
    if (n < 0) {
        ReadError(t, r);
        return false;
    }
    t->bytesLoaded += n;
    if (r->utf16) {
        if (n == 0 && lead == 1) {
            r->blockCount = kept + 1;  // a lone last byte: kept as a character, not lost
            return true;
        }
        Narrow(r, kept, kept, kept + lead + static_cast<int32_t>(n));
    } else {
        r->blockCount = kept + static_cast<int32_t>(n);
    }
    if (r->blockCount == kept) {
        r->atEnd = true;
        return false;
    }
    return true;
}

// True while a byte is there to read (refilling the block when it is used up).
bool MoreBytes(Task* t, FileReader* r) {
    return r->blockIndex < r->blockCount || Refill(t, r);
}

// The next byte, or -1 at the end of the data.
int NextByte(Task* t, FileReader* r) {
    if (!MoreBytes(t, r)) return -1;
    return r->block[static_cast<size_t>(r->blockIndex++)];
}

// Appends a finished data line. The text is copied into the task's pool.
int AppendDataLine(Task* t, FileReader* r, const unsigned char* bytes, int32_t len) {
    LineRecord* line = LineNew(t, bytes, len);
    if (!line) return -1;
    line->kind = LineKind::DATA;
    line->ebcdic = TaskIsEbcdic(t);
    line->number = r->recordsRead;
    TaskLineAppend(t, line);
    if (len > 0 && TaskClrDef(t)) LineColorize(t, line);
    return 0;
}

// ---- RECFM V ----

enum : uint8_t { SP_CR = 1, SP_LF = 2, SP_EOF = 4, SP_TAB = 8 };

struct VScan {
    uint8_t special[256] = {};
    unsigned char lf = 0x0A;
};

void VScanInit(const Task* t, const FileProfile* p, VScan* v) {
    v->lf = TaskCharLF(t);
    v->special[kCR] |= SP_CR;
    v->special[v->lf] |= SP_LF;
    if (p->BOOLeofread) v->special[kEofChar] |= SP_EOF;
    if (p->TabsIn != 0) v->special[TaskCharTab(t)] |= SP_TAB;
}

void Utf16Warn(Task* t, FileReader* r, int32_t column) {
    r->utf16Warned = true;
    r->utf16Bad = -1;
    TaskSetMode(t, 'B');
    const bool little = r->firstBytes[0] == 0xFF;
    ShowMsg(t->session, little ? "UNICODE05" : "",
            "File:  %s\nRecord:  %d,  Column:  %d\n\nFile format UTF-16 (Unicode), VEK only "
            "supports character codes x'00' to x'FF'.\nThe character code in error has a value "
            "higher than x'FF'.\nCharacters with this error will not display correctly.\n\nBROWSE "
            "mode set.",
            t->fileSpec.c_str(), r->recordsRead + 1, column);
}

// The end-of-file character at block[i] ends the data. Bytes after it would be dropped by a
// SAVE, so then the user is told where the data ends and the task goes on in view.
void EofCharStop(Task* t, FileReader* r, int32_t i) {
    r->atEnd = true;
    bool more = i + 1 < r->blockCount || r->hasOddByte;
    if (!more && r->fd >= 0) {
        unsigned char c;
        more = OsReadFull(r->fd, &c, 1) > 0;
    }
    if (!more) return;
    const int64_t unit = r->utf16 ? 2 : 1;
    const int64_t offset = t->bytesLoaded - (r->blockCount - i) * unit - (r->hasOddByte ? 1 : 0);
    TaskSetMode(t, 'V');
    ShowMsg(t->session, "FILE58",
            "End-of-file character x'1A' at offset %lld of file:\n\n%s\n\nThe data after it was "
            "not loaded. VIEW mode set: SAVE is disabled, use SAVEAS to save what was loaded.",
            static_cast<long long>(offset), t->fileSpec.c_str());
}

enum class VEnd { Record, Folded, NoData };

// Reads one RECFM V record into (*data, *len). The record always lies whole in the block: a
// refill moves the part read so far to the front (a record holds at most 128000 bytes, the
// block is larger).
VEnd ReadRecordV(Task* t, FileReader* r, const VScan& v, bool strictOpt, const unsigned char** data,
                 int32_t* len) {
    r->tabSeen = false;
    int32_t start = r->blockIndex;
    auto finish = [&](int32_t end, VEnd how) {
        *data = r->block.get() + start;
        *len = end - start;
        return how;
    };
    for (;;) {
        if (r->blockIndex >= r->blockCount && !Refill(t, r, &start)) {
            if (r->blockCount == start) return VEnd::NoData;
            return finish(r->blockCount, VEnd::Record);
        }
        const unsigned char* p = r->block.get();
        int32_t i = r->blockIndex;
        int32_t n = r->blockCount;
        if (r->utf16Bad >= i && r->utf16Bad < n) n = r->utf16Bad;
        if (n - start > kRecordMax) n = start + kRecordMax;
        while (i < n && !v.special[p[i]]) ++i;
        r->blockIndex = i;
        if (i == r->blockCount) continue;
        if (i == r->utf16Bad) {
            Utf16Warn(t, r, i - start + 1);
            continue;
        }
        const uint8_t kind = v.special[p[i]];
        const bool strict = strictOpt && !r->terminator.empty();
        bool isData = kind == 0 || kind == SP_TAB;
        if (kind & SP_EOF) {
            EofCharStop(t, r, i);
            if (i == start) return VEnd::NoData;
            return finish(i, VEnd::Record);
        }
        if (kind & SP_LF) {
            if (strict && r->terminator != "LF") {
                isData = true;
            } else {
                if (r->terminator.empty()) r->terminator = "LF";
                r->blockIndex = i + 1;
                return finish(i, VEnd::Record);
            }
        }
        if (kind & SP_CR) {
            if (strict && r->terminator == "LF") {
                isData = true;
            } else if (strict && r->terminator == "CR") {
                r->blockIndex = i + 1;
                return finish(i, VEnd::Record);
            } else {
                // The byte after the CR decides; bring it into the block.
                if (i + 1 >= r->blockCount) {
                    Refill(t, r, &start);
                    i = r->blockIndex;
                    p = r->block.get();
                }
                const int next = i + 1 < r->blockCount ? p[i + 1] : -1;
                if (strict && next != v.lf) {
                    isData = true;  // CR+LF strict: a lone CR is data, the next byte comes again
                } else if (next == v.lf) {
                    if (r->terminator.empty()) r->terminator = "CR+LF";
                    r->blockIndex = i + 2;
                    return finish(i, VEnd::Record);
                } else {
                    if (r->terminator.empty() && next != kFF) r->terminator = "CR";
                    r->blockIndex = i + 1;
                    return finish(i, VEnd::Record);
                }
            }
        }
        if (isData) {
            // A byte of data for a record that holds the maximum already: it begins the next one.
            if (i - start >= kRecordMax) return finish(i, VEnd::Folded);
            if (kind == SP_TAB) r->tabSeen = true;
            r->blockIndex = i + 1;
        }
    }
}

void LongRecordStop(Task* t, FileReader* r, const FileProfile* p) {
    ShowMsg(t->session, "",
            "File:  %s\n\nRecord(%d)  length exceeds  MaxRecordLength(%d)  in FileProfile(%s). "
            "File load terminated.\n\nTo remedy, invoke OPTIONS, item FILE PROFILES, item GENERAL, "
            "double-click on FileProfile(%s)\n\nSet field  'LongRecordOption' to 'AutoIncrease', "
            "or set field  'MaxRecordLength'  to a value greater than  %d.",
            t->fileSpec.c_str(), r->recordsRead + 1, p->MaxRecLen, p->ProfileName.c_str(),
            p->ProfileName.c_str(), p->MaxRecLen);
    StopToBrowse(t, r);
}

void AbsoluteMaxStop(Task* t, FileReader* r, const FileProfile* p) {
    ShowMsg(t->session, "",
            "File:  %s\n\nRecord(%d)  length exceeds absolute max of  %d. File load terminated."
            "\n\nTo remedy, invoke OPTIONS, item FILE PROFILES, item GENERAL, double-click on "
            "FileProfile(%s)\n\nSet field  'MaxRecordOption'  to  'Fold'",
            t->fileSpec.c_str(), r->recordsRead + 1, kRecordMax, p->ProfileName.c_str());
    StopToBrowse(t, r);
}

// Tab expansion, trailing blanks and padding, then the line. 0, or -1 when the line could not be
// made (TEXTBUF5 shown).
int FileRecordAdd(Task* t, FileReader* r, const FileProfile* p, const unsigned char* bytes,
                  int32_t len) {
    const unsigned char blank = TaskCharBlank(t);
    const int32_t maxLen = p->MaxRecLen;
    if (r->tabSeen && p->TabsIn >= 1 && len >= 1 && len <= maxLen - 1) {
        const unsigned char tab = TaskCharTab(t);
        const int32_t width = p->TabsIn;
        std::vector<unsigned char>& w = r->work;
        w.clear();
        bool fits = true;
        for (int32_t i = 0; i < len && fits; ++i) {
            if (bytes[i] != tab) {
                fits = static_cast<int32_t>(w.size()) < maxLen;
                if (fits) w.push_back(bytes[i]);
                continue;
            }
            int32_t stop = (static_cast<int32_t>(w.size()) / width + 1) * width;
            fits = stop <= maxLen;
            if (fits) w.resize(static_cast<size_t>(stop), blank);
        }
        if (fits) {
            bytes = w.data();
            len = static_cast<int32_t>(w.size());
        } else {
            ShowMsg(t->session, "",
                    "File:  %s\n\nRecord:  %d\n\nTAB expansion would exceed  MaxRecordLength(%d)  "
                    "in File Profile(%s)\n\nTABs retained.",
                    t->fileSpec.c_str(), r->recordsRead, maxLen, p->ProfileName.c_str());
        }
    }
    const char trailing = p->TrailingBlanksOption.empty() ? 0 : p->TrailingBlanksOption[0];
    if (trailing == 'S')
        while (len > 0 && bytes[len - 1] == blank) --len;
    if (trailing == 'P' && len < maxLen) {
        if (bytes != r->work.data()) r->work.assign(bytes, bytes + len);
        r->work.resize(static_cast<size_t>(maxLen), blank);
        bytes = r->work.data();
        len = maxLen;
    }
    return AppendDataLine(t, r, bytes, len);
}

// One chunk of RECFM V records. Returns the records read.
int LoadChunkV(Task* t, FileReader* r, FileProfile* p) {
    if (!r->startChecked) {
        r->startChecked = true;
        if (MoreBytes(t, r) && r->blockCount >= 2) {
            unsigned char b0 = r->block[0], b1 = r->block[1];
            if ((b0 == 0xFF && b1 == 0xFE) || (b0 == 0xFE && b1 == 0xFF)) {
                r->firstBytes[0] = b0;
                r->firstBytes[1] = b1;
                r->utf16 = true;
                r->blockIndex = 0;
                Narrow(r, 0, 2, r->blockCount);
            }
        }
    }
    if (TaskIsEbcdic(t)) {
        p->BOOLreadeorstrict = 1;
        const std::string& nt = p->NewFileRecordTerminator;
        if (nt == "CR+LF" || nt == "LF" || nt == "CR") r->terminator = nt;
    }
    VScan v;
    VScanInit(t, p, &v);
    const bool strictOpt = p->BOOLreadeorstrict != 0;
    int count = 0;
    while (count < kLoadChunkRecords && !r->atEnd) {
        const unsigned char* data = nullptr;
        int32_t len = 0;
        VEnd how = ReadRecordV(t, r, v, strictOpt, &data, &len);
        if (how == VEnd::NoData) break;
        // The header and the coded lines of an encrypted file decrypt only as they were written.
        if (r->recordsRead == 0 && !EditIsTolmar(t->session) && !TaskIsEbcdic(t) && !r->utf16 &&
            std::string_view(reinterpret_cast<const char*>(data), static_cast<size_t>(len))
                .starts_with(kCryptTag))
            r->raw = true;
        if (r->raw && len > p->MaxRecLen) SyncMaxRecLen(t, p, len);
        if (len > p->MaxRecLen) {
            if (!FirstIs(p->LongRecordOption, 'A')) {
                LongRecordStop(t, r, p);
                break;
            }
            SyncMaxRecLen(t, p, len);
        }
        if (how == VEnd::Folded) {
            if (!FirstIs(p->MaxRecordOption, 'F')) {
                AbsoluteMaxStop(t, r, p);
                break;
            }
            ++t->foldedRecords;
        }
        ++r->recordsRead;
        ++count;
        if ((r->raw ? AppendDataLine(t, r, data, len) : FileRecordAdd(t, r, p, data, len)) < 0) {
            StopToBrowse(t, r);
            break;
        }
    }
    return count;
}

// ---- RECFM F ----

int32_t FixedBlockSize(int32_t recLen) {
    int64_t size = static_cast<int64_t>(kLoadChunkRecords) * recLen;
    if (size < kBlockFMin) size = std::max<int64_t>(recLen, kBlockFMin / recLen * recLen);
    if (size > kRecordMax) size = std::max<int64_t>(recLen, kRecordMax / recLen * recLen);
    return static_cast<int32_t>(size);
}

int LoadChunkF(Task* t, FileReader* r, FileProfile* p) {
    const int32_t recLen = std::max(1, p->MaxRecLen);
    if (!r->block) r->blockSize = FixedBlockSize(recLen);
    int count = 0;
    while (count < kLoadChunkRecords && !r->atEnd) {
        if (!Refill(t, r)) break;
        const unsigned char* b = r->block.get();
        for (int32_t at = 0; at < r->blockCount; at += recLen) {
            int32_t len = std::min(recLen, r->blockCount - at);
            ++r->recordsRead;
            ++count;
            int rc;
            if (len < recLen) {
                r->work.assign(b + at, b + at + len);
                r->work.resize(static_cast<size_t>(recLen), TaskCharBlank(t));
                ++t->paddedRecords;
                rc = AppendDataLine(t, r, r->work.data(), recLen);
            } else {
                rc = AppendDataLine(t, r, b + at, len);
            }
            if (rc < 0) {
                StopToBrowse(t, r);
                break;
            }
        }
        r->blockIndex = r->blockCount;
    }
    return count;
}

// ---- RDP ----

// The static bytes a profile names (hex text); empty when none (empty or starting with 'N').
std::string StaticBytes(const std::string& hex) {
    std::string out;
    if (hex.empty() || hex[0] == 'N') return out;
    HexStringToBytes(hex, &out);
    return out;
}

// The static bytes must come next; otherwise the load stops with the message of that side.
bool StaticMatches(Task* t, FileReader* r, const std::string& bytes, const char* id,
                   const char* side) {
    for (char c : bytes) {
        if (NextByte(t, r) == static_cast<unsigned char>(c)) continue;
        ShowMsg(t->session, id,
                "Record %d, static data expected %s Record Length field was not found.\n\n"
                "File load aborted.",
                r->recordsRead + 1, side);
        StopToBrowse(t, r);
        return false;
    }
    return true;
}

int LoadChunkRdp(Task* t, FileReader* r, FileProfile* p) {
    const std::string before = StaticBytes(p->RDPStaticBefore);
    const std::string after = StaticBytes(p->RDPStaticAfter);
    const bool intel = p->RDPReclenByteOrder == "Intel";
    const LoadIds& ids = Ids(t);
    int count = 0;
    while (count < kLoadChunkRecords && !r->atEnd) {
        if (!MoreBytes(t, r)) break;
        const int number = r->recordsRead + 1;
        if (!StaticMatches(t, r, before, ids.rdpBefore, "before")) break;
        int b1 = NextByte(t, r);
        int b2 = NextByte(t, r);
        if (b1 < 0 || b2 < 0) {
            ShowMsg(t->session, "FILE47",
                    "Record %d, the Record Length field ends with the file.\n\nFile load aborted.",
                    number);
            StopToBrowse(t, r);
            break;
        }
        if (!StaticMatches(t, r, after, ids.rdpAfter, "after")) break;
        const int32_t prefix = intel ? (b1 | (b2 << 8)) : ((b1 << 8) | b2);
        const int64_t dataLen = static_cast<int64_t>(prefix) - p->RDPAddToReclen;
        if (dataLen < 0 || dataLen > kRdpRecordMax) {
            // A length that would wrap around is refused rather than read as some other length.
            ShowMsg(t->session, "FILE46",
                    "Record %d, Record Length field %d less RDPAddToReclen %d gives %lld, outside "
                    "0 to %d.\n\nFile load aborted.",
                    number, prefix, p->RDPAddToReclen, static_cast<long long>(dataLen),
                    kRdpRecordMax);
            StopToBrowse(t, r);
            break;
        }
        r->record.clear();
        int32_t want = static_cast<int32_t>(dataLen);
        while (want > 0 && MoreBytes(t, r)) {
            int32_t take = std::min(want, r->blockCount - r->blockIndex);
            const unsigned char* from = r->block.get() + r->blockIndex;
            r->record.insert(r->record.end(), from, from + take);
            r->blockIndex += take;
            want -= take;
        }
        const int32_t len = static_cast<int32_t>(r->record.size());
        if (len > p->MaxRecLen) SyncMaxRecLen(t, p, len);
        ++r->recordsRead;
        ++count;
        if (AppendDataLine(t, r, r->record.data(), len) < 0) {
            StopToBrowse(t, r);
            break;
        }
    }
    return count;
}

// ---- end of the data ----

bool NumberFieldValue(const Task* t, const FileProfile* p, const LineRecord* line, int64_t* out) {
    const int32_t from = p->NumberColStart, to = p->NumberColEnd;
    if (from < 1 || to < from || line->length < to) return false;
    const unsigned char zero = TaskCharDigit0(t), nine = TaskCharDigit9(t);
    int64_t n = 0;
    for (int32_t c = from; c <= to; ++c) {
        unsigned char b = line->text[c - 1];
        if (b < zero || b > nine) return false;
        if (n < (int64_t{1} << 50)) n = n * 10 + (b - zero);
    }
    *out = n;
    return true;
}

void NumbersCheck(Task* t, const FileProfile* p) {
    if (p->NumberType == FP_NUMBER_NONE || p->NumberAuto == FP_NUMAUTO_NONE) return;
    int64_t prev = -1;
    for (const LineRecord* l = t->first; l; l = l->next) {
        if (l->kind != LineKind::DATA) continue;
        int64_t n = 0;
        if (NumberFieldValue(t, p, l, &n) && n > prev) {
            prev = n;
            continue;
        }
        if (TaskGetMode(t) != 'B')
            ShowMsg(t->session, Ids(t).numbers,
                    "Line numbers not valid, total lines = %d, check File Profile '%s',\nfields "
                    "'NumberType', 'NumberAuto', 'NumberStart', and 'NumberIncrement'.\n\n"
                    "Recommend full renumber.",
                    t->lineCount, p->ProfileName.c_str());
        return;
    }
}

void AddBottomLine(Task* t, FileReader* r) {
    if (r->bottomAdded) return;
    LineRecord* bof = LineNew(t, LineKind::BOF, "*** Bottom of File ***");
    if (!bof) return;
    TaskLineAppend(t, bof);
    r->bottomAdded = true;
}

void FinishLoad(Task* t, FileReader* r, const FileProfile* p) {
    AddBottomLine(t, r);
    NumbersCheck(t, p);
    if (!SessionGetQuietLoad(t->session) && t->foldedRecords > 0)
        ShowMsg(t->session, "",
                "File:  %s\n\n%d  records exceeded the absolute max record length of  %d.\n\n"
                "These records were folded during file load.\n\nWARNING:  If you SAVE a file with "
                "folded records, they become permanently folded.",
                t->fileSpec.c_str(), t->foldedRecords, kRecordMax);
}

// ---- open ----

bool AnyLowerAndLetter(const Task* t, bool* letter) {
    const bool ebcdic = TaskIsEbcdic(t);
    for (const LineRecord* l = t->first; l; l = l->next) {
        if (l->kind != LineKind::DATA) continue;
        for (int32_t i = 0; i < l->length; ++i) {
            const unsigned char b = l->text[i];
            if (ebcdic) {
                if (!EbcdicIsAlpha(b)) continue;
                *letter = true;
                if (EbcdicToUpper(b) != b) return true;
            } else if (b >= 'a' && b <= 'z') {
                return true;
            } else if (b >= 'A' && b <= 'Z') {
                *letter = true;
            }
        }
    }
    return false;
}

void CapsFromProfile(Task* t, FileProfile* p) {
    p->CapsOn = p->CapsMode == FP_CAPS_ON ? 1 : 0;
    if (p->CapsMode == FP_CAPS_AUTO && !SessionGetBatch(t->session) && TaskGetMode(t) != 'B') {
        FileLoadRest(t);
        bool letter = false;
        if (!AnyLowerAndLetter(t, &letter) && letter) {
            p->CapsOn = 1;
            ShowMsg(t->session, Ids(t).caps, "All alpha characters are upcase, CAPS set ON.");
        }
    }
    t->prof.capsOn = p->CapsOn != 0;
}

void LoadAll(Task* t) {
    while (FileLoadChunk(t)) {
    }
}

// The file cannot be written (or another task holds it): the task goes on in view.
void ToViewWriteDenied(Task* t) {
    TaskSetMode(t, 'V');
    ShowMsg(t->session, Ids(t).writeDenied,
            "WRITE access denied for file:\n\n%s\n\nYou can modify the in memory copy but you can "
            "not SAVE under this name.\n\nIf you want to save changes, use SAVEAS to save under a "
            "different name.",
            t->fileName.c_str());
}

int Fail(FileReader* r) {
    CloseFd(r);
    return -1;
}

// A missing or empty file. 0 or -1.
int OpenEmpty(Task* t, FileReader* r, FileProfile* p, const std::string& path, bool exists) {
    Session* s = t->session;
    const LoadIds& ids = Ids(t);
    const char mode = TaskGetMode(t);
    if (mode == 'B' || mode == 'V' || mode == kHiddenFindMode) {
        ShowMsg(s, ids.lengthZero, "File does not exist or has length 0:\n\n%s", path.c_str());
        return -1;
    }
    bool locked = false;
    // A link to a missing file makes its target only when the user saves.
    OsFileInfo link;
    const bool viaLink =
        !exists && OsFileInfoGet(path, false, &link) == 0 && link.type == OS_TYPE_LINK;
    int fd = viaLink ? -1 : OsFileOpenLocked(path, true, &locked);
    if (!viaLink && fd < 0 && errno != EWOULDBLOCK) {
        ShowMsg(s, ids.newFile, "Unable to open new file:\n\n%s", path.c_str());
        return -1;
    }
    if (!exists) t->newFile = true;
    if (fd >= 0) {
        r->fd = fd;
        r->locked = locked;
    } else if (!viaLink) {
        // Another task or program holds the (empty) file.
        ToViewWriteDenied(t);
    }
    NoteSavedTime(r);
    r->atEnd = true;
    if (p->BOOLnewfileUTF16 && p->Recfm == 'V') {
        r->utf16 = true;
        r->startChecked = true;
        r->firstBytes[0] = 0xFF;
        r->firstBytes[1] = 0xFE;
    }
    AddBottomLine(t, r);
    if (!t->writeLock) CloseFd(r);
    return 0;
}

}  // namespace

FileReader* TaskGetFileReader(const Task* task) {
    return task ? Reader(task) : nullptr;
}

void FileReaderDestroy(FileReader* r) {
    if (!r) return;
    CloseFd(r);
    delete r;
}

void FileStampNote(FileReader* r, const OsFileInfo& info) {
    r->savedTime = info.modifiedNs;
    r->savedSize = info.size;
    r->savedDevice = info.device;
    r->savedInode = info.inode;
}

bool FileChangedOnDisk(const FileReader* r, const std::string& path) {
    OsFileInfo info;
    if (r->savedTime == 0 || OsFileInfoGet(path, true, &info) != 0 || info.modifiedNs <= 0)
        return false;
    // A copy that keeps the old file's time, renamed over it, is another file all the same.
    return info.modifiedNs != r->savedTime || info.size != r->savedSize ||
           info.device != r->savedDevice || info.inode != r->savedInode;
}

int64_t FileModTime(const std::string& path) {
    OsFileInfo info;
    return OsFileInfoGet(path, true, &info) == 0 ? info.modifiedNs : 0;
}

std::string FileTerminatorName(Task* task) {
    const FileReader* r = Reader(task);
    if (r && !r->terminator.empty()) return r->terminator;
    return TaskProfile(task)->NewFileRecordTerminator;
}

int TaskFileOpen(Task* t) {
    Session* s = t->session;
    FileProfile* p = Prof(t);
    const LoadIds& ids = Ids(t);
    const std::string maxRec = VarGet(s, "ZMAXRECLEN");
    if (!maxRec.empty()) {
        char* end = nullptr;
        long n = std::strtol(maxRec.c_str(), &end, 10);
        if (end && *end == '\0' && n >= 1 && n <= kRecordMax)
            SyncMaxRecLen(t, p, static_cast<int32_t>(n));
    }
    TaskSetHorzOffset(t, p->Offset);
    // The path is used as given: drive letters mapped to network shares do not exist here.
    const std::string& path = t->fileSpec;
    t->reader = std::unique_ptr<FileReader, FileReaderFree>(new FileReader(),
                                                            FileReaderFree{FileReaderDestroy});
    FileReader* r = t->reader.get();
    const char mode = TaskGetMode(t);
    // A file-list FIND only reads: no update handle, no lock, no file made.
    const bool browse = mode == 'B' || mode == 'V' || mode == kHiddenFindMode;

    OsFileInfo info;
    if (OsFileInfoGet(path, true, &info) != 0) {
        if (errno != ENOENT) {
            ShowMsg(s, "FILE5", "Access denied:\n\n%s", path.c_str());
            return -1;
        }
        if (OpenEmpty(t, r, p, path, false) < 0) return Fail(r);
        CapsFromProfile(t, p);
        return 0;
    }
    // Folders, devices and pipes are not edit files; reading one could block or mean nothing.
    if (info.type != OS_TYPE_FILE || !OsAccess(path, false)) {
        ShowMsg(s, "FILE5", "Access denied:\n\n%s", path.c_str());
        return -1;
    }
    if (info.size == 0) {
        if (OpenEmpty(t, r, p, path, true) < 0) return Fail(r);
        CapsFromProfile(t, p);
        return 0;
    }
    if (browse) {
        r->fd = OsFileOpenRead(path);
        if (r->fd < 0) {
            ShowMsg(s, "FILE10", "File exists but unable to open for BROWSE:\n\n%s", path.c_str());
            return -1;
        }
        NoteSavedTime(r);
        LoadAll(t);
        CloseFd(r);
        CapsFromProfile(t, p);
        return 0;
    }
    bool locked = false;
    r->fd = OsFileOpenLocked(path, false, &locked);
    if (r->fd < 0) {
        // Held by another task or program, or not writable: the file is read for viewing.
        if (!EditIsTolmar(s) && CryptKeyFind(s, path)) {
            ShowMsg(s, "FILE15",
                    "Encrypted file is already open in this session, can not continue:\n\n%s",
                    path.c_str());
            return -1;
        }
        r->fd = OsFileOpenRead(path);
        if (r->fd < 0) {
            ShowMsg(s, ids.unableToOpen, "File exists but unable to open:\n\n%s", path.c_str());
            return -1;
        }
        ToViewWriteDenied(t);
        NoteSavedTime(r);
        LoadAll(t);
        CloseFd(r);
        CapsFromProfile(t, p);
        return 0;
    }
    r->locked = locked;
    NoteSavedTime(r);
    // The Tolmar edition keeps the file open and locked only with ZEDIT.WRITELOCK.
    const bool keepOpen = !EditIsTolmar(s) || VarTrue(s, "ZEDIT.WRITELOCK");
    if (keepOpen && VarTrue(s, "ZEDIT.VIRTUALLOAD")) {
        FileLoadChunk(t);
    } else {
        LoadAll(t);
    }
    if (!keepOpen) CloseFd(r);
    CapsFromProfile(t, p);
    return 0;
}

int FileLoadChunk(Task* t) {
    FileReader* r = Reader(t);
    if (!r || r->fd < 0 || r->atEnd) return 0;
    FileProfile* p = Prof(t);
    switch (p->Recfm) {
        case 'V':
            LoadChunkV(t, r, p);
            break;
        case 'F':
            LoadChunkF(t, r, p);
            break;
        case 'R':
            LoadChunkRdp(t, r, p);
            break;
        default:
            ShowMsg(t->session, Ids(t).recfm, "RECFM=%c unknown.", p->Recfm ? p->Recfm : '?');
            r->atEnd = true;
            break;
    }
    if (!r->atEnd) return 1;
    FinishLoad(t, r, p);
    return 0;
}

void FileLoadRest(Task* t) {
    FileReader* r = Reader(t);
    if (!r || r->atEnd || r->fd < 0) return;
    Session* s = t->session;
    const bool batch = SessionGetBatch(s);
    int32_t reported = r->recordsRead;
    bool titled = false;
    while (FileLoadChunk(t)) {
        if (!batch && r->recordsRead - reported >= kTitleEvery) {
            reported = r->recordsRead;
            titled = true;
            char text[320];
            std::snprintf(text, sizeof text, "Loading:  %s    Records read:  %d",
                          t->fileName.c_str(), r->recordsRead);
            MainTitleUpdate(s, text);
        }
    }
    if (titled) MainTitleUpdate(s);
}

bool FileLoaded(const Task* task) {
    const FileReader* r = Reader(task);
    return !r || r->atEnd || r->fd < 0;
}

void FileReaderClose(Task* task) {
    if (FileReader* r = Reader(task)) CloseFd(r);
}

int FileReaderReopen(Task* task) {
    FileReader* r = Reader(task);
    if (!r) return -1;
    CloseFd(r);
    bool locked = false;
    int fd = OsFileOpenLocked(task->fileSpec, false, &locked);
    if (fd < 0) return -1;
    r->fd = fd;
    r->locked = true;
    NoteSavedTime(r);
    return 0;
}
