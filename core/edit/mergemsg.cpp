/*
 * Turns compiler messages into NOTE lines beside the source lines they name. The command strips
 * and unquotes its operand, MergeMessages finds and reads the file, and MergeMessagesText chooses
 * one of two formats from the first line and applies it to the whole text. Each line is parsed
 * into a Message, and NoteInsert adds a note when the base name matches the expected one. The
 * parsers work on views into the text, so it has to outlive the loop.
 */
#include "core/edit/mergemsg.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/edit/labels.h"
#include "core/edit/line.h"
#include "core/edit/linelist.h"
#include "core/edit/rows.h"
#include "core/edit/scroll.h"
#include "core/edit/task.h"
#include "core/session/command.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/os/files.h"

namespace {

// Listing columns (1-based): the line number starts in 66, 76 is blank, 77 a digit, 80 ':'.
constexpr size_t kColNumber = 66, kColBlank = 76, kColDigit = 77, kColColon = 80;
// A value that has reached this takes no further digits, so a long run of digits stays bounded.
constexpr long kLineNumberMax = 2000000000;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Column col (1-based) of a line; a blank beyond its end.
char Col(std::string_view line, size_t col) {
    return col <= line.size() ? line[col - 1] : ' ';
}

// Tested on the first line alone. A line shorter than 66 columns reads as blank there and so is
// never a listing.
bool IsListing(std::string_view first) {
    return IsDigit(Col(first, kColNumber)) && Col(first, kColBlank) == ' ' &&
           IsDigit(Col(first, kColDigit)) && Col(first, kColColon) == ':';
}

// A file name as compared: after the last '/', '\' or ':', cut at the first '.', upper-cased.
std::string BaseName(std::string_view name) {
    size_t start = name.find_first_not_of(" \t");
    if (start == std::string_view::npos) return "";
    name.remove_prefix(start);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
    // Both slashes and the drive colon separate, so c:\src\pay.v2.cbl becomes PAY, the same as
    // pay.cbl.
    size_t sep = name.find_last_of("/\\:");
    if (sep != std::string_view::npos) name.remove_prefix(sep + 1);
    name = name.substr(0, name.find('.'));
    std::string out(name);
    for (char& c : out) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    return out;
}

// A run of digits from pos; false when none. The value stops growing at the limit.
bool Number(std::string_view text, size_t* pos, long* value) {
    size_t p = *pos;
    long n = 0;
    while (p < text.size() && IsDigit(text[p])) {
        if (n < kLineNumberMax) n = n * 10 + (text[p] - '0');
        ++p;
    }
    // Without a digit neither pos nor value is changed.
    if (p == *pos) return false;
    *pos = p;
    *value = n;
    return true;
}

// One message line taken apart.
struct Message {
    // SKIP and BAD differ for the caller: a SKIP line is passed over, a BAD one ends the merge if
    // it names the expected file.
    enum Kind { SKIP, OK, BAD } kind = SKIP;
    std::string base;  // the named file's base name
    long line = 0;
    std::string note;
};

// "name(line[,col]) : text"; SKIP without '(', BAD when the number or ')' is missing.
Message FileFormatLine(std::string_view line) {
    Message m;
    size_t open = line.find('(');
    if (open == std::string_view::npos) return m;
    // Set before the number is parsed, so that the caller can tell a malformed line about this
    // file from one about another.
    m.base = BaseName(line.substr(0, open));
    size_t pos = open + 1;
    m.kind = Message::BAD;
    if (!Number(line, &pos, &m.line)) return m;
    std::string col;
    if (pos < line.size() && line[pos] == ',') {
        size_t c = ++pos;
        while (pos < line.size() && line[pos] != ')') ++pos;
        col = std::string(line.substr(c, pos - c));
    }
    if (pos >= line.size() || line[pos] != ')') return m;
    ++pos;
    while (pos < line.size() && line[pos] == ' ') ++pos;
    while (pos < line.size() && line[pos] == ':') ++pos;
    while (pos < line.size() && line[pos] == ' ') ++pos;
    m.kind = Message::OK;
    m.note = col.empty() ? std::string() : "(Col " + col + ") ";
    m.note += line.substr(pos);
    return m;
}

// A listing line: its first word names the file; the number from column 66, the text after 80.
Message ListingLine(std::string_view line) {
    Message m;
    size_t blank = line.find(' ');
    if (blank == std::string_view::npos) return m;
    m.base = BaseName(line.substr(0, blank));
    m.kind = Message::BAD;
    size_t pos = kColNumber - 1;
    // The digits have to begin exactly in column 66; a line too short for column 80 reads a blank
    // there and is BAD.
    if (Col(line, kColColon) != ':' || !Number(line, &pos, &m.line)) return m;
    m.kind = Message::OK;
    std::string_view rest = line.size() > kColColon ? line.substr(kColColon) : std::string_view();
    size_t text = rest.find_first_not_of(' ');
    if (text != std::string_view::npos) m.note = rest.substr(text);
    return m;
}

// The views point into text. A newline at the very end adds no empty line: "a\r\nb\n" gives a and
// b, while blank lines in between are kept as empty views.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> out;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view l = text.substr(0, end);
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        out.push_back(l);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return out;
}

