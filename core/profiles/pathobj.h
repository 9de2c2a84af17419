// Control files: the named objects the user defines in dialogs (print styles, user commands), one
// per file of "KEYWORD=value" lines named "<name><extension>", read along a ZPATH.* folder list and
// written into its first folder. The caller owns the pairs; these functions only move text
// between the file and them, and report through the POBJMGR messages.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct Session;

inline constexpr size_t kPObjKeywordMax = 15;    // characters of a keyword
inline constexpr size_t kPObjValueMax = 199;     // characters of a value
inline constexpr size_t kPObjKeyValueMax = 253;  // PObjReadKey's value: the rest of one line

// One line of a control file.
struct PObjKeyValue {
    std::string keyword;
    std::string value;
};

// Fills pair i (keywords[i], values[i]) from line i of "<name><ext>" found along listVar's folders,
// for at most n lines; pairs the file does not reach are empty. 0, or -1 after a message (a null
// pointer, no such file, a keyword or value too long: the pairs read before it keep their text).
// n < 1: 0, nothing opened.
int PObjRead(Session* s, std::string_view listVar, std::string_view name, std::string_view ext,
             int n, std::string* const keywords[], std::string* const values[]);
// The same over pairs->size() pairs.
int PObjRead(Session* s, std::string_view listVar, std::string_view name, std::string_view ext,
             std::vector<PObjKeyValue>* pairs);

// Writes the n pairs as "keyword=value" lines to "<name><ext>" in the first folder of listVar's
// list, through a temporary file renamed over the old one. 0, or -1 after a message (the old
// file stays whole). n < 1: 0, nothing written.
int PObjWrite(Session* s, std::string_view listVar, std::string_view name, std::string_view ext,
              int n, const std::string* const keywords[], const std::string* const values[]);
// The same over pairs.
int PObjWrite(Session* s, std::string_view listVar, std::string_view name, std::string_view ext,
              const std::vector<PObjKeyValue>& pairs);

// *out: the value of the first line of "<name><ext>" that begins with keyword and '=' (case
// counts), at most kPObjKeyValueMax characters; empty when there is no file or no such line.
// Reports nothing.
void PObjReadKey(Session* s, std::string_view listVar, std::string_view name, std::string_view ext,
                 std::string_view keyword, std::string* out);

// The files of one folder of a ZPATH.* list whose names end in an extension (in any case),
// sorted by name without regard to case.
struct PObjFolderFiles {
    std::string folder;
    std::vector<std::string> files;
    bool listed = true;  // false: the folder could not be read (no files)
};
// The non-empty entries of listVar's folder list in order, at most foldersMax of them (0: every
// one), each with its files ending in ext. The object lists walk their folders with it, each
// keeping its own rule for the names a folder hides.
std::vector<PObjFolderFiles> PObjFolderWalk(Session* s, std::string_view listVar,
                                            std::string_view ext, size_t foldersMax);

// The objects "<name><ext>" of one folder of a ZPATH.* list, as the object lists show them.
struct PObjFolderRows {
    std::string folder;
    std::vector<std::string> rows;  // "NAME" or "NAME<blanks>description", sorted by name
};
// The folders of listVar (at most four) with the objects each adds: the files ending in ext (in
// any case), sorted by name, less a name already listed from an earlier folder (in any case).
// A row is the name upper-cased; when the file has a describeKey value, the name padded to 17
// columns (two blanks after a longer one), then the value.
std::vector<PObjFolderRows> PObjListRows(Session* s, std::string_view listVar, std::string_view ext,
                                         std::string_view describeKey);

// One list's rows: each folder's rows after a "<In: FOLDER>" marker when there are several
// folders, the folder upper-cased when upperFolder.
std::vector<std::string> PObjListFlatten(const std::vector<PObjFolderRows>& folders,
                                         bool upperFolder);
