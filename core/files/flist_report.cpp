/*
 * Builds the text report of the session's current file list in memory and, on request, writes it
 * out in one go. FlistReportText reads the list and its listing without changing them: it boxes a
 * title, adds the directory rows and then the file rows, and boxes the totals. FlistWriteText
 * takes that string and passes it to the file writer only when there is something in it. The
 * edition of the session decides the leading characters and how a row is trimmed.
 */
#include "core/files/flist_report.h"

#include <cerrno>

#include "core/files/dirlist.h"
#include "core/files/flist.h"
#include "core/session/cmdtables.h"
#include "core/session/frame.h"
#include "core/session/frontend.h"
#include "core/session/session.h"
#include "platform/os/tempfile.h"

namespace {

// "//" and the text, between two lines of "//" and as many dashes as the text has characters.
void Box(std::string* out, std::string_view text, std::string_view lead) {
    // The dashes are counted from text alone, not from lead. With the lead "//" the rule and the
    // text line are equally long; with "// " the text line runs one character further.
    std::string dashes = "//" + std::string(text.size(), '-') + "\n";
    *out += dashes;
    *out += lead;
    *out += text;
    *out += '\n';
    *out += dashes;
}

}  // namespace

std::string FormatCommaNumber(uint64_t n) {
    std::string digits = std::to_string(n);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three: 1234567 has 6
        // left at i = 1 and 3 left at i = 4, giving "1,234,567". The test i > 0 keeps 123456 from
        // starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string FlistReportText(Session* s) {
    FlistWindow* list = FlistCurrent(s);
    if (!list || !list->listing) return std::string();
    const DirListRoot* root = list->listing;
    const bool tolmar = SessionIsTolmar(s);
    std::string title = tolmar ? "" : " ";
    if (root->multiPath) {
        title += "Multi-path File List:  " + root->fileMask;
    } else {
        // A list without a path is shown under "/", and the empty test must come before back().
        std::string p = list->paths.empty() ? std::string() : list->paths.front();
        if (p.empty() || p.back() != '/') p += '/';
        title += "File List:  " + p + root->fileMask;
    }
    if (!list->findText.empty()) title += "  (" + list->findText + ")";
    std::string out = "\n";
    Box(&out, title, tolmar ? "// " : "//");
    out += '\n';
    // The hook may be unset or may decline an entry by returning false; the row is then just the
    // entry's name.
    auto rowHook = Frontend(s).flistReportRow;
    for (bool dirs : {true, false}) {
        for (const DirEntry* e : dirs ? root->dirs : root->files) {
            if (e->hidden || e->isMarker) continue;
            std::string row;
            if (rowHook && rowHook(s, list, e, &row)) {
                // The Lumira rows lose the line-command column: from the fifth character for a
                // directory (one blank stays before the name), the sixth for a file.
                if (!tolmar) row = row.size() > (dirs ? 4u : 5u) ? row.substr(dirs ? 4 : 5) : "";
            } else {
                row = (dirs && !tolmar ? " " : "") + e->name;
            }
            out += row;
            out += '\n';
        }
    }
    out += '\n';
    // The totals are the list's own fields, not a tally of the rows written above. A sort order
    // other than 'A' is shown as DESCENDING.
    std::string counts = std::string(tolmar ? "" : " ") + "Dirs(" +
                         FormatCommaNumber(static_cast<uint64_t>(list->dirsShown)) + ")  Files(" +
                         FormatCommaNumber(static_cast<uint64_t>(list->filesShown)) + ")  Bytes(" +
                         FormatCommaNumber(list->bytesShown) + ")  " +
                         (tolmar ? "SortBy(" : "SorteBy(") + root->sortField +
                         (root->sortOrder == 'A' ? "" : " DESCENDING") + ")";
    Box(&out, counts, tolmar ? "// " : "//");
    return out;
}

int FlistWriteText(Session* s, const std::string& path) {
    std::string text = FlistReportText(s);
    // A report starts with a newline, so empty text can only mean that there was no list or
    // listing.
    if (text.empty()) return ENOENT;
    return OsWriteFileWhole(path, text);
}
