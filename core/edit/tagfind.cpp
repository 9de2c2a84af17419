/*
 * Turns the name at the cursor into a jump. TagFindCommand checks its variables, operand and
 * cursor in turn, KeyAt cuts the name out of the line, and the tag file is read through
 * TagLookupLine until a line fits both name and kind. The flags of the lines read are gathered so
 * that a failure can tell how far the search got. A hit in the current file goes to JumpInFile; a
 * hit elsewhere starts another instance that runs a FIND for the same pattern.
 */
#include "core/edit/tagfind.h"

#include <fstream>

#include "core/edit/find_walk.h"
#include "core/edit/line.h"
#include "core/edit/task.h"
#include "core/session/command.h"
#include "core/session/instance.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"

namespace {

constexpr size_t kTagKeyMax = 64;

// Control characters count as delimiters, tabs among them. The underscore is not in the list, so
// my_name stays one name.
bool IsDelimiter(unsigned char c) {
    if (c < 0x20) return true;
    static constexpr std::string_view kDelims = "~`!@#$%^&*()-+={}[]|:;<>,.?/\\ ";
    return kDelims.find(static_cast<char>(c)) != std::string_view::npos;
}

char UpperChar(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The name at 0-based column col of the text: on a delimiter, the name after it.
std::string KeyAt(std::string_view text, size_t col) {
    // In "x = foo(bar)" a col of 5 gives foo, and 7, the opening parenthesis, gives bar. The
    // caller must keep col inside the text, since text[col] is read at once.
    size_t start = col;
    if (IsDelimiter(static_cast<unsigned char>(text[col]))) {
        start = col + 1;
    } else {
        while (start > 0 && !IsDelimiter(static_cast<unsigned char>(text[start - 1]))) --start;
    }
    size_t end = start;
    while (end < text.size() && end - start < kTagKeyMax &&
           !IsDelimiter(static_cast<unsigned char>(text[end])))
        ++end;
    return std::string(text.substr(start, end - start));
}

std::string Unescape(std::string_view p) {
    std::string out;
    out.reserve(p.size());
    for (size_t i = 0; i < p.size(); ++i) {
        // Skipping the first backslash and copying what follows keeps a character from being read
        // twice: two backslashes and a slash become one backslash and a slash. A backslash before
        // another character stays.
        if (p[i] == '\\' && i + 1 < p.size() && (p[i + 1] == '/' || p[i + 1] == '\\')) ++i;
        out += p[i];
    }
    return out;
}

// The in-file jump: the first data line holding the pattern, as it stands, from the top.
bool JumpInFile(Task* task, const std::string& pattern) {
    for (LineRecord* l = task->first; l; l = l->next) {
        if (l->kind != LineKind::DATA) continue;
        std::string_view text(reinterpret_cast<const char*>(l->text),
                              static_cast<size_t>(l->length));
        size_t at = text.find(pattern);
        if (at == std::string_view::npos) continue;
        FindCursorPlace(task, l, static_cast<int>(at) + 1, static_cast<int>(pattern.size()));
        return true;
    }
    return false;
}

}  // namespace

TagLookup TagLookupLine(std::string_view line, std::string_view key, char selector) {
    TagLookup r;
    // The blank after the key is part of the test, so main does not match a line for mainLoop.
    if (line.size() <= key.size() || line.substr(0, key.size()) != key ||
        (line[key.size()] != ' ' && line[key.size()] != '\t'))
        return r;
    r.keyFound = true;
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    size_t i = key.size();
    while (i < line.size() && blank(line[i])) ++i;
    size_t fileEnd = i;
    while (fileEnd < line.size() && !blank(line[fileEnd])) ++fileEnd;
    std::string_view file = line.substr(i, fileEnd - i);
    // Searched from the end of the file name, so slashes in a path are not taken for the start of
    // the pattern. Unless ^ follows the slash, the result goes back with just keyFound set.
    size_t slash = line.find('/', fileEnd);
    if (slash == std::string_view::npos || slash + 1 >= line.size() || line[slash + 1] != '^')
        return r;
    size_t from = slash + 2;
    size_t end = std::string_view::npos;
    // The four characters must also be followed by a blank; otherwise they are taken as source
    // text and the search goes on one character later. In main TAB src/a.c TAB /^int main()$/;"
    // TAB f the pattern is int main() and the kind is f.
    for (size_t at = line.find("$/;\"", from); at != std::string_view::npos;
         at = line.find("$/;\"", at + 1)) {
        if (at + 4 < line.size() && blank(line[at + 4])) {
            end = at;
            break;
        }
    }
    if (end == std::string_view::npos) return r;
    r.patternFound = true;
    size_t k = end + 4;
    while (k < line.size() && blank(line[k])) ++k;
    // Just the first character of the field is compared, so f also fits function.
    if (k < line.size() && UpperChar(line[k]) == UpperChar(selector)) {
        r.found = true;
        r.file = std::string(file);
        r.pattern = Unescape(line.substr(from, end - from));
    }
    return r;
}

int TagFindCommand(Session* s, Task* task, std::string_view ops) {
    const std::string action = VarGet(s, "ZCTAGSACTION");
    if (action.empty()) {
        ShowMsg(s, "TAGFIND5",
                "variable ZCTAGSACTION must be set to 'browse' or 'edit' before using TAGFIND.");
        return -1;
    }
    const std::string tagFile = VarGet(s, "ZCTAGSFILE");
    if (tagFile.empty()) {
        ShowMsg(s, "TAGFIND10",
                "variable ZCTAGSFILE must be set to fully qualified name of CTAGS index file "
                "before using TAGFIND.");
        return -1;
    }
    if (ops.empty()) {
        ShowMsg(s, "TAGFIND20", "missing required parameter, correct form:  TAGFIND  selector");
        return -1;
    }
    size_t i = ops.find_first_not_of(' ');
    if (i == std::string_view::npos) {
        ShowMsg(s, "TAGFIND18", "missing required parameter, correct form:  TAGFIND  selector");
        return -1;
    }
    const char selector = UpperChar(ops[i]);
    // A second letter counts as another parameter too: "fn" ends here.
    if (ops.find_first_not_of(' ', i + 1) != std::string_view::npos) {
        ShowMsg(s, "TAGFIND15", "too many parameters, correct form:  TAGFIND  selector");
        return -1;
    }

    const int row = task->cursorRow;
    const int lcmd = TaskGetLcmdWidth(task);
    if (row <= 0 || task->cursorCol <= lcmd) {
        ShowMsg(s, "TAGFIND40", "cursor must be in data area.");
        return -1;
    }
    LineRecord* line = row <= kFrameRowsMax ? task->rows[static_cast<size_t>(row - 1)] : nullptr;
    if (!line) {
        ShowMsg(s, "TAGFIND35", "cursor must be in data area.");
        return -1;
    }
    if (line->kind != LineKind::DATA) {
        ShowMsg(s, "TAGFIND30", "cursor must be on text line.");
        return -1;
    }
    // Cursor column 12 with a command area of 7 and 20 columns scrolled off is data column 25.
    const int col = task->cursorCol - lcmd + task->horzOffset;  // 1-based
    // Keeps col - 1 inside the text as KeyAt needs; an empty line is turned away here as well.
    if (col > line->length) {
        ShowMsg(s, "TAGFIND25", "cursor beyond end of line.");
        return -1;
    }
    std::string_view text(reinterpret_cast<const char*>(line->text),
                          static_cast<size_t>(line->length));
    const std::string key = KeyAt(text, static_cast<size_t>(col - 1));

    std::ifstream in(tagFile, std::ios::binary);
    if (!in) {
        ShowMsg(s, "TAGFIND45", "unable to open CTAGS database '%s'", tagFile.c_str());
        return -1;
    }
    TagLookup found;
    std::string tagLine;
    while (std::getline(in, tagLine)) {
        // The stream is binary, so a file with CR LF ends leaves the CR on the line.
        if (!tagLine.empty() && tagLine.back() == '\r') tagLine.pop_back();
        TagLookup r = TagLookupLine(tagLine, key, selector);
        // A name can have several tags. The flags add up over them, so the messages below report
        // the furthest step that some line reached.
        found.keyFound |= r.keyFound;
        found.patternFound |= r.patternFound;
        if (r.found) {
            found.found = true;
            found.file = std::move(r.file);
            found.pattern = std::move(r.pattern);
            break;
        }
    }
    if (!found.keyFound) {
        ShowMsg(s, "TAGFIND50", "key '%s' not found.", key.c_str());
        return -1;
    }
    if (!found.patternFound) {
        ShowMsg(s, "TAGFIND55", "found key but did not find 'exact match' string.");
        return -1;
    }
    if (!found.found) {
        ShowMsg(s, "TAGFIND60", "found key, but did not find selector.");
        return -1;
    }

    // A relative name is joined to the folder of the edited file, which ends in a slash: /w/ and
    // src/a.c give /w/src/a.c.
    const std::string target =
        found.file.empty() || found.file[0] == '/' ? found.file : TaskGetFolder(task) + found.file;
    if (target == TaskGetFileSpec(task)) {
        JumpInFile(task, found.pattern);
        ShowMsg(s, "TAGFIND65", "Target key in current file.");
        return 0;
    }
    // The pattern reaches the new instance as one quoted operand, the path as its own argument.
    const std::string commands =
        "FIND " + CommandQuote(found.pattern) + ";.ctags;locate .ctags;reset;reset label;cursor";
    std::vector<std::string> args{s->programPath};
    // The first letter alone decides: b browses, and any other value opens the target without -B.
    if (action[0] == 'b' || action[0] == 'B')
        args.push_back("-B" + target);
    else
        args.push_back(target);
    args.push_back("-S" + commands);
    if (InstanceStartArgs(s, InstancePlace::Window, args) != 0) {
        ShowMsg(s, "TAGFIND70", "unable launch process for browse/edit of source file.");
        return -1;
    }
    return 0;
}
