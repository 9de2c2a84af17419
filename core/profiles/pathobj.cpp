/*
 * Moves keyword and value texts between caller-owned strings and small line-based files, and lists
 * such files folder by folder. Reading and writing each exist as a pointer-array form that does
 * the work and a vector form that only builds the arrays for it. Files are opened through
 * FileOpenByPath and closed or put in place by FileCommit. The listing runs from PObjFolderWalk,
 * which gathers file names, to PObjListRows, which drops repeated names and fetches descriptions
 * with PObjReadKey, and PObjListFlatten makes one list of the result.
 */
#include "core/profiles/pathobj.h"

#include <algorithm>
#include <cstdio>

#include "core/profiles/pathsearch.h"
#include "core/session/keycmd.h"
#include "core/session/msg.h"
#include "core/session/session.h"
#include "core/session/var.h"
#include "platform/os/dirscan.h"

namespace {

// One line of stream without its line feed (or CR LF); false at the end of the file. A whole
// line is read however long it is, so that an over-long one is reported, not split in two.
bool ReadLine(std::FILE* stream, std::string* line) {
    line->clear();
    int c;
    // Tells an empty line from the end of the file: both leave line empty, but only the first has
    // read a character. A last line without a line feed still counts as a line.
    bool any = false;
    while ((c = std::getc(stream)) != EOF) {
        any = true;
        if (c == '\n') break;
        line->push_back(static_cast<char>(c));
    }
    if (!line->empty() && line->back() == '\r') line->pop_back();
    return any;
}

constexpr size_t kListFoldersMax = 4;
constexpr size_t kListNameColumn = 17;

bool IsTolmar(const Session* s) {
    return s && s->edition == "Tolmar";
}

}  // namespace

int PObjRead(Session* s, std::string_view listVar, std::string_view name, std::string_view ext,
             int n, std::string* const keywords[], std::string* const values[]) {
    if (n < 1) return 0;
    // All keywords are tested and cleared before the values are, so a null pointer is reported
    // before the file is opened and no pair keeps text from an earlier call once reading starts.
    for (int i = 0; i < n; ++i) {
        if (!keywords || !keywords[i]) {
            ShowMsg(s, "POBJMGR5", "%s",
                    IsTolmar(s) ? "PObjRead: internal error, null keyword pointer."
                                : "PobjRead: internal error, null keyword pointer.");
            return -1;
        }
        keywords[i]->clear();
    }
    for (int i = 0; i < n; ++i) {
        if (!values || !values[i]) {
            ShowMsg(s, "POBJMGR10", "PObjRead: internal error, null value pointer");
            return -1;
        }
        values[i]->clear();
    }
    std::string fileName = std::string(name) + std::string(ext);
    std::unique_ptr<PathFile> file = FileOpenByPath(s, listVar, fileName, "r");
    if (!file) {
        ShowMsg(s, "POBJMGR25", "PObjRead: unable to open control file '%s' for read.",
                fileName.c_str());
        return -1;
    }
    int result = 0;
    std::string line;
    // The count is tested first, so no line beyond the n wanted is read.
    for (int i = 0; i < n && ReadLine(file->stream, &line); ++i) {
        // Only the first '=' splits the line: "A=B=C" gives keyword A and value "B=C". A line
        // without one becomes a keyword with an empty value.
        size_t eq = line.find('=');
        std::string keyword = line.substr(0, eq);
        std::string value = eq == std::string::npos ? std::string() : line.substr(eq + 1);
        if (keyword.size() > kPObjKeywordMax) {
            ShowMsg(s, "POBJMGR20",
                    "PObjRead: control file '%s', keyword '%s' exceeds max length allowed.",
                    fileName.c_str(), keyword.c_str());
            // Pair i stays cleared, the earlier pairs keep their text, and leaving by break still
            // reaches the FileCommit that closes the file.
            result = -1;
            break;
        }
        if (value.size() > kPObjValueMax) {
            ShowMsg(s, "POBJMGR15",
                    "PObjRead: control file '%s', keyword '%s' has value which exceeds max "
                    "length allowed.",
                    fileName.c_str(), keyword.c_str());
            result = -1;
            break;
        }
        *keywords[i] = std::move(keyword);
        *values[i] = std::move(value);
    }
    FileCommit(file.get());
    return result;
}

int PObjRead(Session* s, std::string_view listVar, std::string_view name, std::string_view ext,
             std::vector<PObjKeyValue>* pairs) {
    // The arrays point into the elements of pairs, which must not be resized during the call; the
    // inner call only assigns to the strings.
    std::vector<std::string*> keywords, values;
    for (PObjKeyValue& pair : *pairs) {
        keywords.push_back(&pair.keyword);
        values.push_back(&pair.value);
    }
    return PObjRead(s, listVar, name, ext, static_cast<int>(pairs->size()), keywords.data(),
                    values.data());
}