// The NOTE line above the data line of that ordinal (the Bottom of File line past the end, as
// LOCATE shows it). False after MERGEMSG25 or TEXTBUF5.
bool NoteInsert(Session& s, Task& t, long number, std::string_view note) {
    // The bound is tested before the cast to int, so a huge number goes to the last line and is
    // not narrowed.
    LineRecord* at =
        number <= TaskGetDataLineCount(&t) ? TaskGetDataLine(&t, static_cast<int>(number)) : t.last;
    if (!at) {
        ShowMsg(&s, "MERGEMSG25", "Unable to locate error line.");
        return false;
    }
    note = note.substr(0, note.find_first_of("\r\n"));
    size_t max = static_cast<size_t>(std::max(1, TaskGetMaxRecLen(&t)));
    if (note.size() > max) note = note.substr(0, max);
    LineRecord* line = LineNew(&t, LineKind::NOTE, note);
    if (!line) return false;
    TaskLineInsert(&t, at, line);
    return true;
}

}  // namespace

bool MergeMessagesText(Session& s, Task& t, std::string_view text) {
    // Ordinals are used below, so the rest of the file has to be loaded and any pending
    // renumbering done first.
    s.edit.files.loadRest(&t);
    if (t.renumberNeeded) TaskRenumber(&t);
    const bool modified = t.modified;
    std::vector<std::string_view> lines = Lines(text);
    std::string expected;
    size_t from = 0;
    bool listing = !lines.empty() && IsListing(lines[0]);
    if (listing) {
        expected = BaseName(t.fileName);
    } else if (!lines.empty()) {
        // A first line that is itself a message names its file and is merged with the others.
        Message first = FileFormatLine(lines[0]);
        if (first.kind == Message::OK) {
            expected = first.base;
        } else {
            expected = BaseName(lines[0]);
            from = 1;
        }
    }
    int notes = 0;
    // Nothing is left when the text is empty or holds only the line that names the file.
    if (!listing && lines.size() <= from) {
        ShowMsg(&s, "MERGEMSG5", "No error messages.");
        return false;
    }
    for (size_t i = from; i < lines.size(); ++i) {
        Message m = listing ? ListingLine(lines[i]) : FileFormatLine(lines[i]);
        // Comes before the BAD test, so a malformed line for another file does not stop the merge.
        if (m.kind == Message::SKIP || m.base != expected) continue;
        if (m.kind == Message::BAD) {
            if (listing)
                ShowMsg(&s, "MERGEMSG10", "Message file not in correct format");
            else
                ShowMsg(&s, "MERGEMSG15",
                        "Message file not in format: file-name(line-number) : ...msg...");
            // Leaves the loop, not the method: notes already inserted stay and are shown.
            break;
        }
        if (m.line < 1) {
            ShowMsg(&s, "MERGEMSG30", "Line number must be greater than 0.");
            break;
        }
        if (!NoteInsert(s, t, m.line, m.note)) break;
        ++notes;
    }
    if (notes == 0) {
        ShowMsg(&s, "MERGEMSG35",
                "No error message lines qualified for merge.\n\nMake sure file is in Micro Focus "
                "or Microsoft error message format.");
        return false;
    }
    // The rows are rebuilt with the new notes first; LOCATE then runs from the top of the file.
    FrameRebuild(&t);
    ScrollTop(&t);
    LocateCommand(&t, "SPECIAL");
    // The flag as it was before the notes, so that merging alone does not make the task count as
    // changed.
    t.modified = modified;
    return true;
}

// A name without a slash is looked for in the task's folder, or in ZDSNPATH when the task has
// none; sub/msgs.txt is used as it stands.
bool MergeMessages(Session& s, Task& t, const std::string& fileName) {
    if (fileName.find_first_not_of(' ') == std::string::npos) {
        ShowMsg(&s, "MERGEMSG45", "Command requires file name.");
        return false;
    }
    std::string path = fileName;
    if (path.find('/') == std::string::npos)
        path = OsPathJoin(t.folder.empty() ? VarGet(&s, "ZDSNPATH") : t.folder, path);
    std::string text;
    if (OsFileReadAll(path, &text) != 0) {
        ShowMsg(&s, "MERGEMSG40", "Unable to open error message file '%s'", path.c_str());
        return false;
    }
    return MergeMessagesText(s, t, text);
}

int MergeMsgCommand(Session* s, Task* task, std::string_view operands) {
    size_t start = operands.find_first_not_of(' ');
    size_t end = operands.find_last_not_of(' ');
    std::string name = start == std::string_view::npos
                           ? std::string()
                           : CommandUnquote(operands.substr(start, end - start + 1));
    return MergeMessages(*s, *task, name) ? 0 : -1;
}
