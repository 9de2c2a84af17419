/*
 * Reads a macro source file into the compile block as a linked list of SourceLine records, with
 * the lines of an included file standing where its #include line was. PreprocessFile finds and
 * loads one file, ReadLines splits it, and an include line leads back to PreprocessFile, so
 * nesting is plain recursion. The records point into the text kept in b->files instead of copying
 * it, so that text must stay unchanged and in place while the lines are in use.
 */
#include "core/macro/preprocess.h"

#include <new>

#include "core/macro/compblk.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/zpath.h"
#include "platform/os/env.h"
#include "platform/os/files.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The name of an include line ("#include " after leading blanks), or the reason it has none.
enum class IncludeKind { None, Name, NoQuote, NoEnd };
// For two blanks and then #include "abc.mac", the keyword match ends at index 11, the opening
// quote, and the name runs from 12 up to the closing quote at 19: 7 characters. The space after
// #include is part of the match, so with a tab there the line counts as ordinary text.
IncludeKind IncludeName(std::string_view line, std::string_view* name) {
    size_t i = 0;
    while (i < line.size() && IsBlank(line[i])) ++i;
    constexpr std::string_view kInclude = "#include ";
    if (line.substr(i, kInclude.size()) != kInclude) return IncludeKind::None;
    i += kInclude.size();
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i >= line.size() || (line[i] != '"' && line[i] != '<')) return IncludeKind::NoQuote;
    const char close = line[i] == '"' ? '"' : '>';
    size_t end = line.find(close, i + 1);
    size_t lineEnd = line.find_first_of("\r\n", i + 1);
    // lineEnd is npos when the line has no line end, and then a closing mark that was found passes
    // the comparison.
    if (end == std::string_view::npos || end > lineEnd) return IncludeKind::NoEnd;
    *name = line.substr(i + 1, end - i - 1);
    return IncludeKind::Name;
}

bool AlreadyRead(const CompBlk* b, const std::string& name) {
    for (const MacroFile& f : b->files)
        if (f.name == name) return true;
    return false;
}

int PreprocessFile(CompBlk* b, std::string_view fileName);

// Stores the lines of the file just read (the last of b->files), following its includes.
int ReadLines(CompBlk* b, MacroFile& file) {
    Session* s = CompBlkGetSession(b);
    std::string_view text = file.text;
    int32_t number = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        // A line keeps its '\n', and a last line without one runs to the end of the text: "a\nbc"
        // gives "a\n" and "bc".
        end = end == std::string_view::npos ? text.size() : end + 1;
        std::string_view line = text.substr(pos, end - pos);
        pos = end;
        // Include lines count although they are not stored, so the numbers of later lines still
        // match the file.
        ++number;
        std::string_view name;
        switch (IncludeName(line, &name)) {
            case IncludeKind::None: {
                void* p = CompBlkAlloc(b, 1, sizeof(SourceLine));
                if (!p) {
                    ShowMsg(s, "XMAC-PREPROC20", "Unable to read macro %s", file.name.c_str());
                    return -1;
                }
                auto* sl = new (p) SourceLine();
                sl->lineNumber = number;
                sl->file = &file;
                sl->text = line.data();
                sl->length = static_cast<int32_t>(line.size());
                SListAppend(&b->sourceLines, sl);
                b->curLine = sl;
                break;
            }
            case IncludeKind::NoQuote:
                ShowMsg(s, "XMAC-PREPROC15",
                        "#include name must be enclosed in double quotes or <>");
                return -1;
            case IncludeKind::NoEnd:
                ShowMsg(s, "XMAC-PREPROC5", "#include name missing end quote or >");
                return -1;
            case IncludeKind::Name: {
                std::string upper = AsciiUpper(name);
                // A file still being read counts too: an include of it would never end.
                if (AlreadyRead(b, upper)) {
                    ShowMsg(s, "XMAC-PREPROC10", "Already processed #include for %s",
                            upper.c_str());
                    break;
                }
                PreprocessFile(b, upper);  // a failure has its message; the reading goes on
                break;
            }
        }
    }
    return 0;
}

int PreprocessFile(CompBlk* b, std::string_view fileName) {
    Session* s = CompBlkGetSession(b);
    std::string name(fileName);
    if (name.size() > kMacroNameMax) {
        ShowMsg(s, "XMAC-PREPROC25", "Macro source file name too long, %s", name.c_str());
        return -1;
    }
    bool inFolder = false;
    std::string path = MacroFileFind(b, name, &inFolder);
    // The ownership check concerns only a file found in the block's folder while folderIsContext
    // is set.
    if (!path.empty() && inFolder && b->folderIsContext && !MacroFileTrusted(path)) {
        ShowMsg(s, "XMAC-PREPROC30",
                "Macro file not read: it is not owned by you or root, or others may write "
                "it:\n\n%s",
                path.c_str());
        return -1;
    }
    std::string text;
    if (path.empty() || OsFileReadAll(path, &text) != 0) {
        ShowMsg(s, "XMAC-PREPROC20", "Unable to read macro %s", name.c_str());
        return -1;
    }
    // The entry goes in before its lines are read, so that AlreadyRead finds a file that includes
    // itself. Nested includes append to b->files while this reference and the line pointers are in
    // use, so the container must not move its elements when it grows.
    b->files.push_back({name, path, std::move(text), true});
    MacroFile& file = b->files.back();
    int rc = ReadLines(b, file);
    file.reading = false;
    return rc;
}

}  // namespace

std::string MacroFileFind(CompBlk* b, std::string_view fileName, bool* inFolder) {
    *inFolder = false;
    if (!FilePathNameIsSafe(fileName)) return "";
    if (!b->folder.empty()) {
        std::string found = FileFindInFolder(b->folder, fileName);
        // A match in the folder that is not a file does not end the search, which goes on along
        // ZPATH.MACROS.
        if (!found.empty() && OsIsFile(found)) {
            *inFolder = true;
            return found;
        }
    }
    Session* s = CompBlkGetSession(b);
    if (!s) return "";
    std::string found = FilePathSearch(s, "ZPATH.MACROS", fileName);
    return !found.empty() && OsIsFile(found) ? found : "";
}

bool MacroFileTrusted(const std::string& path) {
    OsFileInfo info;
    if (OsFileInfoGet(path, true, &info) != 0) return false;
    // 02 is the write bit for others: mode 0664 gives 0 and passes, 0666 gives 2 and fails.
    return (info.owner == OsUserId() || info.owner == 0) && (info.mode & 02) == 0;
}

// The result speaks for this file alone: a failed include has shown its message and leaves it at
// 0.
int Preprocess(CompBlk* b, std::string_view fileName) {
    return PreprocessFile(b, fileName);
}