int PObjWrite(Session* s, std::string_view listVar, std::string_view name, std::string_view ext,
              int n, const std::string* const keywords[], const std::string* const values[]) {
    if (n < 1) return 0;
    std::string fileName = std::string(name) + std::string(ext);
    std::unique_ptr<PathFile> file = FileOpenByPath(s, listVar, fileName, "w");
    if (!file) {
        ShowMsg(s, "POBJMGR40", "PObjWrite: unable to open control file '%s' for write.",
                fileName.c_str());
        return -1;
    }
    for (int i = 0; i < n; ++i) {
        // A bad call leaves the old file whole: the temporary file goes with `file`.
        if (!keywords || !keywords[i]) {
            ShowMsg(s, "POBJMGR35", "PObjWrite: internal error, null keyword pointer.");
            return -1;
        }
        if (!values || !values[i]) {
            ShowMsg(s, "POBJMGR30", "PObjWrite: internal error, null value pointer.");
            return -1;
        }
        std::string line = *keywords[i] + "=" + *values[i] + "\n";
        std::fwrite(line.data(), 1, line.size(), file->stream);
    }
    // Only now is the old file replaced; on failure the message is the same as for a failed open.
    if (FileCommit(file.get()) != 0) {
        ShowMsg(s, "POBJMGR40", "PObjWrite: unable to open control file '%s' for write.",
                fileName.c_str());
        return -1;
    }
    return 0;
}

int PObjWrite(Session* s, std::string_view listVar, std::string_view name, std::string_view ext,
              const std::vector<PObjKeyValue>& pairs) {
    std::vector<const std::string*> keywords, values;
    for (const PObjKeyValue& pair : pairs) {
        keywords.push_back(&pair.keyword);
        values.push_back(&pair.value);
    }
    return PObjWrite(s, listVar, name, ext, static_cast<int>(pairs.size()), keywords.data(),
                     values.data());
}

void PObjReadKey(Session* s, std::string_view listVar, std::string_view name, std::string_view ext,
                 std::string_view keyword, std::string* out) {
    out->clear();
    std::unique_ptr<PathFile> file =
        FileOpenByPath(s, listVar, std::string(name) + std::string(ext), "r");
    if (!file) return;
    std::string line;
    while (ReadLine(file->stream, &line)) {
        // The size test comes first because the character after the keyword is looked at: keyword
        // "DESC" does not match "DESCRIPTION=x", where that character is 'R'.
        if (line.size() > keyword.size() && line.compare(0, keyword.size(), keyword) == 0 &&
            line[keyword.size()] == '=') {
            *out = line.substr(keyword.size() + 1, kPObjKeyValueMax);
            break;
        }
    }
    FileCommit(file.get());
}

std::vector<PObjFolderFiles> PObjFolderWalk(Session* s, std::string_view listVar,
                                            std::string_view ext, size_t foldersMax) {
    const std::string suffix = AsciiUpper(ext);
    std::vector<PObjFolderFiles> out;
    const std::string list = VarGet(s, listVar);
    size_t i = 0;
    // The limit counts the folders stored, so empty entries do not use it up: with a limit of 2,
    // ";A;;B;C" gives A and B.
    while (i < list.size() && (foldersMax == 0 || out.size() < foldersMax)) {
        size_t end = list.find(';', i);
        if (end == std::string::npos) end = list.size();
        PObjFolderFiles f;
        f.folder = list.substr(i, end - i);
        i = end + 1;
        if (f.folder.empty()) continue;
        f.listed = OsDirScan(f.folder, [&](const OsDirItem& item) {
                       const std::string& name = item.name;
                       // The name must be longer than the suffix, so a file named by the extension
                       // alone is left out.
                       if (!item.isDir && name.size() > suffix.size() &&
                           AsciiUpper(name.substr(name.size() - suffix.size())) == suffix)
                           f.files.push_back(name);
                       return true;
                   }) == 0;
        // The upper-cased names alone decide the order, so names differing only in case may come
        // in either order.
        std::sort(f.files.begin(), f.files.end(), [](const std::string& a, const std::string& b) {
            return AsciiUpper(a) < AsciiUpper(b);
        });
        out.push_back(std::move(f));
    }
    return out;
}

std::vector<PObjFolderRows> PObjListRows(Session* s, std::string_view listVar, std::string_view ext,
                                         std::string_view describeKey) {
    std::vector<PObjFolderRows> out;
    std::vector<std::string> seen;  // upper-case names listed so far
    // A folder that cannot be read still has its place (an empty one).
    for (const PObjFolderFiles& walked : PObjFolderWalk(s, listVar, ext, kListFoldersMax)) {
        PObjFolderRows f;
        f.folder = walked.folder;
        for (const std::string& file : walked.files) {
            const std::string stem = file.substr(0, file.size() - ext.size());
            const std::string upper = AsciiUpper(stem);
            // The first file met with a name wins, whether the second is in a later folder or in
            // the same one under another case.
            if (std::find(seen.begin(), seen.end(), upper) != seen.end()) continue;
            seen.push_back(upper);
            std::string describe;
            PObjReadKey(s, listVar, stem, ext, describeKey, &describe);
            std::string row = upper;
            if (!describe.empty()) {
                // The gap is at least two blanks: a 6-character name gets 11 and its description
                // starts after 17 characters, a 15-character name gets 2, and one of 16 or more
                // gets a fixed 2.
                row += row.size() >= kListNameColumn - 1
                           ? std::string(2, ' ')
                           : std::string(kListNameColumn - row.size(), ' ');
                row += describe;
            }
            f.rows.push_back(row);
        }
        out.push_back(std::move(f));
    }
    return out;
}

std::vector<std::string> PObjListFlatten(const std::vector<PObjFolderRows>& folders,
                                         bool upperFolder) {
    std::vector<std::string> rows;
    for (const PObjFolderRows& f : folders) {
        // With one folder no marker is needed; with several, a folder without rows still shows its
        // marker.
        if (folders.size() > 1)
            rows.push_back("<In: " + (upperFolder ? AsciiUpper(f.folder) : f.folder) + ">");
        rows.insert(rows.end(), f.rows.begin(), f.rows.end());
    }
    return rows;
}
