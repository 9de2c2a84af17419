#include "core/files/flatfileprint.h"

#include <string>
#include <vector>

#include "core/edit/line.h"
#include "core/edit/printlines.h"
#include "core/edit/task.h"
#include "core/profiles/profile.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "platform/os/files.h"

std::vector<FlatRecord> FlatFileRecords(std::string* bytes, char recfm, int maxRecLen,
                                        bool ebcdic) {
    std::vector<FlatRecord> records;
    if (recfm == 'F') {
        const size_t len = maxRecLen > 0 ? static_cast<size_t>(maxRecLen) : 1;
        records.reserve(bytes->size() / len);
        for (size_t at = 0; at + len <= bytes->size(); at += len) records.push_back({at, len});
        return records;
    }
    const char end = ebcdic ? '\x25' : '\n';
    char* data = bytes->data();
    const size_t size = bytes->size();
    size_t out = 0, start = 0;
    for (size_t in = 0; in < size; ++in) {
        const char c = data[in];
        if (c == end) {
            records.push_back({start, out - start});
            start = out;
        } else if (c != '\r') {
            data[out++] = c;
        }
    }
    if (out > start) records.push_back({start, out - start});
    bytes->resize(out);
    return records;
}

int FlatFilePrint(Session* s, const std::string& path, const std::string& title) {
    const bool tolmar = s->edition == "Tolmar";
    std::string bytes;
    // Read into room made once: growing the text as it is read copies a large file many times.
    OsFileInfo info;
    if (OsFileInfoGet(path, true, &info) == 0) bytes.reserve(info.size + 1);
    if (OsIsDir(path) || OsFileReadAll(path, &bytes) != 0) {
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
    const std::vector<FlatRecord> records = FlatFileRecords(&bytes, recfm, maxRecLen, ebcdic);
    if (records.empty()) {
        if (!tolmar) ShowMsg(s, "FLATFILEPRINT15", "'%s' has no records to print.", path.c_str());
        return -1;
    }
    // The lines point into the bytes: nothing is copied, and both live until printing ends.
    std::vector<LineRecord> lines(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        LineRecord& l = lines[i];
        l.kind = LineKind::DATA;
        l.ebcdic = ebcdic;
        l.text = records[i].length
                     ? reinterpret_cast<unsigned char*>(bytes.data()) + records[i].offset
                     : nullptr;
        l.length = l.capacity = static_cast<int32_t>(records[i].length);
        if (i > 0) {
            l.prev = &lines[i - 1];
            lines[i - 1].next = &l;
        }
    }
    PrintLines(s, charsetDisplay, &lines.front(), &lines.back(), title, PRINT_ALL);
    return 0;
}
