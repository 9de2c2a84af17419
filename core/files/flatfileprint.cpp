#include "core/files/flatfileprint.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "core/edit/line.h"
#include "core/edit/printlines.h"
#include "core/edit/task.h"
#include "core/profiles/profile.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "platform/os/files.h"
#include "platform/os/memory.h"

namespace {

// The number of records CutRecords will give, so that room for them is taken once.
size_t RecordCount(const char* data, size_t size, char recfm, size_t len, char end) {
    if (recfm == 'F') return size / len;
    size_t count = 0;
    const char* p = data;
    while (size_t left = size - static_cast<size_t>(p - data)) {
        const char* hit = static_cast<const char*>(std::memchr(p, end, left));
        if (!hit) return count + 1;
        ++count;
        p = hit + 1;
    }
    return count;
}

// Cuts data into records in place (FlatFileRecords' rules), handing each to take(offset,
// length); the compacted size.
template <typename Take>
size_t CutRecords(char* data, size_t size, char recfm, size_t len, char end, Take take) {
    if (recfm == 'F') {
        for (size_t at = 0; at + len <= size; at += len) take(at, len);
        return size;
    }
    // Each record found with memchr; its bytes move down only once a CR has been dropped before
    // them, so that a file without CRs is not copied at all.
    size_t out = 0, in = 0;
    while (in < size) {
        const char* hit = static_cast<const char*>(std::memchr(data + in, end, size - in));
        const size_t stop = hit ? static_cast<size_t>(hit - data) : size;
        const size_t start = out;
        size_t at = in;
        while (at < stop) {
            const char* cr = static_cast<const char*>(std::memchr(data + at, '\r', stop - at));
            const size_t piece = (cr ? static_cast<size_t>(cr - data) : stop) - at;
            if (out != at) std::memmove(data + out, data + at, piece);
            out += piece;
            at += piece + (cr ? 1 : 0);
        }
        if (hit || out > start) take(start, out - start);
        in = stop + (hit ? 1 : 0);
    }
    return out;
}

// Room for a large file and its lines: taken once, backed by huge pages where the system has
// them (a 64 MB file otherwise costs tens of thousands of page faults), never zero-filled.
struct BigRoom {
    static constexpr size_t kAlign = size_t{2} << 20;
    struct Free {
        void operator()(void* p) const { std::free(p); }
    };
    std::unique_ptr<void, Free> mem;
    void* Take(size_t bytes) {
        const size_t rounded = (bytes + kAlign - 1) / kAlign * kAlign;
        mem.reset(rounded ? std::aligned_alloc(kAlign, rounded) : nullptr);
        if (mem) OsMemHugePages(mem.get(), rounded);
        return mem.get();
    }
};

// The file's bytes read into room. 0, or -1 when it cannot be opened or read.
int ReadFileInto(const std::string& path, BigRoom* room, char** data, size_t* size) {
    *data = nullptr;
    *size = 0;
    // Only a regular file: a FIFO or a device would be waited on or read without end.
    OsFileInfo info;
    if (OsFileInfoGet(path, true, &info) != 0 || info.type != OS_TYPE_FILE) return -1;
    const int fd = OsFileOpenRead(path);
    if (fd < 0) return -1;
    int rc = OsFileInfoOf(fd, &info);
    if (rc == 0 && info.size > 0) {
        *data = static_cast<char*>(room->Take(info.size));
        const long long n = *data ? OsReadFull(fd, *data, info.size) : -1;
        if (n < 0) rc = -1;
        *size = n > 0 ? static_cast<size_t>(n) : 0;
    }
    OsFileClose(fd);
    return rc;
}

}  // namespace

std::vector<FlatRecord> FlatFileRecords(std::string* bytes, char recfm, int maxRecLen,
                                        bool ebcdic) {
    const size_t len = maxRecLen > 0 ? static_cast<size_t>(maxRecLen) : 1;
    const char end = ebcdic ? '\x25' : '\n';
    std::vector<FlatRecord> records;
    records.reserve(RecordCount(bytes->data(), bytes->size(), recfm, len, end));
    bytes->resize(
        CutRecords(bytes->data(), bytes->size(), recfm, len, end, [&](size_t at, size_t n) {
            records.push_back({at, n});
        }));
    return records;
}

int FlatFilePrint(Session* s, const std::string& path, const std::string& title) {
    const bool tolmar = s->edition == "Tolmar";
    BigRoom bytes;
    char* data = nullptr;
    size_t size = 0;
    if (ReadFileInto(path, &bytes, &data, &size) != 0) {
        if (tolmar)
            ShowMsg(s, "FLATFILEPRINT15", "Unable to open '%s' for print.", path.c_str());
        else
            ShowMsg(s, "FLATFILEPRINT20", "Unable to open file '%s' for print.", path.c_str());
        return -1;
    }
    FileProfile* profile = FileProfileRead(s, FileProfileSelect(s, path));
    const char recfm = FileProfileGetRecfm(profile);
    const bool ebcdic = FileProfileGetCharsetFile(profile) == FP_CHARSET_EBCDIC;
    const int maxRecLen = FileProfileGetMaxRecLen(profile);
    const int charsetDisplay = FileProfileGetCharsetDisplay(profile);
    FileProfileFree(profile);
    if (recfm == 'R') {
        ShowMsg(s, "FLATFILEPRINT10",
                "RECFM=RDP not supported, to print file,\nBrowse or Edit the file, then invoke "
                "PRINT primary command.");
        return -1;
    }
    const size_t len = maxRecLen > 0 ? static_cast<size_t>(maxRecLen) : 1;
    const char end = ebcdic ? '\x25' : '\n';
    const size_t count = RecordCount(data, size, recfm, len, end);
    if (count == 0) {
        if (!tolmar) ShowMsg(s, "FLATFILEPRINT15", "'%s' has no records to print.", path.c_str());
        return -1;
    }
    // The lines point into the bytes: nothing is copied, and both live until printing ends.
    LineSlotRun run(count);
    LineRecord* lines = run.lines();
    if (!lines) throw std::bad_alloc();
    size_t made = 0;
    CutRecords(data, size, recfm, len, end, [&](size_t at, size_t n) {
        LineRecord* l = lines + made;
        l->kind = LineKind::DATA;
        l->ebcdic = ebcdic;
        l->text = n ? reinterpret_cast<unsigned char*>(data) + at : nullptr;
        l->length = l->capacity = static_cast<int32_t>(n);
        if (made > 0) {
            l->prev = lines + made - 1;
            lines[made - 1].next = l;
        }
        ++made;
    });
    // A V file whose last record was only CRs counted one record more than it gives.
    if (made == 0) {
        if (!tolmar) ShowMsg(s, "FLATFILEPRINT15", "'%s' has no records to print.", path.c_str());
        return -1;
    }
    PrintLines(s, charsetDisplay, lines, lines + made - 1, title, PRINT_ALL);
    return 0;
}
