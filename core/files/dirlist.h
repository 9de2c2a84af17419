// Directory lists: the in-memory listing of one or more folders (a DirListRoot holding its
// directory entries and its file entries), built by DirList from a folder and masks, optionally
// recursively; the entry operations and the release. The listing behind every file list.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

struct Session;
struct DirListRoot;

// Action codes of the Lumira edition (the Action column); the Tolmar edition numbers its own.
enum DirAction {
    DIRACT_NONE = 0,
    DIRACT_BROWSE = 1,
    DIRACT_CHANGE = 2,
    DIRACT_COPY = 3,
    DIRACT_CREATE = 4,
    DIRACT_DELETE = 5,
    DIRACT_EDIT = 6,
    DIRACT_FIND = 7,
    DIRACT_INFO = 8,
    DIRACT_MOVE = 9,
    DIRACT_OPEN = 10,
    DIRACT_PRINT = 11,
    DIRACT_RENAME = 12,
    DIRACT_RESTORE = 13,
    DIRACT_SEARCH = 14,
    DIRACT_SETEOR = 15,
    DIRACT_TOUCH = 16,
    DIRACT_USERCMD = 17,
    DIRACT_VIEW = 18,
    DIRACT_WITH = 19,
    DIRACT_CUTTOCLIP = 20,
    DIRACT_CPYTOCLIP = 21,
    DIRACT_PASTECLIP = 22,
};

inline constexpr size_t kDirExtMax = 47;  // longer extensions are stored as empty
inline constexpr int kDirListLimitDefault = 10000;

// One file or directory of a listing.
struct DirEntry {
    DirListRoot* root = nullptr;
    std::string path;         // folder of the entry, always ending with '/'
    std::string name;         // file or directory name
    std::string displayText;  // the name cut to the Name column by a front end; "" when none
    int action = DIRACT_NONE;
    uint64_t size = 0;    // bytes
    int sizeWidth = 1;    // characters to show size with thousands separators
    int hitCount = 0;     // strings found or changed by the last file-list FIND, SEARCH, CHANGE
    int filterLevel = 0;  // the filter level that hid the entry, 0 otherwise
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;  // last write, local
    bool isMarker = false;  // a "Top of List" / "Bottom of List" row of a front end
    bool hidden = false;    // not shown (filter level, SHOW, or a recursive list's mask)
    bool selected = false;
    bool protect = false;  // may not be selected
    bool attrA = false, attrR = false, attrS = false, attrH = false;
    bool isDir = false;
    bool isLink = false;  // a symbolic link: listed, never entered
    bool freed = false;   // given back by DirEntryFree
    std::string ext;      // text after the last '.' (leading dots skipped); "" when none or long
    std::array<char, 12> lineCmd{};  // pending line command typed on the row
    std::array<char, 3> marks{};     // block-command marks of the row
};

// One listing. dirCount and fileCount count the entries of dirs and files that are not
// marker rows; totalCount is their sum, the number the limit is tested against.
struct DirListRoot {
    std::vector<DirEntry*> dirs;   // directory entries, in scan order until sorted
    std::vector<DirEntry*> files;  // file entries
    std::deque<DirEntry> pool;     // every entry of this root; released with the root
    int maxEntries = kDirListLimitDefault;
    int dirCount = 0;
    int fileCount = 0;
    int totalCount = 0;
    bool wantDirs = false;
    bool wantFiles = false;
    bool multiPath = false;  // entries from more than one folder; never cleared once set
    bool cancelled = false;  // a recursive scan was cancelled with ESC
    bool hasSelection = false;
    std::string fileMask;
    std::string dirMask;
    std::string sortField;  // field word of the last SORT
    char sortOrder = 'A';
    std::array<std::string, 4> scannedPaths;  // folders scanned whole in directory mode
};

// Builds a new listing (root null) or adds to root: the directories of folder matching dirMask
// (wantDirs) and its files matching fileMask (wantFiles), into sub-folders with recursive. The
// limit is ZFLIST.MAXENTRIES (Tolmar: ZFLOPTION.MAXENTRIES), 10000 when not a number above 0;
// reaching it says so once per run (DIRLIST10). ESC during a recursive scan cancels it
// (DIRLIST15, root->cancelled). Never null; a folder that cannot be read adds nothing.
DirListRoot* DirList(Session* s, DirListRoot* root, std::string_view folder,
                     std::string_view fileMask, std::string_view dirMask, bool wantDirs,
                     bool wantFiles, bool recursive);
// Adds the entries of one folder (folder ends with '/'), into sub-folders in directory mode.
void DirListScan(Session* s, DirListRoot* root, const std::string& folder, std::string_view mask,
                 bool recursive, bool dirMode);
// Releases a listing; null is ignored.
void DirListFree(DirListRoot* root);

// A new entry appended to the root's directories or files and counted; its ext from the name.
DirEntry* DirEntryNew(DirListRoot* root, bool isDir, std::string_view path, std::string_view name);
// A marker row (not counted), for a front end to link where it shows one.
DirEntry* DirEntryMarkerNew(DirListRoot* root, bool isDir, std::string_view text);
// Unlinks the entry from its list and uncounts it; the entry stays allocated.
void DirEntryRemove(DirEntry* entry);
// Frees the entry's texts and gives it back to its root (remove it first).
void DirEntryFree(DirEntry* entry);
// Reads the entry's size, last write and read-only flag from the disk again; -1 (the entry
// unchanged) when the file cannot be examined.
int DirEntryReread(DirEntry* entry);
// The entry's folder, or null for a null entry.
const char* DirEntryPath(const DirEntry* entry);
// Stores a new name (the file on disk is not touched): ext from the text after the last '.'
// (leading dots not skipped here), the display text dropped.
void DirEntryRename(DirEntry* entry, std::string_view name);
// Sets size and sizeWidth; returns the width.
int DirEntrySetSize(DirEntry* entry, uint64_t size);

// The extension of a file name: leading dots skipped, then the text after the last '.'; empty
// when there is none, nothing follows it, or it is longer than 47 characters.
std::string FileNameExt(std::string_view name);
// Characters needed to show size with thousands separators: 1..26.
int SizeFieldWidth(uint64_t size);
// Whether name matches a mask of '*' and '?' without regard to case; a mask ending ".*" also
// matches a name without a dot ("*.*" matches every name).
bool DirMaskMatch(std::string_view mask, std::string_view name);
// Progress in the main window title: "Directory List <word>  " and one more dot per call.
void DirListProgress(Session* s, std::string_view word);
