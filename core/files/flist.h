// The file list of the core: one record per open list on the session's file-list stack (the
// current list is the top), opened on a folder and a type mask with a "filelist" display frame;
// its listing built from its folders, masks, recursion and attribute filters; its counts and the
// lookups file services use to keep it in step with the disk; its close. Front ends draw it
// through the file-list hooks of FrontendHooks. The Lumira edition reads the ZOPEN.* options,
// the Tolmar edition ZFLOPTION.*.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct Session;
struct DirListRoot;
struct DirEntry;

inline constexpr int kFlistRowsMax = 200;
inline constexpr int kFlistFilterLevels = 32;

struct FlistWindow {
    std::vector<std::string> paths;      // the listed folders, each ending with '/'
    std::vector<DirEntry*> pending;      // entries holding a typed line command, in order typed
    DirListRoot* listing = nullptr;      // what is shown; null before the first build
    std::vector<DirListRoot*> detached;  // earlier listings, kept until the list goes
    std::string typeMask;                // "*.*", "*.c;*.h", "*.c *.h"
    int dirsShown = 0, filesShown = 0;   // neither hidden nor marker rows
    uint64_t bytesShown = 0;             // total size of the shown files
    int topRow = 0;     // 0-based index among the shown entries of the first visible row
    int rowCount = 0;   // dirsShown + filesShown + 1, or 0 when both are 0
    int rowsShown = 0;  // rows that fit, at most 200 (set by the front end's layout)
    int caretRow = 0, caretCol = 0;  // caret in the rows, 1-based; 0 while not in the list
    int savedRow = 0, savedCol = 0;
    int columns = 80;  // characters across the list
    int nameColMax = 70, nameColWidth = 14, pathColWidth = 0, pathLenMax = 0;
    int dirNameMax = 0, fileNameMax = 0;
    int leftCol = 0;  // characters of each folder text skipped in the Path column
    int mainWidth = 0, mainHeight = 0;
    int filterLevel = 0;  // FIND/CHANGE filter levels in force
    std::array<bool, kFlistFilterLevels> savedLocked{};
    bool showDirs = false, showFiles = false;
    bool showSize = false, showDate = false, showAttr = false, showAction = false;
    bool recursive = false;
    bool locked = false;   // the Show configuration may not change (recursive, filtered)
    bool changed = false;  // the listing no longer matches the disk: REFRESH on return
    bool markersAdded = false;
    bool repaintFrame = false;
    bool isRecycleFolder = false;
    char openWith = 'B';       // 'B', 'E' or 'V'
    std::string findText;      // the filter level's text, shown after the mask in the title
    std::string popupVerb;     // verb chosen in a line-command popup, emptied when used
    void* frontend = nullptr;  // the front end's own record of this list
};

// The option of that name in the session's edition: the Lumira name, or the Tolmar one.
std::string FlistOption(Session* s, std::string_view lumira, std::string_view tolmar);

// Opens a list on folder (a full path, or "ZMULTILIST" for the folders of ZMULT.PATH.1..n) with
// the type mask and makes it current: "filelist" frame, build, sort by ZFLIST.LASTSORT, layout,
// paint, then ZOPEN.QUEUECMD. 0, or -1 after the message (no list left behind).
int FlistOpen(Session* s, std::string_view folder, std::string_view mask);
// (Re)builds the current list's listing. 0, or -1 after the message (no listing then).
int FlistBuild(Session* s);
// END and CANCEL of a file list: a list narrowed by FIND or CHANGE drops its last filter level;
// otherwise off the stack, released, its frame popped (what is below is shown again). Nothing
// without a current list.
void FlistEnd(Session* s);
// Frees a list's record and listings (the session's flistFree; FlistRelease calls it).
void FlistFree(Session* s, FlistWindow* list);

// Recounts dirsShown, filesShown, bytesShown and rowCount of the current list.
void FlistCountShown(Session* s);
// nameColMax = columns - 10, at least 12.
void FlistNameColMaxSet(FlistWindow* list);
// The front end's drawing of the current list (nothing without a screen).
void FlistPaint(Session* s);
void FlistScrollBarUpdate(Session* s);
void FlistRelayout(Session* s);
void FlistFocusCommand(Session* s);
// Unlinks and frees the marker rows and clears markersAdded; a front end makes them again.
void FlistMarkersRemove(Session* s);

// The shown entry of the current list whose folder and name are those of fullPath (compared
// upper-cased; directories first, only while they are shown), or null.
DirEntry* FlistEntryFind(Session* s, std::string_view fullPath);
// Unlinks an entry from the listing (not freed), recounts, lays out and repaints.
void FlistEntryRemove(Session* s, DirEntry* entry);
// Whether fullPath lies directly in the single folder of the current list and, for a file,
// passes its type mask.
bool FlistPathBelongs(Session* s, std::string_view fullPath, bool isDirectory);
// After a file service made fullPath: marks the list changed and, when asked for, leaves the
// LOCATE that REFRESH runs in ZFLIST.PEND.LOCATE.
void FlistPendLocateSet(Session* s, std::string_view fullPath, bool isDirectory);
// The first listed folder, or null.
const char* FlistFirstPath(const FlistWindow* list);
