/*
 * Reads a chosen file once from start to end, counting its bytes by value and measuring the
 * stretches between LFs, then turns the counts into a text report and opens that report in the
 * editor's browse mode. Control runs from the command through the file chooser to the scan, the
 * text and the editor. The counts struct is all that passes from the scan to the text, so either
 * step can be used alone. A file that cannot be read or a report that cannot be written ends in a
 * message and -1.
 */
#include "core/files/filescan.h"

#include <vector>

#include "core/edit/task.h"
#include "core/files/filebytes.h"
#include "core/files/fileopen.h"
#include "core/files/flist_report.h"
#include "core/session/dialogs.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "platform/os/tempfile.h"

namespace {

constexpr size_t kReadBlock = size_t{1} << 20;

// The label of a control character, 13 wide.
std::string ControlLabel(int b) {
    static const char* const kNames[32] = {
        "NUL",   nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "BELL",
        "BS",    "TAB",   "LF",    nullptr, "FF",    "CR",    nullptr, nullptr,
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        nullptr, nullptr, "EOF",   "ESC",   nullptr, nullptr, nullptr, nullptr};
    char hex[8];
    std::snprintf(hex, sizeof hex, "x%02X: ", b);
    std::string label = kNames[b] ? "(" + std::string(kNames[b]) + ")" + hex : std::string(hex);
    // The subtraction is unsigned, so a label must never be longer than 13. The longest,
    // "(BELL)x07: ", has 11 characters; "(LF)x0A: " has 9 and gets 4 blanks in front. A new name
    // may have up to 6 letters.
    return std::string(13 - label.size(), ' ') + label;
}

}  // namespace

int FileScanCount(const std::string& path, FileScanCounts* counts) {
    *counts = FileScanCounts{};
    FileBytesIn in;
    if (FileBytesOpen(&in, path) != 0) return -1;
    std::vector<unsigned char> buf(kReadBlock);
    uint64_t hist[256] = {};
    uint64_t current = 0, lines = 0;
    for (;;) {
        long long n = FileBytesRead(&in, reinterpret_cast<char*>(buf.data()), buf.size());
        if (n < 0) return -1;
        const unsigned char* p = buf.data();
        const unsigned char* end = p + n;
        for (; p < end; ++p) {
            unsigned char b = *p;
            ++hist[b];
            // Control characters add nothing to the length, so the CR of a CR LF pair is not
            // measured: the bytes A, B, TAB, C, CR, LF make a record of length 3.
            if (b >= 0x20) {
                ++current;
            } else if (b == '\n') {
                ++lines;
                // The first of equal lengths stays.
                if (current > counts->longestLength) {
                    counts->longestLength = current;
                    counts->longestNumber = lines;
                }
                current = 0;
            }
        }
        counts->total += static_cast<uint64_t>(n);
        // A block shorter than asked for is taken as the end. A file of exactly 1 MiB therefore
        // needs a second read, which gives 0 bytes.
        if (static_cast<size_t>(n) < buf.size()) break;
    }
    for (int b = 0; b < 32; ++b) counts->control[b] = hist[b];
    return 0;
}

std::string FileScanReport(std::string_view path, const FileScanCounts& c) {
    const std::string dashes =
        "  ----------------------------------------------------------------------\n";
    std::string r = "\n" + dashes + "  Scan results for file:\n\n  " + std::string(path) + "\n\n" +
                    dashes + "\n";
    r += "  Total bytes in file: " + FormatCommaNumber(c.total) + "\n\n";
    const uint64_t lf = c.control[0x0A], cr = c.control[0x0D];
    // Only files holding both characters are compared: 10 LFs with 9 CRs get the warning, 10 LFs
    // with no CR get a record total.
    if (lf > 0 && cr > 0 && lf != cr) {
        r += "  RECFM=V, number of CR characters does not match number of LF characters.\n";
        r += "           This file may be corrupted.\n\n";
    } else if (lf > 0 || cr > 0) {
        r += "  RECFM=V, total records: " + FormatCommaNumber(lf > 0 ? lf : cr) + "\n\n";
    }
    r += "  RECFM=V, longest record number: " + FormatCommaNumber(c.longestNumber) + "\n\n";
    r += "  RECFM=V, longest record length: " + FormatCommaNumber(c.longestLength) + "\n\n";
    r += "  Totals for control characters x00 through x1F:\n\n";
    for (int b = 0; b < 32; ++b) r += ControlLabel(b) + FormatCommaNumber(c.control[b]) + "\n";
    r += "\n";
    return r;
}

int FileScanFile(Session* s, const std::string& path) {
    FileScanCounts counts;
    if (FileScanCount(path, &counts) != 0) {
        ShowMsg(s, "", "Could not open file for scan:\n\n%s", path.c_str());
        return -1;
    }
    const std::string report = FileReportPath(s, "VEKfilescan.txt");
    if (OsWriteFileWhole(report, FileScanReport(path, counts)) != 0) {
        ShowMsg(s, "", "Unble to open temp file for write:\n\n%s", report.c_str());
        return -1;
    }
    return FileOpenInEditor(s, report, 'B');
}

void FileScan(Session* s) {
    std::string path;
    if (EditIsTolmar(s))
        FileBrowseTitled(s, &path, "File Scan", SessionGetInstallRoot(s), "*.*");
    else
        FileBrowse(s, &path, SessionGetInstallRoot(s), "*.*");
    // A path still empty after the chooser means that nothing was picked, so the command ends
    // without a message.
    if (path.empty()) return;
    FileScanFile(s, path);
}

void FileScanCommand(Session* s, std::string_view operands) {
    (void)operands;
    FileScan(s);
}
